#pragma once
// Calls into the app's platform side (its activity class) through the engine's bridge.
#include <string>

// Calls the activity's static method `method`, which takes one string, with `argument`. When the
// platform side has no such method, nothing happens and nothing is shown.
void callActivityStringMethod(const char* method, const std::string& argument);

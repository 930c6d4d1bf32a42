#pragma once
// The engine's log call. Lines go to stderr and to an optional listener (the scripted driver's trace).
#include <functional>
#include <string>

namespace sprig {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogListener = std::function<void(const std::string& line)>;
// Replaces the listener; pass nullptr to remove it.
void setLogListener(LogListener listener);
// Lines are still handed to the listener when stderr output is off (quiet tests).
void setLogToStderr(bool enabled);

}  // namespace sprig

#pragma once
// The 72 lines of the credits page: the platform, font and voice, then one line per sound.
#include <string>
#include <vector>

// Built on first use and kept until the program ends.
const std::vector<std::string>& creditLines();

#pragma once
// The 72 lines of the credits page: the platform, then one line per sound of the game.
#include <string>
#include <vector>

// Built on first use and kept until the program ends.
const std::vector<std::string>& creditLines();

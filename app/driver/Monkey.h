#pragma once
// Random play for soak runs: touches, drags, tilts and trips to the background, spread over the
// whole visible screen and aimed at the navigation corners often enough to travel the game.
#include <cstdint>
#include <vector>

#include "Script.h"
#include "engine/base/Geometry.h"

namespace driver {

// `count` events as script commands, each followed by a short pause; the same seed gives the
// same commands.
std::vector<Command> monkeyCommands(long count, std::uint64_t seed, sprig::Rect visible);

}  // namespace driver

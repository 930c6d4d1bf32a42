#pragma once
// Random play for soak runs: touches, drags, tilts and trips to the background, spread over the
// whole visible screen and aimed at the navigation corners often enough to travel the game.
#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include "Script.h"
#include "engine/base/Geometry.h"

namespace driver {

// `count` events as script commands, each followed by a short pause; the same seed gives the
// same commands. They are made one event at a time, so any count runs in the same memory.
class Monkey {
public:
    Monkey(long count, std::uint64_t seed, sprig::Rect visible);

    // The next command, or nothing after the last event's pause.
    std::optional<Command> next();

private:
    void makeEvent();
    Command pause();

    std::mt19937_64 rng_;
    sprig::Rect visible_;
    std::uniform_real_distribution<double> x_, y_, unit_{0, 1};
    std::uniform_int_distribution<long> pauseFrames_{1, 20};
    long eventsLeft_;
    std::deque<Command> pending_;  // the rest of one event: at most four commands
};

}  // namespace driver

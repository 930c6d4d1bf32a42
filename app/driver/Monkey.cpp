#include "Monkey.h"

#include <random>

namespace driver {
namespace {

// Where the way-out buttons sit: picker at the top right, previous and next at the bottom,
// home at the top left; a fifth of the taps go there.
sprig::Vec2 buttonCorner(std::mt19937_64& rng, sprig::Rect visible) {
    const float inset = 22;
    const sprig::Vec2 corners[] = {
        {visible.getMaxX() - inset, visible.getMaxY() - inset},
        {visible.getMinX() + inset, visible.getMinY() + inset},
        {visible.getMaxX() - inset, visible.getMinY() + inset},
        {visible.getMinX() + inset, visible.getMaxY() - inset},
    };
    return corners[std::uniform_int_distribution<int>(0, 3)(rng)];
}

}  // namespace

std::vector<Command> monkeyCommands(long count, std::uint64_t seed, sprig::Rect visible) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> x(visible.getMinX(), visible.getMaxX());
    std::uniform_real_distribution<double> y(visible.getMinY(), visible.getMaxY());
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<long> pauseFrames(1, 20);

    std::vector<Command> commands;
    const auto add = [&](Command c) { commands.push_back(c); };
    for (long i = 0; i < count; ++i) {
        const double roll = unit(rng);
        Command c{CommandKind::Tap};
        if (roll < 0.45) {
            c.x = x(rng);
            c.y = y(rng);
        } else if (roll < 0.60) {
            const sprig::Vec2 at = buttonCorner(rng, visible);
            c.x = at.x;
            c.y = at.y;
        } else if (roll < 0.85) {
            c.kind = CommandKind::Drag;
            c.x = x(rng);
            c.y = y(rng);
            c.x2 = x(rng);
            c.y2 = y(rng);
            c.seconds = 0.1 + unit(rng) * 0.6;
        } else if (roll < 0.99) {
            c.kind = CommandKind::Tilt;
            c.x = unit(rng) * 2 - 1;
            c.y = unit(rng) * 2 - 1;
            c.z = -0.5;
        } else {
            c.kind = CommandKind::Background;
            add(c);
            Command back{CommandKind::Frames};
            back.frames = pauseFrames(rng);
            add(back);
            c = Command{CommandKind::Foreground};
        }
        add(c);
        Command pause{CommandKind::Frames};
        pause.frames = pauseFrames(rng);
        add(pause);
    }
    return commands;
}

}  // namespace driver

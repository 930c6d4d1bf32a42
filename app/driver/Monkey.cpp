/*
 * Produces random script commands from one seeded generator. next() hands out the queued commands
 * of the current event and calls makeEvent() for a new one only when the queue is empty. All draws
 * share the generator, so adding, removing or reordering a draw changes every later command for a
 * given seed.
 */
#include "Monkey.h"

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

Monkey::Monkey(long count, std::uint64_t seed, sprig::Rect visible)
    : rng_(seed),
      visible_(visible),
      x_(visible.getMinX(), visible.getMaxX()),
      y_(visible.getMinY(), visible.getMaxY()),
      eventsLeft_(count) {}

std::optional<Command> Monkey::next() {
    // The count goes down per event, not per command, so the last event is still handed out in
    // full after it reaches zero.
    if (pending_.empty() && eventsLeft_ > 0) {
        --eventsLeft_;
        makeEvent();
    }
    if (pending_.empty()) return std::nullopt;
    const Command command = pending_.front();
    pending_.pop_front();
    return command;
}

Command Monkey::pause() {
    Command c{CommandKind::Frames};
    c.frames = pauseFrames_(rng_);
    return c;
}

void Monkey::makeEvent() {
    // Out of 100 events about 45 are taps anywhere, 15 corner taps, 25 drags, 14 tilts and 1 a
    // trip to the background.
    const double roll = unit_(rng_);
    Command c{CommandKind::Tap};
    if (roll < 0.45) {
        c.x = x_(rng_);
        c.y = y_(rng_);
    } else if (roll < 0.60) {
        const sprig::Vec2 at = buttonCorner(rng_, visible_);
        c.x = at.x;
        c.y = at.y;
    } else if (roll < 0.85) {
        c.kind = CommandKind::Drag;
        c.x = x_(rng_);
        c.y = y_(rng_);
        c.x2 = x_(rng_);
        c.y2 = y_(rng_);
        // Between 0.1 and 0.7 seconds.
        c.seconds = 0.1 + unit_(rng_) * 0.6;
    } else if (roll < 0.99) {
        c.kind = CommandKind::Tilt;
        c.x = unit_(rng_) * 2 - 1;
        c.y = unit_(rng_) * 2 - 1;
        c.z = -0.5;
    } else {
        // Background and Foreground are queued as a pair, so the game is not left in the
        // background by a run that plays the queue out.
        pending_.push_back(Command{CommandKind::Background});
        pending_.push_back(pause());
        c = Command{CommandKind::Foreground};
    }
    pending_.push_back(c);
    pending_.push_back(pause());
}

}  // namespace driver

/*
 * Implements the timing shared by actions: a start resets the clock, and each step adds its time
 * and passes normalised progress to update(), or does an instant action's work.
 */
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace sprig {

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runs_;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("action: this action has no reverse");
    return nullptr;
}

ActionInterval::ActionInterval(float duration) { duration_ = std::max(0.0f, duration); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(progress());
}

float ActionInterval::progress() const {
    // With a zero duration and no time elapsed this returns 1, where the division below would be 0
    // / 0.
    if (isDone()) return 1;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    leftover_ = 0;
}

void ActionInstant::step(float dt) {
    // Marked done first: the work may restart or stop this very action.
    done_ = true;
    // An instant action uses no time, so the whole step is left over.
    leftover_ = dt;
    execute();
}

}  // namespace sprig

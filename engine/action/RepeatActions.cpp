/*
 * Runs an inner action over and over, a fixed number of rounds in one class and without end in the
 * other. A step hands its time to the inner action; when that ends, it is stopped, started again
 * on the same node and given the time left over, so one step can cover several rounds.
 */
#include "engine/action/RepeatActions.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace sprig {

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : action_(action), times_(times) {
    duration_ = action->getDuration() * static_cast<float>(times);
}

Repeat* Repeat::create(FiniteTimeAction* action, int times) {
    if (!action) {
        log("action: repeat of nothing ignored");
        return nullptr;
    }
    // A negative count must become 0 before the cast, since -1 as unsigned would mean billions of
    // rounds.
    auto* repeat = new Repeat(action, static_cast<unsigned>(std::max(times, 0)));
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    rounds_ = 0;
    leftover_ = 0;
    actionRunning_ = times_ > 0;
    if (actionRunning_) action_->startWithTarget(target);
}

void Repeat::step(float dt) {
    const unsigned ticket = runTicket();
    float remaining = dt;
    while (rounds_ < times_) {
        // With rounds of 0.5 s, a step of 1.2 s ends two of them and leaves 0.2 s for the third.
        action_->step(remaining);
        if (!isStillRunning(ticket) || !action_->isDone()) return;
        remaining = action_->getLeftover();
        // Cleared before the inner stop() and set again only for a new round, so that stop() never
        // stops a round that has already been stopped.
        actionRunning_ = false;
        action_->stop();
        if (++rounds_ == times_) break;
        actionRunning_ = true;
        action_->startWithTarget(target_);
    }
    // Reached only when no rounds remain. With zero rounds the whole dt is passed on.
    leftover_ = remaining;
}

void Repeat::stop() {
    if (actionRunning_) action_->stop();
    actionRunning_ = false;
    FiniteTimeAction::stop();
}

Repeat* Repeat::clone() const { return create(action_->clone(), static_cast<int>(times_)); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* const opposite = action_->reverse();
    // The null check comes first because create() would log a null action as a repeat of nothing.
    return opposite ? create(opposite, static_cast<int>(times_)) : nullptr;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("action: repeat of nothing ignored");
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const unsigned ticket = runTicket();
    float remaining = dt;
    for (;;) {
        action_->step(remaining);
        if (!isStillRunning(ticket) || !action_->isDone()) return;
        remaining = action_->getLeftover();
        action_->stop();
        action_->startWithTarget(target_);
        // Rounds that take no time would never use the step up.
        if (action_->getDuration() <= kActionEndTolerance) return;
    }
}

void RepeatForever::stop() {
    if (getTarget()) action_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(action_->clone()); }

}  // namespace sprig

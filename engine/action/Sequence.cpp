/*
 * Runs a list of actions in order on one node. A step goes to the current action; when that ends,
 * it is stopped and the next one starts within the same step, with the time left over. Cloning and
 * reversing build new sequences out of copied or reversed actions, so running state is not carried
 * over.
 */
#include "engine/action/Sequence.h"

#include "engine/base/Log.h"

namespace sprig {

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : actions_(std::move(actions)) {
    for (const auto& action : actions_) duration_ += action->getDuration();
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) kept.emplace_back(action);
        else log("action: a sequence was given an empty step; it is left out");
    }
    auto* sequence = new Sequence(std::move(kept));
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    // An empty list leaves nothing to start; the first step then skips its loop and passes the
    // whole dt on as leftover.
    leftover_ = 0;
    currentRunning_ = !actions_.empty();
    if (currentRunning_) actions_.front()->startWithTarget(target);
}

void Sequence::step(float dt) {
    const unsigned ticket = runTicket();
    float remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* const action = actions_[current_].get();
        // With actions of 0.3 s and 0.5 s, a first step of 0.4 s ends the first and gives the
        // second 0.1 s.
        action->step(remaining);
        // The ticket is checked first: if this run ended while the action stepped, the position
        // and flags must not be touched any more.
        if (!isStillRunning(ticket) || !action->isDone()) return;
        remaining = action->getLeftover();
        // Cleared before the stop, so that a call of Sequence::stop() from within it does not stop
        // the same action twice.
        currentRunning_ = false;
        action->stop();
        if (++current_ == actions_.size()) break;
        currentRunning_ = true;
        actions_[current_]->startWithTarget(target_);
    }
    leftover_ = remaining;
}

void Sequence::stop() {
    if (currentRunning_ && current_ < actions_.size()) actions_[current_]->stop();
    currentRunning_ = false;
    FiniteTimeAction::stop();
}

Sequence* Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& action : actions_) copies.emplace_back(action->clone());
    auto* sequence = new Sequence(std::move(copies));
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* const opposite = (*it)->reverse();
        // The opposites gathered so far are released with the vector.
        if (!opposite) return nullptr;  // the action without a reverse has logged
        reversed.emplace_back(opposite);
    }
    auto* sequence = new Sequence(std::move(reversed));
    sequence->autorelease();
    return sequence;
}

}  // namespace sprig

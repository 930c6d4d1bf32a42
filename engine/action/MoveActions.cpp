/*
 * Moves a node by adding the offset due now less the part already added. Each start clears that
 * part, so a repeated move adds its full delta again.
 */
#include "engine/action/MoveActions.h"

#include "engine/scene/Node.h"

namespace sprig {

void StackableMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    applied_ = Vec2::ZERO;
}

void StackableMove::update(float t) {
    const Vec2 offset = delta_ * t;
    // For a delta of 100, going from t = 0.3 to t = 0.5 adds 50 - 30 = 20.
    target_->setPosition(target_->getPosition() + (offset - applied_));
    applied_ = offset;
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, Vec2 destination) {
    auto* action = new MoveTo(duration, destination);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    StackableMove::startWithTarget(target);
    // Worked out at every start, because a repeat may begin from another position.
    delta_ = destination_ - target->getPosition();
}

MoveTo* MoveTo::clone() const { return create(duration_, destination_); }

}  // namespace sprig

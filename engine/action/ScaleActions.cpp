/*
 * Scales a node by interpolating each axis between a start and an end scale. Both are fixed when
 * the action starts, and update() is shared: the relative variant only replaces the end values.
 */
#include "engine/action/ScaleActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace sprig {

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), argX_(scaleX), argY_(scaleY) {}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The arguments are copied and not used directly, so that ScaleBy can compute other end values
    // and still keep its factors for clone() and reverse().
    endX_ = argX_;
    endY_ = argY_;
}

void ScaleTo::update(float t) {
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, argX_, argY_); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scale and sets the end to the bare factor.
    // A start of 2 and a factor of 1.5 give an end of 3.
    endX_ = startX_ * argX_;
    endY_ = startY_ * argY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, argX_, argY_); }

ScaleBy* ScaleBy::reverse() const {
    // Scaling to nothing cannot be undone by a factor.
    if (argX_ == 0 || argY_ == 0) {
        log("action: a scale by 0 has no reverse");
        return nullptr;
    }
    return create(duration_, 1 / argX_, 1 / argY_);
}

}  // namespace sprig

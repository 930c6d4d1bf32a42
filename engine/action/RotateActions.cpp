/*
 * Turns a node by interpolating both of its rotation angles from values read at the start. One
 * action works out the shortest turn to a given end angle, the other adds a given angle as it
 * stands. Starting must come before updating, because update() uses only the stored start values
 * and never the node's current angles.
 */
#include "engine/action/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace sprig {

namespace {

// The turn from `start` to `end` that is at most half a circle.
float shortestTurn(float start, float end) {
    // fmod keeps the sign of its first argument, so the result lies between -360 and 360 and one
    // correction is enough. From 350 to 10 the difference is -340, which becomes a turn of 20.
    // Exactly 180 or -180 is left as it is.
    float turn = std::fmod(end - start, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return turn;
}

}  // namespace

RotateTo::RotateTo(float duration, float angleX, float angleY)
    : ActionInterval(duration), endX_(angleX), endY_(angleY) {}

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    auto* action = new RotateTo(duration, angleX, angleY);
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = std::fmod(target->getRotationX(), 360.0f);
    startY_ = std::fmod(target->getRotationY(), 360.0f);
    turnX_ = shortestTurn(startX_, endX_);
    turnY_ = shortestTurn(startY_, endY_);
}

void RotateTo::update(float t) {
    // The final angle may differ from the requested one by full circles: going from 350 to 10 ends
    // at 370.
    target_->setRotationX(startX_ + turnX_ * t);
    target_->setRotationY(startY_ + turnY_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, endX_, endY_); }

RotateBy::RotateBy(float duration, float angleX, float angleY)
    : ActionInterval(duration), angleX_(angleX), angleY_(angleY) {}

RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
    auto* action = new RotateBy(duration, angleX, angleY);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Not wrapped, unlike in RotateTo: an angle of 720 really makes two full turns.
    startX_ = target->getRotationX();
    startY_ = target->getRotationY();
}

void RotateBy::update(float t) {
    target_->setRotationX(startX_ + angleX_ * t);
    target_->setRotationY(startY_ + angleY_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, angleX_, angleY_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -angleX_, -angleY_); }

}  // namespace sprig

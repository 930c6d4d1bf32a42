#pragma once
// The drag pattern: a finger on a body fixes a soft mouse joint between the fence and that body,
// the joint's target follows the finger, and lifting the finger destroys it. The world owns the
// joint; this keeps the pointer while a finger holds a body and clears it when the joint goes.
#include <box2d/box2d.h>

namespace physics {

constexpr float kDragFrequencyHz = 5.0f;
constexpr float kDragDampingRatio = 0.7f;
constexpr float kDragForcePerKilogram = 1000.0f;

// A joint that pulls `body` towards `target` (metres) with at most forcePerKilogram x its mass,
// still colliding with `ground`, and wakes the body.
b2MouseJoint* createDragJoint(b2World& world, b2Body* ground, b2Body* body, b2Vec2 target,
                              float forcePerKilogram = kDragForcePerKilogram);

class DragJoint {
public:
    // Touch began at `point` (metres): tests the first fixture of every body that carries a sprite
    // and logs each hit. The first hit gets the joint unless one exists already, which blocks it.
    // Returns the body that got a new joint, or null.
    b2Body* grab(b2World& world, b2Body* ground, b2Vec2 point,
                 float forcePerKilogram = kDragForcePerKilogram);
    void moveTo(b2Vec2 point);
    void release(b2World& world);

    b2MouseJoint* joint() const { return joint_; }
    bool isHolding() const { return joint_ != nullptr; }

private:
    b2MouseJoint* joint_ = nullptr;
};

}  // namespace physics

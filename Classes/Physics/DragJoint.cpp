/*
 * Turns a touch into a mouse joint and keeps the one pointer that `moveTo` and `release` work on;
 * without a joint both do nothing.
 */
#include "Physics/DragJoint.h"

#include "Physics/BodyUnderFinger.h"
#include "Physics/Box2DCompat.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace physics {

b2MouseJoint* createDragJoint(b2World& world, b2Body* ground, b2Body* body, b2Vec2 target,
                              float forcePerKilogram) {
    b2MouseJointDef def;
    def.bodyA = ground;
    def.bodyB = body;
    def.collideConnected = true;
    def.target = target;
    // The cap grows with the mass, so light and heavy bodies follow alike: 2 kg at 1000 per
    // kilogram allows 2000.
    def.maxForce = forcePerKilogram * body->GetMass();
    setSpring(def, kDragFrequencyHz, kDragDampingRatio);
    auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
    body->SetAwake(true);
    return joint;
}

b2Body* DragJoint::grab(b2World& world, b2Body* ground, b2Vec2 point, float forcePerKilogram) {
    b2Body* grabbed = nullptr;
    forEachBodyUnder(world, point, kFirstSpriteBody.tested, nullptr, [&](b2Body* body) {
        sprig::log("You touched a body %d", spriteOf(body)->getTag());
        // This check follows the log, so a touch during a drag is still logged but makes no second
        // joint.
        if (joint_) return false;
        joint_ = createDragJoint(world, ground, body, point, forcePerKilogram);
        grabbed = body;
        return true;
    });
    return grabbed;
}

void DragJoint::moveTo(b2Vec2 point) {
    if (joint_) joint_->SetTarget(point);
}

void DragJoint::release(b2World& world) {
    if (!joint_) return;
    world.DestroyJoint(joint_);
    joint_ = nullptr;
}

}  // namespace physics

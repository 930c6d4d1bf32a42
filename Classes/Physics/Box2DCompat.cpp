/*
 * Small conversions between the scenes' terms and Box2D's structures.
 */
#include "Physics/Box2DCompat.h"

#include <algorithm>
#include <cstdint>

namespace physics {

void setSpring(b2MouseJointDef& def, float frequencyHz, float dampingRatio) {
    b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
}

void setSpring(b2WheelJointDef& def, float frequencyHz, float dampingRatio) {
    b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
}

void setSpring(b2WheelJoint& joint, float frequencyHz, float dampingRatio) {
    float stiffness = 0, damping = 0;
    // Computed from the masses the two bodies have now; if these change, the spring must be set
    // again to keep its frequency.
    b2LinearStiffness(stiffness, damping, frequencyHz, dampingRatio, joint.GetBodyA(), joint.GetBodyB());
    joint.SetStiffness(stiffness);
    joint.SetDamping(damping);
}

b2DistanceJointDef ropeJointDef(b2Body* bodyA, b2Body* bodyB, float maxLength) {
    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA.SetZero();
    def.localAnchorB.SetZero();
    def.length = maxLength;
    // With no stiffness and a minimum below the maximum, Box2D applies just the length limits.
    // Were the two equal, the joint would be a rigid rod.
    def.minLength = 0;
    def.maxLength = maxLength;
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = false;
    return def;
}

b2BodyUserData userDataFor(sprig::Sprite* sprite) {
    b2BodyUserData data;
    // Only the bare address is stored, which keeps no hold on the sprite: it must outlive the body
    // or be cleared from it.
    data.pointer = reinterpret_cast<std::uintptr_t>(sprite);
    return data;
}

sprig::Sprite* spriteOf(b2Body* body) {
    return reinterpret_cast<sprig::Sprite*>(body->GetUserData().pointer);
}

void giveUnitMassIfMassless(b2Body* body) {
    // Static and kinematic bodies have no mass by design, and a mass that came from the fixtures
    // is kept.
    if (body->GetType() != b2_dynamicBody || body->GetMass() > 0) return;
    b2MassData unit;
    unit.mass = 1;
    unit.center.SetZero();
    unit.I = 0;
    body->SetMassData(&unit);
}

namespace {
constexpr float kSmallestHalfSide = 0.05f;  // metres
}  // namespace

b2PolygonShape boxShape(float halfWidth, float halfHeight) {
    b2PolygonShape box;
    // Each side is bounded by itself: half sides of 0 and 0.3 give a box 0.1 by 0.6 metres.
    box.SetAsBox(std::max(halfWidth, kSmallestHalfSide), std::max(halfHeight, kSmallestHalfSide));
    return box;
}

b2CircleShape circleShape(float radius) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, kSmallestHalfSide);
    return circle;
}

}  // namespace physics

#pragma once
// Box2D 2.4.1 in the terms the scenes are designed in (springs by frequency and damping ratio,
// a sprite as a body's user data, rope joints, unit mass for bodies of density-0 fixtures).
// Every scene goes through these instead of converting by hand. Renamed calls that need no
// helper: the world's debug drawing is DebugDraw(), an edge is set with SetTwoSided(), a body
// definition's `active` is `enabled`, ApplyForce() takes a wake flag (pass true).
#include <box2d/box2d.h>

namespace sprig {
class Sprite;
}

namespace physics {

// Soft mouse and wheel joints: the definition's bodies must be set first, because the stiffness
// and damping that give this frequency depend on their masses.
void setSpring(b2MouseJointDef& def, float frequencyHz, float dampingRatio);
void setSpring(b2WheelJointDef& def, float frequencyHz, float dampingRatio);
void setSpring(b2WheelJoint& joint, float frequencyHz, float dampingRatio);

// A rope: slack up to `maxLength` metres between the two bodies' origins, taut at it.
b2DistanceJointDef ropeJointDef(b2Body* bodyA, b2Body* bodyB, float maxLength);

// The sprite a body carries, or null for fence, hubs and other bodies without one.
b2BodyUserData userDataFor(sprig::Sprite* sprite);
sprig::Sprite* spriteOf(b2Body* body);

// A dynamic body whose fixtures all have density 0 is given mass 1 and no rotational inertia,
// so that it falls, swings and can be dragged. Call it after the last fixture is added, and do
// not reset the body's mass data afterwards (fixed rotation does that too).
void giveUnitMassIfMassless(b2Body* body);

// A box of the given half sides in metres. A picture that failed to load has no size, and Box2D
// cannot give a box of no area a mass, so each half side is at least a few centimetres.
b2PolygonShape boxShape(float halfWidth, float halfHeight);
// A circle of that radius in metres, with the same lower bound.
b2CircleShape circleShape(float radius);

}  // namespace physics

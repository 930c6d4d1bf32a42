#pragma once
// The body most scenes build: one fixture, made of a material, placed where its sprite stands
// (or at a given point) and carrying that sprite. Joints, fixed rotation, gravity scale and other
// settings follow on the returned body; the fixture is its GetFixtureList().
#include <box2d/box2d.h>

#include "engine/base/Geometry.h"

namespace sprig {
class Sprite;
}

namespace physics {

// What the fixture is made of and what it collides with; the defaults are Box2D's own.
struct Material {
    float density = 0;
    float friction = 0.2f;
    float restitution = 0;
    uint16 categoryBits = 0x0001;
    uint16 maskBits = 0xFFFF;
};

// At the sprite's position, carrying the sprite.
b2Body* makeBody(b2World& world, sprig::Sprite* sprite, b2BodyType type, const b2Shape& shape,
                 const Material& material, float ratio);
// At `at` (points); `sprite`, which the body carries, may be null.
b2Body* makeBodyAt(b2World& world, sprig::Vec2 at, sprig::Sprite* sprite, b2BodyType type, const b2Shape& shape,
                   const Material& material, float ratio);

}  // namespace physics

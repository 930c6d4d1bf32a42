/*
 * Creates a Box2D body with a single fixture from a sprite, a shape and a material. Call it
 * outside the world's step, because Box2D creates no bodies while the world is locked.
 */
#include "Physics/BodyBuilder.h"

#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "engine/scene/Sprite.h"

namespace physics {

b2Body* makeBody(b2World& world, sprig::Sprite* sprite, b2BodyType type, const b2Shape& shape,
                 const Material& material, float ratio) {
    return makeBodyAt(world, sprite->getPosition(), sprite, type, shape, material, ratio);
}

b2Body* makeBodyAt(b2World& world, sprig::Vec2 at, sprig::Sprite* sprite, b2BodyType type, const b2Shape& shape,
                   const Material& material, float ratio) {
    b2BodyDef bodyDef;
    bodyDef.type = type;
    bodyDef.position = toMetres(at, ratio);
    bodyDef.userData = userDataFor(sprite);
    b2Body* body = world.CreateBody(&bodyDef);

    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.density = material.density;
    fixtureDef.friction = material.friction;
    fixtureDef.restitution = material.restitution;
    fixtureDef.filter.categoryBits = material.categoryBits;
    fixtureDef.filter.maskBits = material.maskBits;
    // Box2D clones the shape here, so the caller's shape may be a temporary. The body's mass is
    // computed only for a density above 0.
    body->CreateFixture(&fixtureDef);
    return body;
}

}  // namespace physics

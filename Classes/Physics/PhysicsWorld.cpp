/*
 * Sets up a world and its fence in metres, steps it, and copies body positions back to sprites in
 * points. The sync functions walk the world's body list and find each sprite through the body's
 * user data, so they belong after the step, when the positions are new.
 */
#include "Physics/PhysicsWorld.h"

#include <cmath>

#include "Physics/Box2DCompat.h"
#include "VisibleRect.h"
#include "engine/scene/Sprite.h"

namespace physics {

std::unique_ptr<b2World> createWorld(b2Vec2 gravity, bool allowSleeping) {
    auto world = std::make_unique<b2World>(gravity);
    world->SetAllowSleeping(allowSleeping);
    world->SetContinuousPhysics(true);
    return world;
}

std::vector<FenceEdge> fullFence() {
    return {
        {VisibleRect::leftBottom(), VisibleRect::rightBottom()},
        {VisibleRect::leftTop(), VisibleRect::rightTop()},
        {{VisibleRect::leftBottom().x, VisibleRect::top().y}, VisibleRect::leftBottom()},
        {VisibleRect::rightTop(), {VisibleRect::rightTop().x, VisibleRect::rightBottom().y}},
    };
}

b2Body* createFence(b2World& world, const std::vector<FenceEdge>& edges, float ratio) {
    // An untouched definition means a static body at the origin, so the edges' local coordinates
    // are also world coordinates.
    const b2BodyDef fenceDef;
    b2Body* fence = world.CreateBody(&fenceDef);
    for (const FenceEdge& edge : edges) {
        b2EdgeShape shape;
        shape.SetTwoSided(toMetres(edge.from, ratio), toMetres(edge.to, ratio));
        fence->CreateFixture(&shape, 0);
    }
    return fence;
}

void stepWorld(b2World& world, float dt) { world.Step(dt, kVelocityIterations, kPositionIterations); }

void syncSprites(b2World& world, float ratio, bool rotate) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        sprig::Sprite* sprite = spriteOf(body);
        // Bodies without a sprite, such as the fence, are passed over.
        if (!sprite) continue;
        sprite->setPosition(toPoints(body->GetPosition(), ratio));
        if (rotate) sprite->setRotation(spriteRotation(body->GetAngle()));
    }
}

void syncSpritesToWholePoints(b2World& world, float ratio) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        sprig::Sprite* sprite = spriteOf(body);
        if (!sprite) continue;
        const sprig::Vec2 at = toPoints(body->GetPosition(), ratio);
        // Truncation cuts towards zero: 12.9 becomes 12 and -12.9 becomes -12. Only the sprite is
        // rounded; the body keeps its exact position.
        sprite->setPosition({std::trunc(at.x), std::trunc(at.y)});
    }
}

}  // namespace physics

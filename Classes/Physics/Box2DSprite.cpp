/*
 * Builds the sprite in two stages: creation needs only the world, while the body comes later
 * because its box is measured from the content size of that moment.
 */
#include "Physics/Box2DSprite.h"

#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"

namespace {
constexpr float kFriction = 0.3f;
}  // namespace

Box2DSprite* Box2DSprite::create(b2World* world) {
    auto* sprite = new Box2DSprite(world);
    if (!sprite->init()) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void Box2DSprite::createPhysicsBody(sprig::Vec2 point) {
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = physics::toMetres(point, kRatio);
    body_ = world_->CreateBody(&bodyDef);

    const sprig::Size size = getContentSize();
    // Box2D takes half extents in metres: a sprite 200 points wide gives 200 * 0.5 / 100 = 1.
    const b2PolygonShape box = physics::boxShape(size.width * 0.5f / kRatio, size.height * 0.5f / kRatio);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &box;
    fixtureDef.density = 0;
    fixtureDef.friction = kFriction;
    fixtureDef.restitution = 0;
    body_->CreateFixture(&fixtureDef);
    physics::giveUnitMassIfMassless(body_);

    body_->GetUserData() = physics::userDataFor(this);
}

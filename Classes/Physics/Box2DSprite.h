#pragma once
// A sprite with a body of its own: a dynamic box of the sprite's size, measured at 100 points
// per metre whatever the scene's ratio. The engine's sprites already recompute their quads on
// every visit, so a batch always draws it where its body put it. It may carry the rope that
// hangs from it, and deletes that rope with itself.
#include <box2d/box2d.h>

#include <memory>
#include <utility>

#include "Rope/VRope.h"
#include "engine/scene/Sprite.h"

class Box2DSprite : public sprig::Sprite {
public:
    static constexpr float kRatio = 100;

    // Without an image: the caller gives it one (initWithTexture, initWithSpriteFrame), adds it
    // to a parent, places it and then calls createPhysicsBody.
    static Box2DSprite* create(b2World* world);

    // A dynamic body at `point` (points) with one box fixture of half the content size, density
    // 0, friction 0.3, restitution 0; it gets mass 1 and carries the sprite as its user data.
    void createPhysicsBody(sprig::Vec2 point);

    b2World* getWorld() const { return world_; }
    b2Body* getBody() const { return body_; }
    // The rope whose end this sprite's body moves; the scene steps it after the world.
    void setRope(std::unique_ptr<VRope> rope) { rope_ = std::move(rope); }
    VRope* getRope() const { return rope_.get(); }
    const char* className() const override { return "Box2DSprite"; }

protected:
    explicit Box2DSprite(b2World* world) : world_(world) {}

private:
    b2World* world_;           // borrowed from the scene
    b2Body* body_ = nullptr;  // owned by the world
    std::unique_ptr<VRope> rope_;
};

#pragma once
// N: four eggs drop into a bird's nest on a branch and roll in its bowl. The child drags any egg
// out and lets it fall or flings it; an egg knocks once when it strikes a screen edge and knocks
// again only after it has been back in the middle of the screen. A tap on the letter speaks "N".
#include <box2d/box2d.h>

#include <array>
#include <memory>

#include "Physics/DragJoint.h"
#include "Physics/MyContactListener.h"
#include "alphabetScene.h"

class Nest : public sprig::CreatableLayer<Nest, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;  // points per metre
    static constexpr int kEggCount = 4;
    static constexpr int kFirstEggTag = 11;  // eggs 1 to 4 are tagged 11 to 14

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getNestBody() const { return nestBody_; }
    // Egg 1 to 4 at index 0 to 3, in the order they were made.
    b2Body* getEggBody(int index) const { return eggs_[index].body; }
    bool hasEggBounced(int index) const { return eggs_[index].bounced; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    sprig::Sprite* getNestFrontSprite() const { return nestFrontSprite_; }
    bool isDragging() const { return dragJoint_.isHolding(); }

private:
    struct Egg {
        b2Body* body = nullptr;  // belongs to the world
        b2Vec2 position{0, 0};   // metres, after the last step
        b2Vec2 velocity{0, 0};   // metres per second, after the last step
        bool bounced = false;    // from an edge strike until the egg is back in the middle
    };

    std::unique_ptr<b2World> world_;
    b2Body* fenceBody_ = nullptr;  // bodies belong to the world
    b2Body* nestBody_ = nullptr;
    std::array<Egg, kEggCount> eggs_;
    std::unique_ptr<MyContactListener> contactListener_;
    physics::DragJoint dragJoint_;
    sprig::Sprite* letterSprite_ = nullptr;  // children of the layer
    sprig::Sprite* nestFrontSprite_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Nest"; }

private:
    friend sprig::LayerAccess;
    Nest() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createEggBodies(const std::array<sprig::Sprite*, kEggCount>& eggSprites);
    void createNestBody();

    // frame
public:
    void update(float dt) override;

private:
    bool isOnFence(const MyContact& contact, const b2Body* egg) const;
    static bool isInMiddle(b2Vec2 position);

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

    // timers: none of its own; the letter's name is spoken through alphabetScene's guard

    // teardown
private:
    ~Nest() override;
};

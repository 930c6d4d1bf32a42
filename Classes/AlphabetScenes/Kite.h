#pragma once
// K: a kite with blinking eyes and a waving tail floats up on its string, which runs down to a
// point below the bottom of the screen. It rocks from side to side and gets a small push every
// second; two clouds drift past. A finger can pull the kite about on its string, a tap on it
// plays a whoosh (at most once in 2 s), and a tap on the letter speaks "K".
#include <box2d/box2d.h>

#include <memory>

#include "Physics/DragJoint.h"
#include "Rope/VRope.h"
#include "alphabetScene.h"

class Kite : public sprig::CreatableLayer<Kite, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 100;            // points per metre
    static constexpr float kGravityScale = -0.2f;   // the kite rises at a fifth of gravity
    static constexpr float kPushEvery = 1.0f;       // seconds
    static constexpr float kKiteSoundFor = 2.0f;    // seconds before the whoosh can play again
    static constexpr int kRopeBatchTag = 2;
    static constexpr int kCloud1Tag = 11;
    static constexpr int kCloud2Tag = 12;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getAnchorBody() const { return anchorBody_; }
    b2Body* getKiteBody() const { return kiteBody_; }
    const VRope* getRope() const { return rope_.get(); }
    sprig::Sprite* getKiteSprite() const { return kiteSprite_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    bool isKiteSoundPlaying() const { return kiteSoundPlaying_; }
    bool isDragging() const { return dragJoint_.isHolding(); }

private:
    std::unique_ptr<b2World> world_;
    b2Body* anchorBody_ = nullptr;  // bodies and joints belong to the world
    b2Body* fenceBody_ = nullptr;
    physics::DragJoint dragJoint_;
    std::unique_ptr<VRope> rope_;
    b2Body* kiteBody_ = nullptr;
    sprig::Sprite* kiteSprite_ = nullptr;  // children of the layer
    bool kiteSoundPlaying_ = false;
    sprig::Sprite* letterSprite_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Kite"; }

private:
    friend sprig::LayerAccess;
    Kite() = default;
    void initPhysics();
    void intializeCurrentScene();
    void cloudAnimation();
    void cloudIntialPosition(sprig::Node* cloud);
    void createKite(sprig::Size visible);
    std::unique_ptr<VRope> createRope(b2Body* bodyA, b2Body* bodyB);

    // frame
public:
    void update(float dt) override;

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

    // timers
private:
    void applyImpulseToKiteBody(float elapsed);
    void changeKiteSoundPlaying(float elapsed);

    // teardown
private:
    ~Kite() override;
};

#pragma once
// S: a spider hangs in the middle of a web on a thread that runs up beyond the top edge. A finger
// can grab it and swing it about inside a box a little larger than the screen; a tap on it pulls
// a funny face with a giggle before its face goes back to blinking, and a tap on the letter
// speaks "S".
#include <box2d/box2d.h>

#include <memory>

#include "Physics/Box2DSprite.h"
#include "Physics/DragJoint.h"
#include "alphabetScene.h"

class Spider : public sprig::CreatableLayer<Spider, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 100;           // points per metre
    static constexpr float kAnchorAbove = 100;     // the thread's knot, above the visible top edge
    static constexpr double kCeilingHeights = 1.5; // the box's ceiling, in window heights
    static constexpr int kSpiderBatchTag = 1;
    static constexpr int kThreadBatchTag = 2;
    static constexpr int kIdleFrameCount = 12;
    static constexpr int kTapFrameCount = 13;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getAnchorBody() const { return threadAnchorBody_; }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getSpiderBody() const { return spiderSprite_ ? spiderSprite_->getBody() : nullptr; }
    b2MouseJoint* getDragJoint() const { return dragJoint_.joint(); }
    Box2DSprite* getSpiderSprite() const { return spiderSprite_; }
    Box2DSprite* getFaceSprite() const { return faceSprite_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    bool isFaceBusy() const { return faceBusy_; }

private:
    bool faceBusy_ = false;
    std::unique_ptr<b2World> world_;
    b2Body* threadAnchorBody_ = nullptr;  // bodies and joints belong to the world
    b2Body* fenceBody_ = nullptr;
    physics::DragJoint dragJoint_;
    Box2DSprite* faceSprite_ = nullptr;    // a child of the spider, which owns the thread's rope
    Box2DSprite* spiderSprite_ = nullptr;  // a child of the spider batch
    sprig::Sprite* letterSprite_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Spider"; }

private:
    friend sprig::LayerAccess;
    Spider() = default;
    void initPhysics();
    void intializeCurrentScene();
    Box2DSprite* addNewSpriteAtPosition(sprig::Vec2 point);
    Box2DSprite* addFacePart(const char* frameName);
    std::unique_ptr<VRope> createRope(b2Body* bodyA, b2Body* bodyB);
    void SpidyNormalFaceExpression();
    void SpidyTapFaceExpression();

    // frame
public:
    void update(float dt) override;

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    bool hitsSpider(sprig::Vec2 location) const;

    // teardown
private:
    ~Spider() override;
};

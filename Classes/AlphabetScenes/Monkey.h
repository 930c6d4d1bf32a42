#pragma once
// M: a monkey hangs upside down from a branch at the top of the screen, a rag doll of five
// bodies: its body swings from a pivot above the top edge, and two arms and a head hang from it
// on limited hinges. A finger can grab any part and swing it about; touching the body chatters
// (at most once in 2 s), a tap on the face pulls a funny face with a giggle before the face goes
// back to blinking, and a tap on the letter speaks "M".
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

#include "alphabetScene.h"

class Monkey : public sprig::CreatableLayer<Monkey, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 100;             // points per metre
    static constexpr float kHangAbove = 25;          // the pivot, above the visible top edge
    static constexpr float kHangRight = 50;          // and right of the middle
    static constexpr float kMonkeySoundFor = 2.0f;   // seconds before the chatter can play again
    static constexpr float kDragForcePerKilogram = 2000;
    static constexpr int kIdleFrameCount = 12;
    static constexpr int kTapFrameCount = 16;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getMonkeyBody() const { return monkeyBody_; }
    b2Body* getPivotBody() const { return pivotBody_; }
    b2Body* getRightHandBody() const { return rightHandBody_; }
    b2Body* getLeftHandBody() const { return leftHandBody_; }
    b2Body* getHeadBody() const { return headBody_; }
    b2Body* getGrabbedBody() const { return grabbedBody_; }
    b2MouseJoint* getDragJoint() const { return dragJoint_; }
    sprig::Sprite* getBodySprite() const { return bodySprite_; }
    sprig::Sprite* getHeadSprite() const { return headSprite_; }
    sprig::Sprite* getFaceSprite() const { return faceSprite_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    bool isFaceBusy() const { return faceBusy_; }
    bool isMonkeySoundPlaying() const { return monkeySoundPlaying_; }

private:
    std::unique_ptr<b2World> world_;
    b2Body* fenceBody_ = nullptr;  // bodies and joints belong to the world
    b2Body* monkeyBody_ = nullptr;
    b2Body* pivotBody_ = nullptr;
    b2Body* rightHandBody_ = nullptr;
    b2Body* leftHandBody_ = nullptr;
    b2Body* headBody_ = nullptr;
    b2Body* grabbedBody_ = nullptr;
    b2MouseJoint* dragJoint_ = nullptr;
    sprig::Sprite* faceSprite_ = nullptr;  // a child of the head; the other sprites of the layer
    sprig::Sprite* bodySprite_ = nullptr;
    sprig::Sprite* headSprite_ = nullptr;
    bool faceBusy_ = false;
    bool monkeySoundPlaying_ = false;
    sprig::Sprite* letterSprite_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Monkey"; }

private:
    friend sprig::LayerAccess;
    Monkey() = default;
    void initPhysics();
    void intializeCurrentScene();
    b2Body* createPart(sprig::Sprite* sprite, const b2Shape& shape, uint16_t category, uint16_t mask);
    void createPivot(sprig::Vec2 hangingPoint, sprig::Size body);
    void createHead(sprig::Vec2 hangingPoint);
    void hingeLimbs(sprig::Size body, sprig::Size rightHand, sprig::Size leftHand);
    void monkeyNormalFaceExpression();
    void monkeyTapFaceExpression();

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
    bool hitsFace(sprig::Vec2 location) const;

    // timers
private:
    void changeMonkeySoundPlaying(float elapsed);

    // teardown
private:
    ~Monkey() override;
};

#pragma once
// L: a sitting lion built of layers (tail, body, mane, face and blinking eyes) with the letter L
// to its right. The mane is a heavy wheel pinned at the face: a finger can grab it and spin it,
// and a weak motor brakes it slowly to rest. A tap on the face roars (the face's own eyes show
// meanwhile), a tap on the tail wags it with a swish, and a tap on the letter speaks "L".
#include <box2d/box2d.h>

#include <memory>

#include "alphabetScene.h"

class Lion : public sprig::CreatableLayer<Lion, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 100;             // points per metre
    static constexpr float kDragForcePerKilogram = 100;
    static constexpr float kBrakeTorque = 10;        // newton metres
    static constexpr float kRoarFrameDelay = 0.15f;
    static constexpr float kRoarRest = 1.0f;          // seconds after the roar before the eyes return
    static constexpr float kWagFrameDelay = 0.1f;
    static constexpr float kBlinkFrameDelay = 0.2f;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getPivotBody() const { return pivotBody_; }
    b2Body* getManeBody() const { return maneBody_; }
    b2Body* getGrabbedBody() const { return grabbedBody_; }
    b2MouseJoint* getDragJoint() const { return dragJoint_; }
    sprig::Sprite* getBodySprite() const { return bodySprite_; }
    sprig::Sprite* getManeSprite() const { return maneSprite_; }
    sprig::Sprite* getFaceSprite() const { return faceSprite_; }
    sprig::Sprite* getTailSprite() const { return tailSprite_; }
    sprig::Sprite* getEyesSprite() const { return eyesSprite_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }

private:
    std::unique_ptr<b2World> world_;
    b2Body* fenceBody_ = nullptr;  // bodies and joints belong to the world
    b2Body* pivotBody_ = nullptr;
    b2Body* maneBody_ = nullptr;
    b2Body* grabbedBody_ = nullptr;
    b2MouseJoint* dragJoint_ = nullptr;
    sprig::Sprite* bodySprite_ = nullptr;  // children of the layer
    sprig::Sprite* maneSprite_ = nullptr;
    sprig::Sprite* faceSprite_ = nullptr;
    sprig::Sprite* tailSprite_ = nullptr;
    sprig::Sprite* eyesSprite_ = nullptr;
    sprig::Sprite* letterSprite_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Lion"; }

private:
    friend sprig::LayerAccess;
    Lion() = default;
    void initPhysics();
    void intializeCurrentScene();
    void placeLion();
    void pinMane(sprig::Vec2 centre, float maneWidth);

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
    void roar();
    void wagTail();

    // timers
private:
    void showLionEyes();

    // teardown
private:
    ~Lion() override;
};

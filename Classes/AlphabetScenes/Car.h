#pragma once
// C: a car at the bottom left with spinning wheels and a driver in its seat, and a landscape
// that scrolls past behind it without end. The car slides on a horizontal rail: the child drags
// it along the road, and while it is held its headlight shines. Lifting the finger on the car
// or a wheel makes the driver press the horn. A tap on the letter speaks "C".
#include <box2d/box2d.h>

#include <memory>

#include "Scroller/ScrollingBackground.h"
#include "alphabetScene.h"

class Car : public sprig::CreatableLayer<Car, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;             // points per metre
    static constexpr float kWheelSpinSpeed = 110;   // rad/s, clockwise
    static constexpr float kMotorSpeed = 50;        // rad/s
    static constexpr int kMaxTapGrabMarker = 5;     // a release counts as a tap up to this marker

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getCarBody() const { return carBody_; }
    b2Body* getRoadBody() const { return roadBody_; }
    b2Body* getWheelBody(int i) const { return wheelBodies_[i]; }
    b2WheelJoint* getWheelJoint(int i) const { return wheelJoints_[i]; }
    b2MouseJoint* getDragJoint() const { return dragJoint_; }
    sprig::Sprite* getCarSprite() const { return carSprite_; }
    sprig::Sprite* getWheelSprite(int i) const { return wheelSprites_[i]; }
    sprig::Sprite* getFlashlight() const { return flashlight_; }
    sprig::Sprite* getDriver() const { return driver_; }
    sprig::Sprite* getLetter() const { return letter_; }
    const ScrollingBackground& getBackground() const { return background_; }

private:
    std::unique_ptr<b2World> world_;
    // Bodies and joints belong to the world.
    b2Body* fenceBody_ = nullptr;
    b2Body* roadBody_ = nullptr;  // the rail, and the drag joint's ground
    b2Body* carBody_ = nullptr;
    b2Body* wheelBodies_[2] = {nullptr, nullptr};
    b2WheelJoint* wheelJoints_[2] = {nullptr, nullptr};
    b2MouseJoint* dragJoint_ = nullptr;  // while a finger holds the car
    sprig::Size windowSize_;
    sprig::Size visibleSize_;
    ScrollingBackground background_;
    // Children of the layer, except the driver, who sits in the car.
    sprig::Sprite* letter_ = nullptr;
    sprig::Sprite* carSprite_ = nullptr;
    sprig::Sprite* wheelSprites_[2] = {nullptr, nullptr};
    sprig::Sprite* flashlight_ = nullptr;  // only from a grab to the next touch end
    sprig::Sprite* driver_ = nullptr;
    // Set to 1 by each grab and nothing raises it, so every release on the car counts as a tap;
    // it starts at 0, so a tap before the first grab does too.
    int grabMarker_ = 0;
    float wheelSpinSpeed_ = kWheelSpinSpeed;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Car"; }

private:
    friend sprig::LayerAccess;
    Car() = default;
    void intializeCurrentScene();
    void addBackgroundNode();
    void initPhysics();
    void createObject();
    void createWheels(sprig::Vec2 carLeftBottom);
    void driving();

    // frame
public:
    void update(float dt) override;
    void updateBackground(float dt);

private:
    void setMotorSpeeds(float speed);

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    bool isOnCarOrWheel(sprig::Vec2 location) const;
    void honk();
    void removeFlashlight();

    // timers: the horn waits on the driver's actions; the letter's name goes through the
    // guard of alphabetScene
private:
    void playHorn();

    // teardown
private:
    ~Car() override;
};

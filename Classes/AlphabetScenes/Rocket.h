#pragma once
// R: a rocket with a flickering flame climbs through a sky that scrolls down without end. Sky
// pictures drift down past it, wobbling, a new one every 4 s. Tilting flies the rocket inside the
// screen's edges and tips it towards where it is going; a finger can carry it too. Lifting a
// finger from the rocket makes it roar (at most once in 2.8 s). A tap on the letter speaks "R".
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Scroller/ScrollingBackground.h"
#include "alphabetScene.h"
#include "engine/base/Ref.h"

class Rocket : public sprig::CreatableLayer<Rocket, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;           // points per metre
    static constexpr float kTiltSpeed = 8.81f;    // metres per second for a tilt of 1 g
    static constexpr float kTipAngle = 30;        // degrees, towards the direction of travel
    static constexpr float kTipFor = 2.0f;        // seconds to tip, and again to right itself
    static constexpr float kRoarFor = 2.8f;       // seconds before the rocket roars again
    static constexpr float kTargetEvery = 4.0f;   // seconds
    static constexpr int kTargetTag = 1;
    static constexpr int kTargetCount = 8;
    // The sky pictures, without their ".png"; one is drawn with lrand48() mod 8.
    static const char* const kTargetNames[kTargetCount];

    // state
public:
    b2Body* getRocketBody() const { return rocketBody_; }
    sprig::Sprite* getRocket() const { return rocket_; }
    sprig::Sprite* getFlame() const { return flame_; }
    sprig::Sprite* getLetter() const { return letter_; }
    const std::vector<sprig::RefPtr<sprig::Sprite>>& getTargets() const { return targets_; }
    const ScrollingBackground& getBackground() const { return background_; }
    bool isDragging() const { return dragging_ == 1; }
    bool isRoaring() const { return roaring_; }

private:
    std::unique_ptr<b2World> world_;
    b2Body* fenceBody_ = nullptr;  // bodies and fixtures belong to the world
    b2Body* rocketBody_ = nullptr;
    b2Fixture* rocketFixture_ = nullptr;
    std::vector<sprig::RefPtr<sprig::Sprite>> targets_;  // the sky pictures in flight
    sprig::Sprite* rocket_ = nullptr;  // child of the layer
    sprig::Sprite* flame_ = nullptr;   // child of the rocket
    bool roaring_ = false;  // the rocket's sound played less than 2.8 s ago
    int dragging_ = 0;      // 1 while a touch that began on the rocket carries it
    ScrollingBackground background_;
    sprig::Sprite* letter_ = nullptr;  // child of the layer

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Rocket"; }

private:
    friend sprig::LayerAccess;
    Rocket() = default;
    void intializeCurrentScene();
    void addBackgroundNode();
    void initPhysics();
    void createObject();

    // frame
public:
    void update(float dt) override;
    void didAccelerate(const sprig::Acceleration& reading) override;

private:
    void updateBackground(float dt);

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    bool isOnRocket(sprig::Vec2 location) const;

    // timers and action ends
private:
    void addTarget(float elapsed);
    void spriteMoveFinished(sprig::Node* node);
    void changeOnTapSound(float elapsed);

    // teardown
private:
    ~Rocket() override;
};

#pragma once
// J: a pulsing jellyfish at the bottom of a sea that scrolls down without end, so that it seems
// to rise. Seahorses and starfish sink from the top, wobbling, a new one every 1.5 s. Tilting
// swims the jellyfish inside the screen's edges and tips it the way it goes; a finger can carry
// it about, and lifting a finger from it squashes it with a squish. A tap on the letter speaks "J".
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Scroller/ScrollingBackground.h"
#include "alphabetScene.h"
#include "engine/base/Ref.h"

class JellyFish : public sprig::CreatableLayer<JellyFish, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;             // points per metre
    static constexpr float kTiltSpeed = 6;          // metres per second for a tilt of 1 g
    static constexpr float kSquashBusyFor = 0.5f;   // seconds from a squash until the next may start
    static constexpr float kTargetEvery = 1.5f;     // seconds
    static constexpr float kTipRight = 25;          // degrees, swimming right at 1 m/s or more
    static constexpr float kTipLeft = -15;          // degrees, otherwise
    static constexpr float kTipFor = 2;             // seconds to tip, and as long again to right itself
    static constexpr int kTargetTag = 1;

    // state
public:
    b2Body* getJellyBody() const { return jellyBody_; }
    sprig::Sprite* getJelly() const { return jelly_; }
    sprig::Sprite* getLetter() const { return letter_; }
    const std::vector<sprig::RefPtr<sprig::Sprite>>& getTargets() const { return targets_; }
    const ScrollingBackground& getBackground() const { return background_; }
    bool isDragging() const { return dragging_ == 1; }
    bool isSquashBusy() const { return squashBusy_; }

private:
    std::unique_ptr<b2World> world_;
    b2Body* fenceBody_ = nullptr;  // bodies and fixtures belong to the world
    b2Body* jellyBody_ = nullptr;
    b2Fixture* jellyFixture_ = nullptr;
    sprig::Sprite* jelly_ = nullptr;                     // child of the layer
    std::vector<sprig::RefPtr<sprig::Sprite>> targets_;  // the seahorses and starfish in flight
    ScrollingBackground background_;
    int dragging_ = 0;  // 1 while a touch that began on the jellyfish carries it
    bool squashBusy_ = false;
    sprig::Sprite* letter_ = nullptr;  // child of the layer

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "JellyFish"; }

private:
    friend sprig::LayerAccess;
    JellyFish() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void addBackgroundNode();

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
    bool isOnJelly(sprig::Vec2 location) const;

    // timers and action ends
private:
    void addTarget(float elapsed);
    void spriteMoveFinished(sprig::Node* node);
    void done();

    // teardown
private:
    ~JellyFish() override;
};

#pragma once
// A: an aeroplane with a spinning propeller flies through a sky that scrolls left without end,
// a rat riding on it whose eye blinks. Clouds drift across, a new one every 3 s. Tilting flies
// the plane inside the screen's edges, a finger can carry it about; lifting a finger from the
// plane makes the rat wave and say hello. A tap on the letter speaks "A".
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "alphabetScene.h"
#include "engine/base/Ref.h"

class Airoplane : public sprig::CreatableLayer<Airoplane, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;             // points per metre
    static constexpr float kTiltSpeed = 6.8f;       // metres per second for a tilt of 1 g
    static constexpr float kRatBusyFor = 1.6f;      // seconds from a touch end until the rat waves again
    static constexpr float kCloudEvery = 3.0f;      // seconds
    static constexpr float kCloudCrossing = 6.0f;   // seconds
    static constexpr float kSkySpeed = 200;         // points per second
    static constexpr int kCloudTag = 1;

    // state
public:
    b2Body* getPlaneBody() const { return planeBody_; }
    sprig::Sprite* getPlane() const { return plane_; }
    sprig::Sprite* getFan() const { return fan_; }
    sprig::Sprite* getRat() const { return rat_; }
    sprig::Sprite* getEye() const { return eye_; }
    sprig::Sprite* getLetter() const { return letter_; }
    sprig::Sprite* getSky(int copy) const { return copy == 1 ? sky1_ : sky2_; }
    const std::vector<sprig::RefPtr<sprig::Sprite>>& getTargets() const { return targets_; }
    bool isDragging() const { return dragging_ == 1; }
    bool isRatBusy() const { return ratBusy_; }

private:
    std::unique_ptr<b2World> world_;
    b2Body* fenceBody_ = nullptr;  // bodies and fixtures belong to the world
    b2Body* planeBody_ = nullptr;
    b2Fixture* planeFixture_ = nullptr;
    std::vector<sprig::RefPtr<sprig::Sprite>> targets_;  // the clouds in flight
    sprig::Sprite* plane_ = nullptr;  // child of the layer
    sprig::Sprite* fan_ = nullptr;    // child of the plane
    sprig::Sprite* eye_ = nullptr;    // child of the rat
    sprig::Sprite* rat_ = nullptr;    // child of the plane
    int dragging_ = 0;                // 1 while a touch that began on the plane carries it
    bool ratBusy_ = false;
    sprig::Sprite* letter_ = nullptr;  // children of the layer
    sprig::Sprite* sky1_ = nullptr;
    sprig::Sprite* sky2_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Airoplane"; }

private:
    friend sprig::LayerAccess;
    Airoplane() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void eyeBlink();

    // frame
public:
    void update(float dt) override;
    void didAccelerate(const sprig::Acceleration& reading) override;

private:
    void backgroundScroller(float dt);

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    bool isOnPlane(sprig::Vec2 location) const;

    // timers and action ends
private:
    void addTarget(float elapsed);
    void spriteMoveFinished(sprig::Node* node);
    void playOnTap();
    void animationDone();

    // teardown
private:
    ~Airoplane() override;
};

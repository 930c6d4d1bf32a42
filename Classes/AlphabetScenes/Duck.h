#pragma once
// D: a pond with five rows of waves that sway and bob across the bottom, and a duck rocking on
// the water between them. A finger drags the duck sideways through the water, splashing, at the
// height it floats; a short tap on it plays a quack with a flap of its wing (at most once a
// second), and a tap on the letter speaks "D".
#include <box2d/box2d.h>

#include <memory>

#include "Physics/DragJoint.h"
#include "WaveRows.h"
#include "alphabetScene.h"

class Duck : public sprig::CreatableLayer<Duck, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;           // points per metre
    // The move counter is 1 at a grab and one more for each move after it.
    static constexpr int kMaxTapCounter = 4;      // a release with a higher counter is no tap
    static constexpr int kMaxSilentCounter = 6;   // a drag splashes once the counter is past it
    static constexpr float kSplashEvery = 0.4f;   // seconds
    static constexpr float kTapLockFor = 1.0f;    // seconds
    static constexpr int kWaveRows = kWaveRowCount;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getDuckBody() const { return duckBody_; }
    b2Body* getGrabbedBody() const { return grabbedBody_; }
    b2MouseJoint* getDragJoint() const { return dragJoint_.joint(); }
    sprig::Sprite* getDuckSprite() const { return duckSprite_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    sprig::Sprite* getWave(int row) const { return waves_[row]; }
    int getMoveCounter() const { return moveCounter_; }
    bool isTapLocked() const { return tapLocked_; }

private:
    std::unique_ptr<b2World> world_;
    // Bodies and joints belong to the world.
    b2Body* fenceBody_ = nullptr;
    b2Body* duckBody_ = nullptr;
    b2Body* grabbedBody_ = nullptr;  // while a finger holds the duck
    physics::DragJoint dragJoint_;
    sprig::Size windowSize_;
    // Children of the layer.
    sprig::Sprite* letterSprite_ = nullptr;
    sprig::Sprite* duckSprite_ = nullptr;
    sprig::Sprite* waves_[kWaveRows] = {};
    // Set to 1 by a grab and raised by every move; it starts at 0, so a tap before the first
    // grab counts as a tap like any later one.
    int moveCounter_ = 0;
    bool tapLocked_ = false;  // the second after a tap on the duck

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Duck"; }

private:
    friend sprig::LayerAccess;
    Duck() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void createWaves();
    void createDuck();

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
    void quack();

    // timers: the letter's name goes through the guard of alphabetScene
private:
    void splashsound(float elapsed);
    void OnceClickDone();

    // teardown
private:
    ~Duck() override;
};

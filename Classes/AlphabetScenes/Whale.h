#pragma once
// W: the open sea with the five rows of waves, and a whale afloat at the bottom right, rocking,
// waving its fin, flapping its tail and blinking. It sinks slowly onto the sea bed; a finger
// drags it anywhere in the water, and a long drag makes it call. A short tap on it spouts water
// with a splash while it shuts its eye and wriggles (at most once in three seconds), and a tap
// on the letter speaks "W".
#include <box2d/box2d.h>

#include <memory>

#include "WaveRows.h"
#include "alphabetScene.h"

class Whale : public sprig::CreatableLayer<Whale, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;           // points per metre
    // The move counter is 1 at a grab and one more for each move after it.
    static constexpr int kMaxTapCounter = 6;      // a release with a higher counter is no tap
    static constexpr int kMaxSilentCounter = 6;   // a drag calls once the counter is past it
    static constexpr float kCallEvery = 0.4f;     // seconds
    static constexpr float kTapLockFor = 3.0f;    // seconds
    static constexpr float kDragForcePerKilogram = 300;
    static constexpr int kWaveRows = kWaveRowCount;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getWhaleBody() const { return whaleBody_; }
    b2MouseJoint* getDragJoint() const { return dragJoint_; }
    sprig::Sprite* getWhaleSprite() const { return whaleSprite_; }
    sprig::Sprite* getSpoutSprite() const { return spoutSprite_; }
    sprig::Sprite* getEyeSprite() const { return eyeSprite_; }
    sprig::Sprite* getFinSprite() const { return finSprite_; }
    sprig::Sprite* getTailSprite() const { return tailSprite_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    sprig::Sprite* getWave(int row) const { return waves_[row]; }
    int getMoveCounter() const { return moveCounter_; }
    bool isTapLocked() const { return tapLocked_; }

private:
    std::unique_ptr<b2World> world_;
    sprig::Size windowSize_;
    // Set to 1 by a grab and raised by every move; it starts at 0, so a tap before the first
    // grab counts as a tap like any later one.
    int moveCounter_ = 0;
    bool tapLocked_ = false;  // the three seconds after a tap on the whale
    // Bodies and joints belong to the world.
    b2Body* fenceBody_ = nullptr;
    b2Body* whaleBody_ = nullptr;
    b2MouseJoint* dragJoint_ = nullptr;  // while a finger holds the whale
    // Children of the layer, and the whale's own four children.
    sprig::Sprite* whaleSprite_ = nullptr;
    sprig::Sprite* spoutSprite_ = nullptr;
    sprig::Sprite* eyeSprite_ = nullptr;
    sprig::Sprite* finSprite_ = nullptr;
    sprig::Sprite* tailSprite_ = nullptr;
    sprig::Sprite* letterSprite_ = nullptr;
    sprig::Sprite* waves_[kWaveRows] = {};

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Whale"; }

private:
    friend sprig::LayerAccess;
    Whale() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void createWaves();
    void createWhale();
    void createWhaleParts();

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
    void spout();

    // timers: the letter's name goes through the guard of alphabetScene
private:
    void eyeBlink();
    void splashsound(float elapsed);
    void OnceClickDone();

    // teardown
private:
    ~Whale() override;
};

#pragma once
// Y: the open sea with the five rows of swaying waves, and a yacht at the bottom left rocking on
// them. The yacht sinks slowly until it rests just above the bottom; a finger drags it anywhere
// in the water, splashing on a long drag. A release on the yacht swings its two sails with a
// ship's bell (at most once a second), and a tap on the letter speaks "Y".
#include <box2d/box2d.h>

#include <memory>

#include "Physics/DragJoint.h"
#include "WaveRows.h"
#include "alphabetScene.h"

class Yatch : public sprig::CreatableLayer<Yatch, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;           // points per metre
    // The move counter is 1 at a grab and one more for each move after it.
    static constexpr int kMaxSilentCounter = 6;   // a drag splashes once the counter is past it
    static constexpr float kSplashEvery = 0.4f;   // seconds
    static constexpr float kTapLockFor = 1.0f;    // seconds
    static constexpr int kWaveRows = kWaveRowCount;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getYatchBody() const { return yatchBody_; }
    b2MouseJoint* getDragJoint() const { return dragJoint_.joint(); }
    sprig::Sprite* getYatchSprite() const { return yatch_; }
    sprig::Sprite* getTopPiece() const { return topPiece_; }
    sprig::Sprite* getMiddlePiece() const { return middlePiece_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    sprig::Sprite* getWave(int row) const { return waves_[row]; }
    int getMoveCounter() const { return moveCounter_; }
    bool isTapLocked() const { return tapLocked_; }

private:
    std::unique_ptr<b2World> world_;
    // Children of the layer, and the two sails children of the hull.
    sprig::Sprite* yatch_ = nullptr;
    sprig::Sprite* topPiece_ = nullptr;
    sprig::Sprite* middlePiece_ = nullptr;
    sprig::Sprite* letterSprite_ = nullptr;
    sprig::Sprite* waves_[kWaveRows] = {};
    sprig::Size windowSize_;
    // Set to 1 by a grab and raised by every move; it starts at 0.
    int moveCounter_ = 0;
    // Bodies and joints belong to the world.
    b2Body* fenceBody_ = nullptr;
    b2Body* yatchBody_ = nullptr;
    physics::DragJoint dragJoint_;
    bool tapLocked_ = false;  // the second after the sails swung

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Yatch"; }

private:
    friend sprig::LayerAccess;
    Yatch() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void createWaves();
    void createYatch();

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
    bool releasedOnYatch(sprig::Vec2 location) const;
    void swingSails();

    // timers: the letter's name goes through the guard of alphabetScene
private:
    void splashsound(float elapsed);
    void done();

    // teardown
private:
    ~Yatch() override;
};

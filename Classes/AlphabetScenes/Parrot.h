#pragma once
// P: a parrot made of parts (body, two beating wings, a beak and a blinking eye) flies left
// before scenery that scrolls right without end, clouds drifting past it left to right, a new
// one every 2.5 s. Tilting steers it inside the screen's edges and a finger can carry it; lifting
// a finger from it makes it squawk, opening and shutting its beak twice. A tap on the letter
// speaks "P".
#include <vector>

#include "Scroller/ScrollingBackground.h"
#include "alphabetScene.h"
#include "engine/base/Ref.h"

class Parrot : public sprig::CreatableLayer<Parrot, alphabetScene> {
    // constants
public:
    static constexpr float kTiltStep = 5.81f;      // points per reading for a tilt of 1 g
    static constexpr float kCloudEvery = 2.5f;     // seconds
    static constexpr float kCloudCrossing = 6.0f;  // seconds
    static constexpr float kSquawkFor = 1.62f;     // seconds the beak moves after a release
    static constexpr int kCloudTag = 1;

    // state
public:
    sprig::Sprite* getHolder() const { return holder_.get(); }
    sprig::Sprite* getBody() const { return body_; }
    sprig::Sprite* getFrontWing() const { return frontWing_; }
    sprig::Sprite* getBackWing() const { return backWing_; }
    sprig::Sprite* getBeak() const { return beak_; }
    sprig::Sprite* getEye() const { return eye_; }
    sprig::Sprite* getLetter() const { return letter_; }
    const ScrollingBackground& getBackground() const { return background_; }
    const std::vector<sprig::RefPtr<sprig::Sprite>>& getTargets() const { return targets_; }
    bool isDragging() const { return dragging_; }

private:
    sprig::RefPtr<sprig::Sprite> holder_;  // a child of the layer, held a little longer
    sprig::Sprite* body_ = nullptr;        // children of the holder
    sprig::Sprite* frontWing_ = nullptr;
    sprig::Sprite* backWing_ = nullptr;
    sprig::Sprite* beak_ = nullptr;
    sprig::Sprite* eye_ = nullptr;
    bool dragging_ = false;  // while a touch that began on the parrot carries it
    std::vector<sprig::RefPtr<sprig::Sprite>> targets_;  // the clouds in flight
    ScrollingBackground background_;
    sprig::Sprite* letter_ = nullptr;  // a child of the layer

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Parrot"; }

private:
    friend sprig::LayerAccess;
    Parrot() = default;
    void intializeCurrentScene();
    void initPhysics();
    void addBackgroundNode();
    void eyeBlinkAnimation();

    // frame
public:
    void didAccelerate(const sprig::Acceleration& reading) override;

private:
    void updateBackground(float dt);
    sprig::Vec2 insideView(sprig::Vec2 point) const;

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    bool isOnParrot(sprig::Vec2 location, bool wingsCount) const;

    // timers and action ends
private:
    void addTarget(float elapsed);
    void spriteMoveFinished(sprig::Node* node);

    // teardown
private:
    ~Parrot() override;
};

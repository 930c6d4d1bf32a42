#pragma once
// The letter E: an elephant that blinks and sways its trunk on its own, sneezes when its face or
// body is touched, flaps its ears and wags its tail when they are tapped.
#include "alphabetScene.h"

class Elephant : public alphabetScene {
    // --- state
    sprig::Size visibleSize_;
    sprig::Vec2 visibleOrigin_;
    bool tailBusy_ = false;  // blocks tail taps
    bool earBusy_ = false;   // blocks ear taps and sneezes
    bool sneezing_ = false;  // blocks sneezes and ear taps
    // Children of the layer, in drawing order.
    sprig::Sprite* background_ = nullptr;
    sprig::Sprite* letter_ = nullptr;
    sprig::Sprite* tail_ = nullptr;
    sprig::Sprite* tailOverlay_ = nullptr;  // the tail's pose in a sneeze, and the tail's tap area
    sprig::Sprite* body_ = nullptr;
    sprig::Sprite* ear_ = nullptr;
    sprig::Sprite* face_ = nullptr;
    sprig::Sprite* faceOverlay_ = nullptr;  // the sneezing head
    sprig::Sprite* eyes_ = nullptr;

    // --- build
    Elephant() = default;  // through create()

public:
    static Elephant* create();
    static sprig::Scene* scene();
    std::string initTest() override { return {}; }
    void onEnter() override;
    void initPhysics();
    void intializeCurrentScene();
    const char* className() const override { return "Elephant"; }

    // --- touches
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override {}
    void endTouchAtPosition(sprig::Vec2 location) override;

    // --- timers
    void elephantAnimate2(float elapsed);
    void sneezeStatus(float elapsed);
    void elephantEarAnimate1(float elapsed);
    void elephantEarAnimate2(float elapsed);
    void elephantEarStatus(float elapsed);
    void elephantTailTap1(float elapsed);
    void elephantTailTap2(float elapsed);
    void flagStatus(float elapsed);

    bool isTailBusy() const { return tailBusy_; }
    bool isEarBusy() const { return earBusy_; }
    bool isSneezing() const { return sneezing_; }

    // --- teardown
    void onExit() override;
};

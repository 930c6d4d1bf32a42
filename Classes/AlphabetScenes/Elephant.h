#pragma once
// E: an elephant that blinks and sways its trunk on its own. A touch on its face or body makes
// it sneeze, a tap on an ear flaps the ears, a tap on the tail wags it; each runs once at a time.
// A tap on the letter speaks "E". No physics: frame animations, one-shot timers and boxes.
#include "alphabetScene.h"

class Elephant : public sprig::CreatableLayer<Elephant, alphabetScene> {
    // constants: in the source; nothing outside the scene needs them

    // state
public:
    bool isTailBusy() const { return tailBusy_; }
    bool isEarBusy() const { return earBusy_; }
    bool isSneezing() const { return sneezing_; }
    // The parts, for a look at what shows: the sprites the scene hides and shows.
    sprig::Sprite* getFace() const { return face_; }
    sprig::Sprite* getFaceOverlay() const { return faceOverlay_; }
    sprig::Sprite* getEar() const { return ear_; }
    sprig::Sprite* getEyes() const { return eyes_; }
    sprig::Sprite* getTail() const { return tail_; }
    sprig::Sprite* getTailOverlay() const { return tailOverlay_; }
    sprig::Sprite* getBody() const { return body_; }
    sprig::Sprite* getLetter() const { return letter_; }

private:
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

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Elephant"; }

private:
    friend sprig::LayerAccess;
    Elephant() = default;
    void initPhysics();
    void intializeCurrentScene();

    // frame: none; everything moves by actions and timers

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override {}
    void endTouchAtPosition(sprig::Vec2 location) override;

    // timers
private:
    void elephantAnimate2(float elapsed);
    void sneezeStatus(float elapsed);
    void elephantEarAnimate1(float elapsed);
    void elephantEarAnimate2(float elapsed);
    void elephantEarStatus(float elapsed);
    void elephantTailTap1(float elapsed);
    void elephantTailTap2(float elapsed);
    void flagStatus(float elapsed);

    // teardown
public:
    void onExit() override;
};

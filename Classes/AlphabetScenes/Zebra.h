#pragma once
// Z: a zebra standing right of the middle, breathing and swishing its tail. A tap on it makes it
// gallop off to the left, come back in from the right and stop where it stood, with the sound of
// hooves; taps during the gallop do nothing more. A tap on the letter speaks "Z". No physics:
// frame animations and one sequence of moves.
#include "alphabetScene.h"

namespace sprig {
class SpriteFrameCache;
}

class Zebra : public sprig::CreatableLayer<Zebra, alphabetScene> {
    // constants
public:
    static constexpr float kLegTime = 2.0f;  // each half of the gallop: off to the left, back from the right

    // state
public:
    bool isRunning() const { return running_; }
    sprig::Sprite* getLetter() const { return letter_; }
    sprig::Sprite* getStanding() const { return standing_; }
    sprig::Sprite* getRunner() const { return runner_; }
    sprig::Sprite* getTail() const { return tail_; }

private:
    sprig::Size visibleSize_;
    bool running_ = false;  // from a tap until the zebra stands again
    // Children of the layer.
    sprig::Sprite* letter_ = nullptr;
    sprig::Sprite* standing_ = nullptr;
    sprig::Sprite* runner_ = nullptr;  // animates all the time, shown only while galloping
    sprig::Sprite* tail_ = nullptr;
    sprig::SpriteFrameCache* frameCache_ = nullptr;  // the director's

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Zebra"; }

private:
    friend sprig::LayerAccess;
    Zebra() = default;
    void intializeCurrentScene();
    void zebraInitialSettings();

    // frame: none; everything moves by actions

    // touches
public:
    void endTouchAtPosition(sprig::Vec2 location) override;

    // timers: the gallop's steps, run by its sequence
private:
    void zebraNormalAnimation();
    void zebraTapAnimation();
    void changePosition();

    // teardown: the base's; nothing of its own to let go
};

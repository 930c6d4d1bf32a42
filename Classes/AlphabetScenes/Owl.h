#pragma once
// O: an owl on a branch whose pupils follow the finger while it is down and spring back when it
// lifts. A tap on the owl makes it hoot with a beak animation; a tap on either bunch of leaves
// shakes it and drops three swaying leaves to the bottom edge. A tap on the letter speaks "O".
// No physics: actions and the letter's one-shot timer.
#include "alphabetScene.h"

class Owl : public sprig::CreatableLayer<Owl, alphabetScene> {
    // constants
public:
    static constexpr int kFallingLeafTag = 13;  // the only children the scene ever removes
    static constexpr int kLeavesPerTap = 3;
    static constexpr float kPupilReach = 12;    // points from the rest point, in every direction
    static constexpr float kEyesAboveCentre = 48;

    // state
public:
    sprig::Sprite* getOwl() const { return owl_; }
    sprig::Sprite* getMouth() const { return mouth_; }
    sprig::Sprite* getLeftPupil() const { return leftPupil_; }
    sprig::Sprite* getRightPupil() const { return rightPupil_; }
    sprig::Sprite* getUpperLeaves() const { return upperLeaves_; }
    sprig::Sprite* getLowerLeaves() const { return lowerLeaves_; }
    sprig::Sprite* getLetter() const { return letter_; }
    sprig::Vec2 getLeftPupilRest() const { return leftPupilRest_; }
    sprig::Vec2 getRightPupilRest() const { return rightPupilRest_; }

private:
    sprig::Vec2 leftPupilRest_;
    sprig::Vec2 rightPupilRest_;
    sprig::Vec2 leftPupilNow_;
    sprig::Vec2 rightPupilNow_;
    // Children of the layer.
    sprig::Sprite* owl_ = nullptr;
    sprig::Sprite* mouth_ = nullptr;
    sprig::Sprite* leftPupil_ = nullptr;
    sprig::Sprite* rightPupil_ = nullptr;
    sprig::Sprite* upperLeaves_ = nullptr;
    sprig::Sprite* lowerLeaves_ = nullptr;
    sprig::Sprite* letter_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Owl"; }

    // Degrees, counter-clockwise from the positive x axis, of b seen from a, for a point a right
    // of and above the visible centre; the other quadrants keep the formula's own offsets.
    static double angleBetweenPoints(sprig::Vec2 a, sprig::Vec2 b);
    static sprig::Vec2 pointOnCircle(float radius, float degrees, sprig::Vec2 centre);

private:
    friend sprig::LayerAccess;
    Owl() = default;
    void intializeCurrentScene();

    // frame: none; everything moves by actions

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    void calculatePoint(sprig::Vec2 location);
    void owlTapFaceExpression();
    // Shakes the bunch and drops leaves from the finger, unless the bunch is still shaking.
    void shakeLeaves(sprig::Sprite* bunch, sprig::Vec2 location);
    void fallingLeaves(sprig::Vec2 location);

    // timers: the letter's guard (base); a falling leaf's end
private:
    void removeLeaves(sprig::Node* sender);

    // teardown: the base's; nothing of its own to let go
};

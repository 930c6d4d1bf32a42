#pragma once
// B: a ball with a face falls and bounces inside the screen's four edges. The child grabs and
// throws it; striking an edge on the move it bumps and pulls a face, which softens again once
// the ball is back in the middle of the screen. A tap on the letter speaks "B".
#include <box2d/box2d.h>

#include <memory>

#include "Physics/DragJoint.h"
#include "Physics/MyContactListener.h"
#include "alphabetScene.h"

class Ball : public sprig::CreatableLayer<Ball, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;  // points per metre

    // state
public:
    b2Body* getBallBody() const { return ballBody_; }
    sprig::Sprite* getFaceSprite() const { return faceSprite_; }

private:
    std::unique_ptr<b2World> world_;
    b2Body* fenceBody_ = nullptr;  // bodies belong to the world
    b2Body* ballBody_ = nullptr;
    sprig::Sprite* ballSprite_ = nullptr;  // children of the layer
    sprig::Sprite* letterSprite_ = nullptr;
    sprig::Sprite* faceSprite_ = nullptr;  // child of the ball, turning with it
    physics::DragJoint dragJoint_;
    std::unique_ptr<MyContactListener> contactListener_;
    b2Vec2 ballPosition_{0, 0};  // metres, after the last step
    bool bumped_ = false;        // from an edge strike until the ball is back in the middle
    b2Vec2 ballVelocity_{0, 0};  // metres per second, after the last step

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Ball"; }

private:
    friend sprig::LayerAccess;
    Ball() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createBallBody();

    // frame
public:
    void update(float dt) override;

private:
    bool isBallOnFence(const MyContact& contact) const;
    bool isBallInMiddle() const;
    void showFace(const char* image);

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

    // timers: none of its own; the letter's name is spoken through alphabetScene's guard

    // teardown
private:
    ~Ball() override;
};

#pragma once
// Q: a queen on her throne with her crown on her head, blinking every few seconds. The child
// drags the crown off and throws it about; it clinks against the screen's edges, two clinks
// taking turns, once it has flown through the middle since the last one. Carried away, the crown
// makes her face fall; dropped back above her head it sits upright again and she smiles. A tap
// on the letter speaks "Q".
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Physics/DragJoint.h"
#include "Physics/MyContactListener.h"
#include "alphabetScene.h"

class Queen : public sprig::CreatableLayer<Queen, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;             // points per metre
    static constexpr float kHomeBand = 0.5f;        // metres either side of the crown's home x
    static constexpr float kBlinkEvery = 3.5f;      // seconds
    enum State { kUntouched = 0, kInPlay = 1, kCrownTaken = 2 };

    // state
public:
    b2Body* getCrownBody() const { return crownBody_; }
    b2Body* getRestBody() const { return restBody_; }
    b2Vec2 getCrownHome() const { return crownHome_; }
    int getState() const { return state_; }
    int getMoveCount() const { return moveCount_; }
    const physics::DragJoint& getDragJoint() const { return dragJoint_; }
    sprig::Sprite* getQueenSprite() const { return queen_; }
    sprig::Sprite* getCrownSprite() const { return crown_; }
    sprig::Sprite* getEyesSprite() const { return eyes_; }
    sprig::Sprite* getLetterSprite() const { return letter_; }

private:
    std::unique_ptr<b2World> world_;
    std::unique_ptr<MyContactListener> contactListener_;
    b2Body* fenceBody_ = nullptr;  // bodies and fixtures belong to the world
    b2Body* crownBody_ = nullptr;
    b2Body* restBody_ = nullptr;
    b2Fixture* crownFixture_ = nullptr;
    // Children of the layer; the eyes are null while they are away.
    sprig::Sprite* queen_ = nullptr;
    sprig::Sprite* crown_ = nullptr;
    sprig::Sprite* eyes_ = nullptr;
    sprig::Sprite* letter_ = nullptr;
    physics::DragJoint dragJoint_;
    sprig::Vec2 eyesAt_;
    b2Vec2 crownHome_{0, 0};      // metres, where the crown's body was made
    int moveCount_ = 0;           // touch moves since the crown was grabbed
    int state_ = kUntouched;
    b2Vec2 crownPosition_{0, 0};  // metres, after the last step
    b2Vec2 crownVelocity_{0, 0};  // metres per second, after the last step
    bool clinkArmed_ = false;     // set by a clink, cleared in the middle of the screen
    bool secondClinkNext_ = false;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Queen"; }

private:
    friend sprig::LayerAccess;
    Queen() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void createCrownBodies(sprig::Vec2 bottom, float queenHeight);
    void addEyes();

    // frame
public:
    void update(float dt) override;

private:
    bool isCrownOnFence(const MyContact& contact) const;
    bool isCrownInMiddle() const;
    bool isCrownInHomeBand() const;
    void removeEyes();
    void showExpression(const std::vector<int>& frames, float delay);

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    bool isCrownPutBack() const;

    // timers: the blink; the letter's name through alphabetScene's guard
private:
    void eyeBlink(float elapsed);

    // teardown
private:
    ~Queen() override;
};

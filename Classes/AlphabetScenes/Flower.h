#pragma once
// F: a flower on a long stem with a face in its middle and two leaves, the letter F to its left.
// The petals are a heavy disc pinned at the flower's centre: a finger spins them and a weak
// motor brakes them slowly to rest. A short tap on the petals swaps the flower for the next of
// three designs, a tap on the face makes it laugh, a tap on a leaf shakes it, and a tap on the
// letter speaks "F".
#include <box2d/box2d.h>

#include <memory>

#include "Physics/Box2DDebugDraw.h"
#include "alphabetScene.h"

class Flower : public sprig::CreatableLayer<Flower, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 100;  // points per metre
    static constexpr float kDragForcePerKilogram = 100;
    static constexpr float kBrakeTorque = 10;  // newton metres
    static constexpr int kDesignCount = 3;
    static constexpr int kMaxTapMoves = 4;  // more touch moves make a spin, not a tap
    static constexpr float kFaceFrameDelay = 0.1f;
    static constexpr float kIdleRest = 1.0f;  // seconds between two blinks of the idle face
    static constexpr float kLeafShakeAngle = 10;  // degrees
    static constexpr float kLeafShakeStep = 0.05f;
    static constexpr int kLeafShakes = 3;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getHubBody() const { return hubBody_; }
    b2Body* getDiscBody() const { return discBody_; }
    b2Body* getTouchedBody() const { return touchedBody_; }
    b2MouseJoint* getDragJoint() const { return dragJoint_; }
    sprig::Sprite* getStemSprite() const { return stemSprite_; }
    sprig::Sprite* getPetalsSprite() const { return petalsSprite_; }
    sprig::Sprite* getCentreSprite() const { return centreSprite_; }
    sprig::Sprite* getFaceSprite() const { return faceSprite_; }
    sprig::Sprite* getLowerLeafSprite() const { return lowerLeafSprite_; }
    sprig::Sprite* getUpperLeafSprite() const { return upperLeafSprite_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    int getDesignIndex() const { return designIndex_; }
    bool arePetalsTouched() const { return petalsTouched_; }
    bool isFaceBusy() const { return faceBusy_; }

private:
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Box2DDebugDraw> debugDraw_;
    b2Body* fenceBody_ = nullptr;  // bodies and joints belong to the world
    b2Body* hubBody_ = nullptr;
    b2Body* discBody_ = nullptr;
    b2Body* touchedBody_ = nullptr;
    b2MouseJoint* dragJoint_ = nullptr;
    sprig::Sprite* stemSprite_ = nullptr;  // children of the layer
    sprig::Sprite* petalsSprite_ = nullptr;
    sprig::Sprite* centreSprite_ = nullptr;
    sprig::Sprite* faceSprite_ = nullptr;
    sprig::Sprite* lowerLeafSprite_ = nullptr;
    sprig::Sprite* upperLeafSprite_ = nullptr;
    sprig::Sprite* letterSprite_ = nullptr;
    int moveCount_ = 0;
    int designIndex_ = 0;
    bool petalsTouched_ = false;
    bool faceBusy_ = false;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Flower"; }

private:
    friend sprig::LayerAccess;
    Flower() = default;
    void initPhysics();
    void intializeCurrentScene();
    void placeFlower();
    void pinPetals(sprig::Vec2 centre, float petalsWidth);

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
    bool hitsFace(sprig::Vec2 location) const;
    bool shakeLeafAt(sprig::Vec2 location, sprig::Sprite* leaf);
    void changeFlowerImage();

    // timers
private:
    void flowerNormalExpression();
    void flowerTouchExpression();
    void flowerTapFinished();

    // teardown
private:
    ~Flower() override;
};

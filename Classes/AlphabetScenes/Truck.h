#pragma once
// T: a dump truck stands on a road at the bottom, the big letter at the left. The child drags
// the truck sideways along the road and its wheels turn. A short tap on the truck, its bed or a
// wheel tips the bed back on its hinge; ten coloured balls tumble out of the air onto the truck
// and roll away, and four seconds later the bed snaps back and the balls shrink and fade. A tap
// on the letter speaks "T".
#include <box2d/box2d.h>

#include <memory>
#include <optional>

#include "alphabetScene.h"

class Truck : public sprig::CreatableLayer<Truck, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;                 // points per metre
    static constexpr int kBallCount = 10;
    static constexpr int kMaxTapMoves = 4;              // a release counts as a tap up to this move count
    static constexpr float kBallsAfter = 0.6f;          // seconds from the tip
    static constexpr float kBedBackAfter = 4.0f;        // seconds from the tip
    static constexpr float kBallsClearedAfter = 0.2f;   // seconds from the bed's return
    static constexpr float kIdleMotorSpeed = 10;        // rad/s, while the truck coasts
    static constexpr float kDraggedMotorSpeed = 60;     // rad/s, while a finger moves it

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getRoadBody() const { return roadBody_; }
    b2Body* getTruckBody() const { return truckBody_; }
    b2Body* getBedBody() const { return bedBody_; }
    b2Body* getWheelBody(int i) const { return wheelBodies_[i]; }
    b2WheelJoint* getWheelJoint(int i) const { return wheelJoints_[i]; }
    b2MouseJoint* getDragJoint() const { return dragJoint_; }
    b2WeldJoint* getWeldJoint() const { return weldJoint_; }
    b2RevoluteJoint* getHingeJoint() const { return hingeJoint_; }
    b2Body* getBallBody(int i) const { return balls_[i].body; }
    sprig::Sprite* getBallSprite(int i) const { return balls_[i].sprite; }
    sprig::Sprite* getTruckSprite() const { return truckSprite_; }
    sprig::Sprite* getBedSprite() const { return bedSprite_; }
    sprig::Sprite* getWheelSprite(int i) const { return wheelSprites_[i]; }
    sprig::Sprite* getLetter() const { return letter_; }
    sprig::Vec2 getBallSpawnPoint() const { return ballSpawnPoint_; }
    bool isTipping() const { return tipping_; }

private:
    struct Ball {
        b2Body* body = nullptr;          // belongs to the world; null once cleared
        sprig::Sprite* sprite = nullptr;  // child of the layer until it has faded
    };

    std::unique_ptr<b2World> world_;
    // Bodies and joints belong to the world.
    b2Body* fenceBody_ = nullptr;
    b2Body* wheelBodies_[2] = {nullptr, nullptr};
    b2Body* truckBody_ = nullptr;
    b2Body* roadBody_ = nullptr;  // the drag joint's ground
    b2Body* bedBody_ = nullptr;
    b2MouseJoint* dragJoint_ = nullptr;  // while a finger holds the truck
    b2PrismaticJoint* slide_ = nullptr;  // along the road; braked while no finger holds the truck
    b2WheelJoint* wheelJoints_[2] = {nullptr, nullptr};
    // The bed sits welded on the truck; the kept definition welds it back after a tip, which
    // pulls it into its set-up pose.
    b2WeldJointDef weldDef_;
    b2WeldJoint* weldJoint_ = nullptr;  // null while the bed is tipped
    b2RevoluteJointDef hingeDef_;
    b2RevoluteJoint* hingeJoint_ = nullptr;  // only while the bed is tipped
    Ball balls_[kBallCount];
    sprig::Size windowSize_;
    // Children of the layer.
    sprig::Sprite* letter_ = nullptr;
    sprig::Sprite* truckSprite_ = nullptr;
    sprig::Sprite* bedSprite_ = nullptr;
    sprig::Sprite* wheelSprites_[2] = {nullptr, nullptr};
    // Where the last touch that counted began; a release is judged there. Empty before the
    // first touch and for a touch that began while the bed was up.
    std::optional<sprig::Vec2> touchBegan_;
    bool tipping_ = false;
    bool moved_ = false;  // a finger has moved the truck since the last release
    // Set to 1 by a touch that begins on the truck, bed or a wheel and raised by each move of a
    // drag. It starts at 0, so a first tap on a wheel's picture outside its circle counts too.
    int moveCounter_ = 0;
    sprig::Vec2 ballSpawnPoint_;  // points, above the back of the truck

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Truck"; }

private:
    friend sprig::LayerAccess;
    Truck() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void createWheels(sprig::Vec2 bottom);
    void createBed(sprig::Vec2 bottom, float truckHeight);

    // frame
public:
    void update(float dt) override;

private:
    void setMotorSpeeds(float speed);
    void turnWheelsWithTruck(float speed);

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    bool isOnTruckFixture(b2Vec2 point) const;
    bool isOnTruckPicture(sprig::Vec2 location) const;
    void tipBed();

    // timers: balls, the bed's return and the clearing follow the tip; the letter's name goes
    // through the guard of alphabetScene
private:
    void addNewSpriteWithCoords(float elapsed);
    void create_joint(float elapsed);
    void deleteSprite(float elapsed);

    // teardown
private:
    ~Truck() override;
};

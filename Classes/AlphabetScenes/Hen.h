#pragma once
// H: a hen in the middle of the screen, running left or right as the device tilts and turning
// to face the way she runs. A finger slides her sideways at her own height; letting go of her
// plays a ruffle with a cluck, and halfway through she lays an egg behind her. Eggs fall, roll,
// can be dragged and knock when they strike an edge; a fourth egg fades the oldest one out. A tap
// on the letter speaks "H".
#include <box2d/box2d.h>

#include <array>
#include <memory>

#include "Physics/MyContactListener.h"
#include "alphabetScene.h"

class Hen : public sprig::CreatableLayer<Hen, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;  // points per metre
    static constexpr int kEggsKept = 3;  // a fourth egg stays for one frame only

    // state
public:
    struct EggEntry {
        b2Body* body = nullptr;  // belongs to the world
        b2Fixture* fixture = nullptr;
        sprig::Sprite* sprite = nullptr;  // child of the layer
    };
    b2World* getWorld() const { return world_.get(); }
    b2Body* getHenBody() const { return henBody_; }
    sprig::Sprite* getHenSprite() const { return henSprite_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    const EggEntry& getEgg(int entry) const { return eggs_[entry]; }
    int getEggCount() const { return eggCount_; }
    bool isEggReady() const { return eggReady_; }
    bool isTapAnimating() const { return tapAnimating_; }
    bool isFacingRight() const { return facingRight_; }
    bool isHoldingEgg() const { return eggDragJoint_ != nullptr; }
    bool isHoldingHen() const { return henDragJoint_ != nullptr; }

private:
    struct EggWatch {
        b2Vec2 position{0, 0};  // metres, after the last step
        b2Vec2 velocity{0, 0};  // metres per second, after the last step
        bool knocked = false;   // from a knock until the egg is awake in the inner area
    };

    std::unique_ptr<b2World> world_;
    sprig::Sprite* henSprite_ = nullptr;  // children of the layer
    bool flipped_ = false;
    bool henGrabbed_ = false;
    bool eggGrabbed_ = false;
    bool overflow_ = false;
    int eggCount_ = 0;  // the entry the next egg goes to
    bool eggReady_ = false;
    bool tapAnimating_ = false;
    b2Body* fenceBody_ = nullptr;  // bodies, fixtures and joints belong to the world
    b2Body* henBody_ = nullptr;
    b2Fixture* henFixture_ = nullptr;
    b2Body* grabbedBody_ = nullptr;
    std::array<EggEntry, kEggsKept + 1> eggs_{};
    b2MouseJoint* eggDragJoint_ = nullptr;
    b2MouseJoint* henDragJoint_ = nullptr;
    bool facingRight_ = false;
    bool facingLeft_ = true;  // the hen's own picture faces left
    sprig::Sprite* letterSprite_ = nullptr;
    std::unique_ptr<MyContactListener> contactListener_;
    std::array<EggWatch, kEggsKept> watches_{};

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Hen"; }

private:
    friend sprig::LayerAccess;
    Hen() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void createHenBody();
    void startIdleLoop();
    void addNewSpriteWithCoords(sprig::Vec2 point, bool layEgg);

    // frame
public:
    void update(float dt) override;
    void didAccelerate(const sprig::Acceleration& reading) override;

private:
    void syncSprites();
    void dropOldestEgg();
    void listenToEgg(int entry);
    bool isOnFence(const MyContact& contact, const b2Body* egg) const;
    static bool isInInnerArea(b2Vec2 position);

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    void startTapAnimation();

    // timers
private:
    void flippingMethod(float elapsed);
    void afterFallAnimation2();
    void afterFallAnimation();

    // teardown
private:
    ~Hen() override;
};

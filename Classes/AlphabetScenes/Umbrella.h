#pragma once
// U: an umbrella with a face stands in the rain left of the letter U. A finger pushes its canopy
// about the hinge on the shaft, within limits, and a touch that lands on the canopy changes it to
// one of three colours with a pop. Its eyes look about and blink; a tap on the eyes or the handle
// makes it wink with a giggle. A tap on the letter speaks "U".
// The world has no gravity, so the canopy stays where the finger leaves it.
#include <box2d/box2d.h>

#include <array>
#include <memory>

#include "Physics/Box2DDebugDraw.h"
#include "alphabetScene.h"
#include "engine/scene/ParticleRain.h"

class Umbrella : public sprig::CreatableLayer<Umbrella, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 100;            // points per metre
    static constexpr float kStep = 0.1f;            // seconds of world time per frame, whatever the frame's
    static constexpr float kLowerAngle = -0.6f;     // radians the canopy may turn on its hinge
    static constexpr float kUpperAngle = 0.4f;
    static constexpr float kFrameDelay = 0.2f;      // seconds per frame of the blink and the wink
    static constexpr float kWinkLasts = 1.5f;       // seconds from a wink's start to the blinking again
    static constexpr float kRainLife = 3.0f;        // seconds a drop lives
    static constexpr int kRainEmitters = 3;
    static constexpr uint32 kDebugFlags = b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_pairBit |
                                          b2Draw::e_centerOfMassBit;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getHandleBody() const { return handleBody_; }
    b2Body* getCanopyBody() const { return canopyBody_; }
    b2Body* getFaceBody() const { return faceBody_; }
    b2Fixture* getCanopyFixture() const { return canopyFixture_; }
    b2RevoluteJoint* getHinge() const { return hinge_; }
    b2Body* getTouchedBody() const { return touchedBody_; }
    b2MouseJoint* getDragJoint() const { return dragJoint_; }
    const Box2DDebugDraw* getDebugDraw() const { return debugDraw_.get(); }
    sprig::Sprite* getBackground() const { return background_; }
    sprig::Sprite* getHandleSprite() const { return handle_; }
    sprig::Sprite* getCanopySprite() const { return canopy_; }
    sprig::Sprite* getFaceSprite() const { return face_; }
    sprig::Sprite* getEyesSprite() const { return eyes_; }
    sprig::Sprite* getWinkSprite() const { return wink_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    sprig::ParticleRain* getRain(int emitter) const { return rain_[emitter - 1]; }
    bool isWinking() const { return winking_; }

private:
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Box2DDebugDraw> debugDraw_;
    sprig::Size windowSize_;
    b2Body* fenceBody_ = nullptr;  // bodies, fixtures and joints belong to the world
    b2Body* touchedBody_ = nullptr;
    b2Body* handleBody_ = nullptr;
    b2Body* canopyBody_ = nullptr;
    b2Body* faceBody_ = nullptr;
    b2Fixture* handleFixture_ = nullptr;
    b2Fixture* canopyFixture_ = nullptr;
    b2Fixture* faceFixture_ = nullptr;
    b2RevoluteJoint* hinge_ = nullptr;
    b2MouseJoint* dragJoint_ = nullptr;
    sprig::Sprite* background_ = nullptr;  // children of the layer
    sprig::Sprite* handle_ = nullptr;
    sprig::Sprite* canopy_ = nullptr;
    sprig::Sprite* face_ = nullptr;
    sprig::Sprite* eyes_ = nullptr;
    sprig::Sprite* wink_ = nullptr;
    sprig::Sprite* letterSprite_ = nullptr;
    bool winking_ = false;
    std::array<sprig::ParticleRain*, kRainEmitters> rain_{};  // retained; children of the background

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Umbrella"; }

private:
    friend sprig::LayerAccess;
    Umbrella() = default;
    void initPhysics();
    void intializeCurrentScene();
    void placeUmbrella();
    void createBodies();
    b2Body* createBody(b2BodyType type, sprig::Sprite* sprite, const b2Shape& shape, float density,
                       b2Fixture** fixture);
    void hingeCanopy();

    // frame
public:
    void update(float dt) override;
    void draw(sprig::Renderer& renderer, const sprig::AffineTransform& nodeToWorld) override;

private:
    void keepCanopyWithinLimits();

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

    // timers
public:
    void addRainDrops(float elapsed);
    void changeUmbrellaColor(float elapsed);
    void blinkOnce(float elapsed);
    void continuousBlink(float elapsed);

    // teardown
public:
    void onExit() override;

private:
    ~Umbrella() override;
};

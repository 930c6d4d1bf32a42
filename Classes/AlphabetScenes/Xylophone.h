#pragma once
// X: eight xylophone bars stand in a rising row, tilted 8 degrees, beside the letter X. A finger
// that comes down on a bar plays its note and dims it while it stays down; sliding across the
// bars plays each bar it enters (once, until another bar has sounded) and dims the one last
// entered. Lifting the finger lights all bars again; a tap on the letter speaks "X".
// The bars are bodies of a world that is never stepped: their fixtures are the exact hit areas of
// the tilted pictures, and a mouse joint on the struck bar marks that a stroke is under way.
#include <box2d/box2d.h>

#include <array>
#include <memory>

#include "Physics/Box2DDebugDraw.h"
#include "alphabetScene.h"

class Xylophone : public sprig::CreatableLayer<Xylophone, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;  // points per metre
    static constexpr int kBarCount = 8;
    static constexpr float kBarTilt = -8;  // degrees of sprite rotation: 8 counter-clockwise
    static constexpr unsigned char kStruckOpacity = 120;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    // Bars are numbered 1 (the lowest note, at the left) to 8.
    sprig::Sprite* getBarSprite(int bar) const { return bars_[bar - 1].sprite; }
    b2Body* getBarBody(int bar) const { return bars_[bar - 1].body; }
    b2Fixture* getBarFixture(int bar) const { return bars_[bar - 1].fixture; }
    bool isGlideArmed(int bar) const { return bars_[bar - 1].glideArmed; }
    b2MouseJoint* getStrokeJoint() const { return strokeJoint_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }

private:
    struct Bar {
        sprig::Sprite* sprite = nullptr;  // a child of the layer
        b2Body* body = nullptr;           // the world's
        b2Fixture* fixture = nullptr;
        bool glideArmed = true;  // sounds on the next slide into it
    };

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Box2DDebugDraw> debugDraw_;
    sprig::Size windowSize_;
    b2Body* fenceBody_ = nullptr;
    std::array<Bar, kBarCount> bars_{};
    b2MouseJoint* strokeJoint_ = nullptr;  // the world's; only while a stroke is held
    sprig::Sprite* letterSprite_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Xylophone"; }

private:
    friend sprig::LayerAccess;
    Xylophone() = default;
    void intializeCurrentScene();
    void initPhysics();
    void createObject();
    void createBar(int bar, sprig::Vec2 at);

    // frame
public:
    void draw(sprig::Renderer& renderer, const sprig::AffineTransform& nodeToWorld) override;

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    void strike(int bar, b2Vec2 target);
    void sound(int bar);
    void destroyStrokeJoint();

    // timers: none of its own; the letter's name is spoken through alphabetScene's guard

    // teardown
public:
    void onExit() override;

private:
    ~Xylophone() override;
};

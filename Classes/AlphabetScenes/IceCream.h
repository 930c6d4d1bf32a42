#pragma once
// I: an ice cream in its cone right of the middle. Every touch that lands on it takes a bite
// where the finger went down, at a random angle and size, with a crunch; the bites add up until
// the button at the top left brings back a whole ice cream. A tap on the letter speaks "I".
// No physics: the bites are cut by stencils, the ice cream drawn inside an inverted clipper
// whose stencil is the growing set of bites, itself inside a clipper to the ice cream's box.
#include "alphabetScene.h"
#include "engine/scene/ClippingNode.h"

class IceCream : public sprig::CreatableLayer<IceCream, alphabetScene> {
    // constants
public:
    static constexpr float kBiteAlphaThreshold = 0.05f;  // fainter bite pixels cut nothing
    static constexpr float kBiteScaleFrom = 0.9f;
    static constexpr float kBiteScaleSpread = 0.2f;
    static constexpr float kFirstLetterSoundDelay = 0.25f;

    // state
public:
    sprig::Sprite* getLetter() const { return letter_; }
    sprig::Sprite* getButton() const { return button_; }
    sprig::Sprite* getIceCream() const { return iceCream_; }
    sprig::Sprite* getCone() const { return cone_; }
    sprig::ClippingNode* getOuterClipper() const { return outerClipper_.get(); }
    sprig::ClippingNode* getInnerClipper() const { return innerClipper_; }
    sprig::Node* getBites() const { return bites_.get(); }
    sprig::Sprite* getLastBite() const { return lastBite_; }

private:
    // The ice cream assembly, rebuilt whole by the button; the scene holds the two of its nodes
    // it reaches for later. The bite container is the inner clipper's stencil, not a child.
    sprig::RefPtr<sprig::Node> bites_;
    sprig::RefPtr<sprig::ClippingNode> outerClipper_;
    sprig::Sprite* lastBite_ = nullptr;
    sprig::Sprite* iceCream_ = nullptr;  // the outer clipper's stencil and the inner clipper's child
    sprig::ClippingNode* innerClipper_ = nullptr;
    // Children of the layer.
    sprig::Sprite* button_ = nullptr;
    sprig::Sprite* letter_ = nullptr;
    sprig::Sprite* cone_ = nullptr;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "IceCream"; }

private:
    friend sprig::LayerAccess;
    IceCream() = default;
    void intializeCurrentScene();
    void initPhysics();
    void buildIceCream();

    // frame: none; nothing moves

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override {}
    void endTouchAtPosition(sprig::Vec2 location) override;

private:
    // `at` is in the outer clipper's space.
    void pokeHoleAtPoint(sprig::Vec2 at);

    // timers: the letter-sound guard only, in the base

    // teardown: the base's; nothing of its own to let go
};

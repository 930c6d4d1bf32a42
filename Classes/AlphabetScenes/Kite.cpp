/*
 * Builds the letter's scene on entry and then runs it from frame updates, timers, touches and
 * looping actions. The physics world owns the bodies and joints, while the sprites show them: each
 * update steps the world, copies body positions to the sprites and then redraws the rope. The
 * rocking, the blinking, the tail and the clouds are sprite actions outside the physics. Building
 * has a fixed order: the world before its bodies, the sheets before the sprites cut from them, and
 * the anchor, the kite and the rope's batch node before the rope.
 */
#include "Kite.h"

#include <string>
#include <vector>

#include "GameManager.h"
#include "LetterPlacement.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/RotateActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = true;

constexpr physics::Material kKiteMaterial{1.0f, 0.3f, 0.5f};
const b2Vec2 kPushForce{15, 5};       // newtons, for one step
const b2Vec2 kPushPoint{-0.5f, 0};    // metres, in the kite's own frame

constexpr float kRockAngle = 20;      // degrees each way
constexpr float kRockHalfSwing = 2;   // seconds
constexpr float kFrameDelay = 0.2f;
constexpr int kEyeFrames = 5, kEyeRestRepeats = 7;
constexpr int kTailFrames = 5;
constexpr std::size_t kRopeCapacity = 100;

constexpr float kCloud1Below = 100, kCloud2Above = 50;  // from the visible centre
constexpr float kCloud1Crossing = 20, kCloud1Rest = 5;   // seconds
constexpr float kCloud2Wait = 5, kCloud2Crossing = 25, kCloud2Rest = 7;

constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/kitebg.png";
const char* const kLetterImage = "letters/alphabets/character_K.png";
const char* const kCloud1Image = "letters/kitescene/cloud1.png";
const char* const kCloud2Image = "letters/kitescene/cloud2.png";
const char* const kRopeImage = "letters/kitescene/kiterope.png";
const char* const kKiteSheet = "letters/kitescene/kite_animation.plist";
const char* const kEyesSheet = "letters/kitescene/kite_eyes.plist";
const char* const kTune = "k_bg";
const char* const kKiteSound = "k_kite_flying";
const char* const kLetterName = "letter_k";

// A frame animation of sheet frames, looped for ever.
RepeatForever* loopedFrames(const std::vector<std::string>& names) {
    return RepeatForever::create(Animate::create(Animation::createWithFrameNames(names, kFrameDelay)));
}

// Numbering starts at 1: "e" with a count of 5 gives e1.png to e5.png.
std::vector<std::string> numberedFrames(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i) + ".png");
    return names;
}

// Both the first placing and each later lap use this point. The clouds are anchored at their lower
// left corner, so at the right edge they are just out of view. A tag other than kCloud1Tag gets
// the second cloud's height.
Vec2 cloudStart(int tag) {
    const float offset = tag == Kite::kCloud1Tag ? -kCloud1Below : kCloud2Above;
    return {VisibleRect::right().x, VisibleRect::center().y + offset};
}
}  // namespace

// build
void Kite::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Kite::initPhysics() {
    // The window, not the visible rectangle: a ground and two walls half a window outside each
    // side, and no ceiling, so the string alone holds the kite.
    const Size window = Director::getInstance().getWinSize();
    // A window 960 points wide gives walls at -480 and 1440.
    const float left = -(window.width * 0.5f), right = window.width + window.width * 0.5f;
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    // This body is also what the drag joint holds on to while a finger pulls the kite.
    fenceBody_ = physics::createFence(*world_,
                                      {{{left, 0}, {right, 0}},
                                       {{left, window.height}, {left, 0}},
                                       {{right, window.height}, {right, 0}}},
                                      kRatio);
}

void Kite::intializeCurrentScene() {
    setTouchEnabled(true);
    const Size visible = Director::getInstance().getVisibleSize();
    initPhysics();

    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    // The world was just replaced and joints belong to their world, so the holder is emptied here
    // without a release.
    dragJoint_ = {};
    kiteSoundPlaying_ = false;

    Sprite* background = Sprite::create(kBackground);
    // Pinned by its top right corner, a picture larger than the view is cut at the left and the
    // bottom.
    background->setAnchorPoint({1, 1});
    background->setPosition(VisibleRect::rightTop());
    addChild(background, 0);

    cloudAnimation();

    // The string is tied a quarter of the visible height below the bottom edge, in the middle.
    b2BodyDef anchorDef;
    // A visible size of 960 by 640 gives (4.8, -1.6) metres. The definition keeps Box2D's default
    // static type, so the kite's pull cannot move the anchor.
    anchorDef.position = {visible.width * 0.5f / kRatio, -(visible.height * 0.25f) / kRatio};
    anchorBody_ = world_->CreateBody(&anchorDef);

    SpriteFrameCache& frames = Director::getInstance().getSpriteFrameCache();
    // Purging comes before loading, as frames just loaded have no sprite using them yet.
    frames.removeUnusedSpriteFrames();
    frames.addSpriteFramesWithFile(kKiteSheet);
    frames.addSpriteFramesWithFile(kEyesSheet);

    addChild(SpriteBatchNode::create(kRopeImage, kRopeCapacity), 0, kRopeBatchTag);

    letterSprite_ = Sprite::create(kLetterImage);
    const Size letter = letterSprite_->getContentSize();
    letterSprite_->setPosition(
        {VisibleRect::rightBottom().x - letter.width * 0.5f, VisibleRect::rightBottom().y + letter.height * 3 * 0.25f});
    addChild(letterSprite_, 0);
    // Has to follow addChild: it finds the buttons through the letter's parent and does nothing
    // without one.
    keepLetterInView(*letterSprite_);

    createKite(visible);
    // Reads kiteBody_, which createKite has just set.
    rope_ = createRope(anchorBody_, kiteBody_);

    // The turns are -20, +20, +20 and -20 degrees, two seconds each. They add up to zero, so the
    // kite does not creep round from one eight-second loop to the next.
    RotateBy* rockLeft = RotateBy::create(kRockHalfSwing, -kRockAngle);
    RotateBy* rockRight = RotateBy::create(kRockHalfSwing, kRockAngle);
    kiteSprite_->runAction(
        RepeatForever::create(Sequence::create(rockLeft, rockLeft->reverse(), rockRight, rockRight->reverse())));

    schedule(&Kite::applyImpulseToKiteBody, kPushEvery);
    scheduleUpdate();
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

void Kite::createKite(Size visible) {
    kiteSprite_ = Sprite::createWithSpriteFrameName("kite.png");
    kiteSprite_->setPosition({visible.width * 0.5f, visible.height * 3 * 0.25f});
    addChild(kiteSprite_, 0);
    const Size kite = kiteSprite_->getContentSize();

    Sprite* eyes = Sprite::createWithSpriteFrameName("e1.png");
    // Positions here are in the kite's own space, as the eyes are its child. 5.9 makes the sum a
    // double, which braces would refuse to narrow without the cast.
    eyes->setPosition({static_cast<float>(kite.width * 5.9 / 20 - 0.2), kite.height * 15 / 20});
    kiteSprite_->addChild(eyes);
    // A quick look round and a blink, then the fifth look held for seven frames more.
    std::vector<std::string> eyeFrames = numberedFrames("e", kEyeFrames);
    eyeFrames.insert(eyeFrames.end(), kEyeRestRepeats, eyeFrames.back());
    // Twelve frames of 0.2 s make a 2.4 s loop, with the fifth look shown for 1.6 s of it.
    eyes->runAction(loopedFrames(eyeFrames));

    Sprite* tail = Sprite::createWithSpriteFrameName("kite_tail1.png");
    tail->setAnchorPoint({0, 1});
    tail->setPosition({kite.width * 16 / 20, kite.height * 3 / 20});
    kiteSprite_->addChild(tail);
    tail->runAction(loopedFrames(numberedFrames("kite_tail", kTailFrames)));

    // Half sizes, in metres: a picture 200 points wide gives 1. The tail and eyes add nothing to
    // the box.
    const b2PolygonShape box = physics::boxShape(kite.width * 0.5f / kRatio, kite.height * 0.5f / kRatio);
    kiteBody_ = physics::makeBody(*world_, kiteSprite_, b2_dynamicBody, box, kKiteMaterial, kRatio);
    // Gravity of -10 times -0.2 is an upward pull of 2 m/s², which keeps drawing the string tight.
    kiteBody_->SetGravityScale(kGravityScale);
}

// The joint holds the string's length: slack allowed, never longer than at the start, so the
// kite swings on a circle round the anchor. The rope only draws it.
std::unique_ptr<VRope> Kite::createRope(b2Body* bodyA, b2Body* bodyB) {
    // The anchor is a quarter of the visible height below the edge and the kite three quarters
    // above it, on the same vertical, so the string is one visible height long: 6.4 metres for 640
    // points.
    const float length = (bodyB->GetPosition() - bodyA->GetPosition()).Length();
    const b2DistanceJointDef def = physics::ropeJointDef(bodyA, bodyB, length);
    b2Joint* joint = world_->CreateJoint(&def);
    // The cast is unchecked: the node under kRopeBatchTag must already be there and be the batch.
    return std::make_unique<VRope>(joint, static_cast<SpriteBatchNode*>(getChildByTag(kRopeBatchTag)));
}

void Kite::cloudAnimation() {
    // The targets are fixed now: a cloud leaves until its right edge is at the left edge.
    Sprite* cloud1 = Sprite::create(kCloud1Image);
    cloud1->setAnchorPoint({0, 0});
    cloud1->setPosition(cloudStart(kCloud1Tag));
    addChild(cloud1, 0, kCloud1Tag);
    const Vec2 gone1{VisibleRect::left().x - cloud1->getContentSize().width, cloud1->getPosition().y};
    // The callback puts the cloud back on the right before the loop repeats; otherwise the next
    // MoveTo would start at its own target and the cloud would stay away.
    cloud1->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(kCloud1Crossing, gone1), DelayTime::create(kCloud1Rest),
                         CallFuncN::create([this](Node* cloud) { cloudIntialPosition(cloud); }))));

    Sprite* cloud2 = Sprite::create(kCloud2Image);
    cloud2->setAnchorPoint({0, 0});
    cloud2->setPosition(cloudStart(kCloud2Tag));
    addChild(cloud2, 0, kCloud2Tag);
    const Vec2 gone2{VisibleRect::left().x - cloud2->getContentSize().width, cloud2->getPosition().y};
    // Both waits are inside the loop, so this cloud is out of view for 7 + 5 = 12 s between
    // crossings, and a lap takes 37 s against 25 s for the first cloud.
    cloud2->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kCloud2Wait), MoveTo::create(kCloud2Crossing, gone2),
                         DelayTime::create(kCloud2Rest),
                         CallFuncN::create([this](Node* cloud) { cloudIntialPosition(cloud); }))));
}

void Kite::cloudIntialPosition(Node* cloud) {
    if (cloud->getTag() == kCloud1Tag || cloud->getTag() == kCloud2Tag) cloud->setPosition(cloudStart(cloud->getTag()));
}

// frame
void Kite::update(float dt) {
    physics::stepWorld(*world_, dt);
    // The rocking action turns the kite; its body's angle is not shown.
    physics::syncSprites(*world_, kRatio, false);
    // Runs after the step, so that the string is drawn to where the kite is in this frame.
    rope_->update(dt);
    rope_->updateSprites();
}

// touches
void Kite::beganTouchAtPosition(Vec2 location) {
    dragJoint_.grab(*world_, fenceBody_, physics::toMetres(location, kRatio));
}

void Kite::moveObjectAtPosition(Vec2 location) { dragJoint_.moveTo(physics::toMetres(location, kRatio)); }

void Kite::endTouchAtPosition(Vec2 location) {
    // Let go first, wherever the finger was lifted.
    releaseGrab();
    // Tested on lifting, with no check of how far the finger moved, so a drag that ends on the
    // kite sounds too.
    if (hitsImageRect(kiteSprite_, location) && !kiteSoundPlaying_) {
        kiteSoundPlaying_ = true;
        playSoundEffect(kKiteSound);
        schedule(&Kite::changeKiteSoundPlaying, kKiteSoundFor);
    }
    // Not an else branch: where the kite hangs over the letter, one tap can reach both.
    tapLetter(location, letterSprite_);
}

void Kite::releaseGrab() { dragJoint_.release(*world_); }

// timers
void Kite::applyImpulseToKiteBody(float) {
    // GetWorldPoint turns the push point with the body. With the body unturned, the torque about
    // its origin is -0.5 * 5 = -2.5 newton metres, so the push also spins it clockwise. The last
    // argument wakes the body, which this world allows to fall asleep.
    kiteBody_->ApplyForce(kPushForce, kiteBody_->GetWorldPoint(kPushPoint), true);
}

void Kite::changeKiteSoundPlaying(float) {
    // Makes the repeating timer fire once. Left running from a tap at 0 s, it would fire again at
    // 4 s and end the pause of a tap at 3 s after one second.
    unschedule(&Kite::changeKiteSoundPlaying);
    kiteSoundPlaying_ = false;
}

// teardown
Kite::~Kite() {
    // The rope was built on a joint that is destroyed with the world, so it goes first.
    rope_.reset();
    world_.reset();
}

#include "Rocket.h"

#include <stdlib.h>

#include <string>

#include "DriftingPictures.h"
#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/RotateActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
const char* const Rocket::kTargetNames[kTargetCount] = {
    "letters/rocketscene/p4", "letters/rocketscene/p5", "letters/rocketscene/p6",  "letters/rocketscene/p7",
    "letters/rocketscene/p8", "letters/rocketscene/p9", "letters/rocketscene/p10", "letters/rocketscene/p11",
};

namespace {
const b2Vec2 kNoGravity{0, 0};
constexpr bool kAllowSleeping = true;

constexpr physics::Material kRocketMaterial{1.0f, 0.1f};
// The touch box: the rocket's width, 1.45 of its height, centred on the anchor: from well under
// the nozzle, where the flame burns, to just above the nose.
constexpr float kBoxHalfHeightFactor = 1.45f * 0.5f;
const Vec2 kRocketAnchor{0.5f, 0.3f};
// The flame hangs from the rocket's lower left corner, centred under a rocket 2.5 flames wide.
const Vec2 kFlameAnchor{-0.75f, 0.915f};
constexpr float kFlickerFor = 0.7f;
constexpr float kFlickerHeight = 0.6f;
// Dragged down, the rocket keeps all but the last sliver of its flame's tip on the screen.
constexpr float kFlameInClamp = 0.95f;

constexpr float kTargetWobbleFor = 2.0f;
constexpr int kTargetZ = 1;
constexpr int kLetterZ = 2;
constexpr int kRocketZ = 3;

constexpr float kFirstLetterSoundDelay = 0.25f;

const char* const kLetterImage = "letters/alphabets/character_R.png";
const char* const kRocketImage = "letters/rocketscene/r1.png";
const char* const kFlameImage = "letters/rocketscene/flame.png";
const char* const kTune = "r_bg";
const char* const kRoarSound = "r_rocket_ontap";
const char* const kLetterName = "letter_r";

float truncated(float value) { return static_cast<float>(static_cast<int>(value)); }
}  // namespace

// build
void Rocket::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Rocket::intializeCurrentScene() {
    roaring_ = false;
    setAccelerometerEnabled(true);
    dragging_ = 0;
    addBackgroundNode();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    setTouchEnabled(true);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
    scheduleUpdate();
}

void Rocket::addBackgroundNode() {
    background_.build(*this, scrolling::kRocket);
    schedule(&Rocket::updateBackground, 0);
}

void Rocket::initPhysics() {
    world_ = physics::createWorld(kNoGravity, kAllowSleeping);
    fenceBody_ = physics::createFence(*world_, physics::fullFence(), kRatio);
    targets_.clear();
    createObject();
}

void Rocket::createObject() {
    addTarget(0);
    schedule(&Rocket::addTarget, kTargetEvery);

    letter_ = Sprite::create(kLetterImage);
    letter_->setPosition({VisibleRect::right().x - letter_->getContentSize().width / 1.3f, VisibleRect::right().y});
    addChild(letter_, kLetterZ);

    flame_ = Sprite::create(kFlameImage);
    flame_->setAnchorPoint(kFlameAnchor);
    flame_->setPosition({0, 0});

    rocket_ = Sprite::create(kRocketImage);
    const Size rocket = rocket_->getContentSize();
    rocket_->setAnchorPoint(kRocketAnchor);
    rocket_->setPosition({VisibleRect::bottom().x,
                          VisibleRect::bottom().y + rocket.height * 0.5f + flame_->getContentSize().height});
    addChild(rocket_, kRocketZ);
    rocket_->addChild(flame_);

    const b2PolygonShape box =
        physics::boxShape(rocket.width * 0.5f / kRatio, rocket.height * kBoxHalfHeightFactor / kRatio);
    rocketBody_ = physics::makeBody(*world_, rocket_, b2_dynamicBody, box, kRocketMaterial, kRatio);
    rocketFixture_ = rocketBody_->GetFixtureList();

    ScaleBy* flicker = ScaleBy::create(kFlickerFor, 1.0f, kFlickerHeight);
    flame_->runAction(RepeatForever::create(Sequence::create(flicker, flicker->reverse())));
}

// frame
void Rocket::update(float dt) {
    physics::stepWorld(*world_, dt);
    // Whole points, so the rocket does not shimmer between pixels; its tilt comes from its actions.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        Sprite* sprite = physics::spriteOf(body);
        if (!sprite) continue;
        const b2Vec2 at = body->GetPosition();
        sprite->setPosition({truncated(at.x * kRatio), truncated(at.y * kRatio)});
    }
}

void Rocket::updateBackground(float dt) { background_.scroll(dt); }

// Each reading replaces the speed and starts its own tip and righting; the earlier ones run on
// until they end, so a steady tilt holds the rocket tipped.
void Rocket::didAccelerate(const Acceleration& reading) {
    rocketBody_->SetLinearVelocity(
        {static_cast<float>(reading.x * kTiltSpeed), static_cast<float>(reading.y * kTiltSpeed)});
    rocketBody_->SetFixedRotation(true);
    const bool goingRight = static_cast<int>(rocketBody_->GetLinearVelocity().x) >= 1;
    rocket_->runAction(Sequence::create(RotateTo::create(kTipFor, goingRight ? kTipAngle : -kTipAngle),
                                        RotateTo::create(kTipFor, 0)));
}

// touches
void Rocket::beganTouchAtPosition(Vec2 location) {
    if (!isOnRocket(location)) return;
    dragging_ = 1;
    setAccelerometerEnabled(false);
}

bool Rocket::isOnRocket(Vec2 location) const {
    return rocketFixture_->GetShape()->TestPoint(rocketBody_->GetTransform(), physics::toMetres(location, kRatio)) ||
           rocket_->getBoundingBox().containsPoint(location);
}

void Rocket::moveObjectAtPosition(Vec2 location) {
    if (dragging_ != 1) return;
    setAccelerometerEnabled(false);
    // The finger may go anywhere; the rocket, with nearly all its flame, stays inside the visible edges.
    const Size size{rocket_->getContentSize().width,
                    rocket_->getContentSize().height + flame_->getContentSize().height * kFlameInClamp};
    const Vec2 p = VisibleRect::clampInside(location, size);
    rocketBody_->SetTransform(physics::toMetres(p, kRatio), rocketBody_->GetAngle());
}

// The letter speaks first, so a lift over both the letter and the rocket says "R" before the roar.
void Rocket::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    tapLetter(location, letter_);
    if (rocket_->getBoundingBox().containsPoint(location) && !roaring_) {
        roaring_ = true;
        playSoundEffect(kRoarSound);
        schedule(&Rocket::changeOnTapSound, kRoarFor);
    }
}

void Rocket::releaseGrab() {
    dragging_ = 0;
    setAccelerometerEnabled(true);
}

// timers and action ends
void Rocket::addTarget(float) {
    Sprite* target = Sprite::create(std::string(kTargetNames[lrand48() % kTargetCount]) + ".png");
    const Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Size size = target->getContentSize();
    const float x = drawnPlace(visible.width, size.width);
    const float fallFor = static_cast<float>(lrand48() % 2 + 2);

    target->setPosition({x + director.getVisibleOrigin().x, visible.height});
    addChild(target, kTargetZ);
    target->runAction(Sequence::create(MoveTo::create(fallFor, {x, -size.height * 0.5f}),
                                       CallFuncN::create([this](Node* node) { spriteMoveFinished(node); })));
    target->setTag(kTargetTag);
    targets_.emplace_back(target);
    target->runAction(RepeatForever::create(Sequence::create(
        EaseSineInOut::create(RotateBy::create(kTargetWobbleFor, -45)),
        EaseSineInOut::create(RotateBy::create(kTargetWobbleFor, 90)),
        EaseSineInOut::create(RotateBy::create(kTargetWobbleFor, 45)),
        EaseSineInOut::create(RotateBy::create(kTargetWobbleFor, -90)))));
}

void Rocket::spriteMoveFinished(Node* node) {
    removeChild(node, true);
    if (node->getTag() == kTargetTag) forgetPicture(targets_, node);
}

void Rocket::changeOnTapSound(float) {
    unschedule(&Rocket::changeOnTapSound);
    roaring_ = false;
}

// teardown
Rocket::~Rocket() {
    world_.reset();
    targets_.clear();
}

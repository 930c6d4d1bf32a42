#include "JellyFish.h"

#include <stdlib.h>

#include <string>

#include "DriftingPictures.h"
#include "FrameFiles.h"
#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/RotateActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kNoGravity{0, 0};
constexpr bool kAllowSleeping = true;

constexpr physics::Material kJellyMaterial{1.0f, 0.1f};
constexpr int kLetterZ = 2;
constexpr int kJellyZ = 3;
constexpr int kTargetZ = 1;

constexpr float kFirstLetterSoundDelay = 0.25f;
constexpr float kPulseFrameDelay = 0.1f;
constexpr float kSquashFor = 0.1f;  // seconds down, as long again back up
constexpr float kSquashWidth = 1.0f;
constexpr float kSquashHeight = 0.2f;
constexpr float kWobbleStepFor = 2.0f;
constexpr float kWobble[] = {-45, 90, 45, -90};  // degrees; back where it began every 8 s

const char* const kSheet = "letters/jellyfishscene/jellyfish_spritesheet.plist";
const char* const kJellyFrame = "jf1.png";
const char* const kPulseFrames = "jf%d.png";
const char* const kLetterImage = "letters/alphabets/character_J.png";
const char* const kTargetImages[] = {"letters/jellyfishscene/seahorse", "letters/jellyfishscene/starfish"};
const char* const kTune = "j_bg";
const char* const kSquish = "j_jellyfish_ontap";
const char* const kLetterName = "letter_j";

// Frames 1 to 10 and back again, for ever: one slow swim stroke after another.
RepeatForever* pulse() {
    Animation* animation =
        Animation::createWithFrameNames(numberedFiles(kPulseFrames, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), kPulseFrameDelay);
    animation->setRestoreOriginalFrame(true);
    Animate* forward = Animate::create(animation);
    return RepeatForever::create(Sequence::create(forward, forward->reverse()));
}

ActionInterval* wobbleStep(float degrees) { return EaseSineInOut::create(RotateBy::create(kWobbleStepFor, degrees)); }

RepeatForever* wobble() {
    return RepeatForever::create(
        Sequence::create(wobbleStep(kWobble[0]), wobbleStep(kWobble[1]), wobbleStep(kWobble[2]), wobbleStep(kWobble[3])));
}
}  // namespace

// build
void JellyFish::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void JellyFish::intializeCurrentScene() {
    setTouchEnabled(true);
    Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(kSheet);
    setAccelerometerEnabled(true);
    dragging_ = 0;
    squashBusy_ = false;
    addBackgroundNode();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
    scheduleUpdate();
}

void JellyFish::addBackgroundNode() {
    background_.build(*this, scrolling::kJellyFish);
    schedule(&JellyFish::updateBackground, 0);
}

void JellyFish::initPhysics() {
    world_ = physics::createWorld(kNoGravity, kAllowSleeping);
    fenceBody_ = physics::createFence(*world_, physics::fullFence(), kRatio);
    targets_.clear();
    createObject();
}

void JellyFish::createObject() {
    addTarget(0);
    schedule(&JellyFish::addTarget, kTargetEvery);

    letter_ = Sprite::create(kLetterImage);
    letter_->setPosition({VisibleRect::right().x - letter_->getContentSize().width, VisibleRect::right().y});
    addChild(letter_, kLetterZ);

    jelly_ = Sprite::createWithSpriteFrameName(kJellyFrame);
    const Size jelly = jelly_->getContentSize();
    jelly_->setPosition({VisibleRect::bottom().x, VisibleRect::bottom().y + jelly.height * 0.5f});
    addChild(jelly_, kJellyZ);
    jelly_->runAction(pulse());

    const b2PolygonShape box = physics::boxShape(jelly.width * 0.5f / kRatio, jelly.height * 0.5f / kRatio);
    jellyBody_ = physics::makeBody(*world_, jelly_, b2_dynamicBody, box, kJellyMaterial, kRatio);
    jellyFixture_ = jellyBody_->GetFixtureList();
}

// frame
void JellyFish::update(float dt) {
    physics::stepWorld(*world_, dt);
    // Whole points, and the sprite's tilt is its own: the body never turns.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        Sprite* sprite = physics::spriteOf(body);
        if (!sprite) continue;
        const b2Vec2 at = body->GetPosition();
        sprite->setPosition({static_cast<float>(static_cast<int>(at.x * kRatio)),
                             static_cast<float>(static_cast<int>(at.y * kRatio))});
    }
}

void JellyFish::updateBackground(float dt) { background_.scroll(dt); }

// Each reading replaces the speed and starts a tip towards the way it swims, then back upright;
// the newest tip wins while several run, so the jellyfish rights itself 4 s after the last one.
void JellyFish::didAccelerate(const Acceleration& reading) {
    jellyBody_->SetLinearVelocity(
        {static_cast<float>(reading.x * kTiltSpeed), static_cast<float>(reading.y * kTiltSpeed)});
    jellyBody_->SetFixedRotation(true);
    const bool swimsRight = static_cast<int>(jellyBody_->GetLinearVelocity().x) >= 1;
    jelly_->runAction(Sequence::create(RotateTo::create(kTipFor, swimsRight ? kTipRight : kTipLeft),
                                       RotateTo::create(kTipFor, 0)));
}

// touches
void JellyFish::beganTouchAtPosition(Vec2 location) {
    if (!isOnJelly(location)) return;
    dragging_ = 1;
    setAccelerometerEnabled(false);
}

bool JellyFish::isOnJelly(Vec2 location) const {
    return jellyFixture_->GetShape()->TestPoint(jellyBody_->GetTransform(), physics::toMetres(location, kRatio)) ||
           jelly_->getBoundingBox().containsPoint(location);
}

void JellyFish::moveObjectAtPosition(Vec2 location) {
    if (dragging_ != 1) return;
    setAccelerometerEnabled(false);
    // The finger may go anywhere; the jellyfish stays at least half its size inside the visible edges.
    const Size jelly = jelly_->getContentSize();
    const Vec2 p = VisibleRect::clampInside(location, jelly);
    jellyBody_->SetTransform(physics::toMetres(p, kRatio), jellyBody_->GetAngle());
}

// Any touch end gives the tilt back; one on the jellyfish squashes it, at most once in 0.5 s.
void JellyFish::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    if (!squashBusy_ && jelly_->getBoundingBox().containsPoint(location)) {
        squashBusy_ = true;
        ScaleBy* squash = ScaleBy::create(kSquashFor, kSquashWidth, kSquashHeight);
        jelly_->runAction(Sequence::create(squash, squash->reverse()));
        jelly_->runAction(Sequence::create(DelayTime::create(kSquashBusyFor), CallFunc::create([this] { done(); })));
        playSoundEffect(kSquish);
    }
    tapLetter(location, letter_);
}

void JellyFish::releaseGrab() {
    setAccelerometerEnabled(true);
    dragging_ = 0;
}

// timers and action ends
// A seahorse or a starfish sinks from the top edge at a random x, wobbling, and is gone 2 or 3 s
// later. One as wide as the screen (or wider) has no room to vary: it sinks at half its width
// from the left. The number is drawn anyway, so the targets' order is the same on every screen.
void JellyFish::addTarget(float) {
    Sprite* target = Sprite::create(std::string(kTargetImages[lrand48() % 2]) + ".png");
    const Size visible = Director::getInstance().getVisibleSize();
    const Vec2 origin = Director::getInstance().getVisibleOrigin();
    const Size size = target->getContentSize();
    const float x = drawnPlace(visible.width, size.width);

    target->setPosition({x + origin.x, visible.height});
    addChild(target, kTargetZ);
    const float crossing = static_cast<float>(lrand48() % 2 + 2);
    target->runAction(Sequence::create(MoveTo::create(crossing, {x, -size.height * 0.5f}),
                                       CallFuncN::create([this](Node* node) { spriteMoveFinished(node); })));
    target->setTag(kTargetTag);
    targets_.emplace_back(target);
    target->runAction(wobble());
}

void JellyFish::spriteMoveFinished(Node* node) {
    removeChild(node, true);
    if (node->getTag() == kTargetTag) forgetPicture(targets_, node);
}

void JellyFish::done() { squashBusy_ = false; }

// teardown
JellyFish::~JellyFish() {
    world_.reset();
    targets_.clear();
}

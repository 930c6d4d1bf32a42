#include "Whale.h"

#include "FrameFiles.h"
#include "GameManager.h"
#include "LetterPlacement.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/DragJoint.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "WaveRows.h"
#include "engine/action/Animate.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/RotateActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, -1.5f};  // the whale floats: it sinks slowly
constexpr bool kAllowSleeping = true;

constexpr physics::Material kWhaleMaterial{3.0f, 0.3f, 0.1f};
constexpr float kWhaleBoxWidths = 1 / 1.8f;  // half-width of the box in the picture's widths
const Vec2 kWhaleAnchor{0.58f, 0.5f};

constexpr int kBackgroundZ = 0, kLetterZ = 2, kWhaleZ = 6, kPartZ = 1;
constexpr float kWaveMoveFor = 1.5f;  // seconds a move: a livelier sea than the pond
constexpr float kRockAngle = 5;       // degrees each way
constexpr float kRockOutFor = 1.2f, kRockBackFor = 1.0f;
constexpr float kFinAngle = -35;
constexpr float kFinMoveFor = 1.0f;
constexpr float kTailFrameDelay = 0.3f;
constexpr float kBlinkFrameDelay = 0.2f;
constexpr float kSpoutFrameDelay = 0.1f;
constexpr float kEyeShutFor = 0.6f;  // and as long again opening
constexpr float kWriggleFrameDelay = 0.15f;

constexpr float kFirstLetterSoundDelay = 0.25f;

const char* const kSheet = "letters/whalescene/whale_spritesheet.plist";
const char* const kBackground = "letters/bgs/whale_bg.png";
const char* const kLetterImage = "letters/alphabets/character_W.png";
const char* const kBodyFrame = "wbody1.png";
const char* const kBodyFrames = "wbody%d.png";
const char* const kTailFrame = "wtail1.png";
const char* const kTailFrames = "wtail%d.png";
const char* const kFinFrame = "wfin.png";
const char* const kEyeOpenFrame = "weye1.png";
const char* const kEyeFrames = "weye%d.png";
const char* const kSpoutFrame = "wbase.png";
const char* const kSpoutFrames = "w%d.png";
const char* const kTune = "w_bg";
const char* const kCall = "w_whale_ontap";
const char* const kSplash = "w_wyd_splash";
const char* const kLetterName = "letter_w";

b2Vec2 toMetres(Vec2 points) { return physics::toMetres(points, Whale::kRatio); }

// A move there and back, each half eased in and out, for ever.
EaseSineInOut* rock(float duration, float angle) {
    return EaseSineInOut::create(RotateBy::create(duration, angle));
}

// Sheet frames by number, putting back the frame shown before, and then the same backwards.
Sequence* thereAndBack(const char* pattern, const std::vector<int>& numbers, float frameDelay) {
    Animation* animation = Animation::createWithFrameNames(numberedFiles(pattern, numbers), frameDelay);
    animation->setRestoreOriginalFrame(true);
    Animate* forth = Animate::create(animation);
    return Sequence::create(forth, forth->reverse());
}
}  // namespace

// build
void Whale::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Whale::intializeCurrentScene() {
    setTouchEnabled(true);
    windowSize_ = Director::getInstance().getWinSize();
    Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(kSheet);
    dragJoint_ = nullptr;
    tapLocked_ = false;
    moveCounter_ = 0;
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
    scheduleUpdate();
}

void Whale::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    // The sea bed stands a seventh of the window above the visible bottom and the surface a
    // fifth below the top, so the whale stays in the water.
    const float floorLift = windowSize_.height / 7, ceilingDrop = windowSize_.height / 5;
    const Vec2 lb = VisibleRect::leftBottom(), lt = VisibleRect::leftTop();
    const Vec2 rb = VisibleRect::rightBottom(), rt = VisibleRect::rightTop();
    fenceBody_ = physics::createFence(*world_,
                                      {{{lb.x, lb.y + floorLift}, {rb.x, rb.y + floorLift}},
                                       {lb, lt},
                                       {{lt.x, lt.y - ceilingDrop}, {rt.x, rt.y - ceilingDrop}},
                                       {rt, rb}},
                                      kRatio);
    createObject();
}

void Whale::createObject() {
    Sprite* background = Sprite::create(kBackground);
    background->setPosition(VisibleRect::center());
    addChild(background, kBackgroundZ);

    createWaves();
    createWhale();
    createWhaleParts();

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setAnchorPoint({0.5f, 0.5f});
    const Size letter = letterSprite_->getContentSize();
    letterSprite_->setPosition(
        {VisibleRect::leftTop().x + 0.5f * letter.width, VisibleRect::leftTop().y - letter.height / 1.7f});
    addChild(letterSprite_, kLetterZ);
    keepLetterInView(*letterSprite_);
    showInFrontOfWaves(*letterSprite_, waves_);

    eyeBlink();
}

void Whale::createWaves() { addWaveRows(*this, kWaveMoveFor, waves_); }

void Whale::createWhale() {
    const Vec2 rb = VisibleRect::rightBottom();
    const float h1 = waves_[0]->getContentSize().height;
    whaleSprite_ = Sprite::createWithSpriteFrameName(kBodyFrame);
    whaleSprite_->setAnchorPoint(kWhaleAnchor);
    const Size s = whaleSprite_->getContentSize();
    whaleSprite_->setPosition({rb.x - s.width / 1.7f, rb.y + h1 + 0.5f * s.height});
    addChild(whaleSprite_, kWhaleZ);

    const b2PolygonShape box = physics::boxShape(s.width * kWhaleBoxWidths / kRatio, s.height / 2 / kRatio);
    whaleBody_ = physics::makeBody(*world_, whaleSprite_, b2_dynamicBody, box, kWhaleMaterial, kRatio);
    whaleBody_->SetFixedRotation(true);

    // The rocking, not the body, turns the whale.
    whaleSprite_->runAction(RepeatForever::create(
        Sequence::create(rock(kRockOutFor, -kRockAngle), rock(kRockBackFor, kRockAngle),
                         rock(kRockOutFor, kRockAngle), rock(kRockBackFor, -kRockAngle))));
}

void Whale::createWhaleParts() {
    const Size s = whaleSprite_->getContentSize();
    struct Part {
        Sprite** sprite;
        const char* frame;
        Vec2 anchor;
    };
    const Part parts[] = {
        {&tailSprite_, kTailFrame, {1.0f, 0.5f}},
        {&finSprite_, kFinFrame, {0.2f, 1.0f}},
        {&eyeSprite_, kEyeOpenFrame, {0.2f, 1.0f}},
        {&spoutSprite_, kSpoutFrame, {0.2f, 1.0f}},
    };
    for (const Part& part : parts) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(part.frame);
        sprite->setAnchorPoint(part.anchor);
        whaleSprite_->addChild(sprite, kPartZ);
        *part.sprite = sprite;
    }
    // In the body's own points, from its size; the tail overlaps the body's end by a sixth of its width.
    tailSprite_->setPosition({s.width + 0.845f * tailSprite_->getContentSize().width, s.height / 3.25f});
    finSprite_->setPosition({s.width / 2.3f, s.height / 6.5f});
    eyeSprite_->setPosition({s.width / 4.5f, s.height / 1.6f});
    spoutSprite_->setPosition({s.width / 6.7f, 1.39f * s.height});

    RotateBy* wave = RotateBy::create(kFinMoveFor, kFinAngle);
    finSprite_->runAction(RepeatForever::create(Sequence::create(wave, wave->reverse())));
    tailSprite_->runAction(RepeatForever::create(thereAndBack(kTailFrames, {1, 2, 3, 4, 5}, kTailFrameDelay)));
}

// frame
void Whale::update(float dt) {
    physics::stepWorld(*world_, dt);
    // Its rocking, not the body, turns the whale.
    physics::syncSpritesToWholePoints(*world_, kRatio);
    // Afloat, it never settles: sleeping would hold it still in mid-water after a drag.
    whaleBody_->SetAwake(true);
}

// touches
void Whale::beganTouchAtPosition(Vec2 location) {
    if (dragJoint_) return;  // a second finger changes nothing
    const b2Vec2 point = toMetres(location);
    // The picture as well as the box: the fin, the tail and the spout hang outside the box.
    if (!whaleBody_->GetFixtureList()->TestPoint(point) && !whaleSprite_->getBoundingBox().containsPoint(location))
        return;
    dragJoint_ = physics::createDragJoint(*world_, fenceBody_, whaleBody_, point, kDragForcePerKilogram);
    moveCounter_ = 1;
}

void Whale::moveObjectAtPosition(Vec2 location) {
    ++moveCounter_;
    if (!dragJoint_) return;
    dragJoint_->SetTarget(toMetres(location));
    // Already pending, this only sets the interval again, so a long drag calls every 0.4 s.
    schedule(&Whale::splashsound, kCallEvery);
}

void Whale::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    if (!tapLocked_ && moveCounter_ <= kMaxTapCounter && whaleSprite_->getBoundingBox().containsPoint(location))
        spout();
    tapLetter(location, letterSprite_);
}

void Whale::releaseGrab() {
    if (!dragJoint_) return;
    world_->DestroyJoint(dragJoint_);
    dragJoint_ = nullptr;
}

void Whale::spout() {
    tapLocked_ = true;
    spoutSprite_->runAction(thereAndBack(kSpoutFrames, {2, 3, 4, 5, 6, 7, 8}, kSpoutFrameDelay));
    playSoundEffect(kSplash);
    // A blink cut short would leave the eye half shut, and the shut eye opens to the frame it
    // found: so it opens first.
    eyeSprite_->stopAllActions();
    eyeSprite_->setSpriteFrame(Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(kEyeOpenFrame));
    eyeSprite_->runAction(thereAndBack(kEyeFrames, {4}, kEyeShutFor));
    whaleSprite_->runAction(thereAndBack(kBodyFrames, {1, 2, 3, 4}, kWriggleFrameDelay));
    spoutSprite_->runAction(
        Sequence::create(DelayTime::create(kTapLockFor), CallFunc::create([this] { OnceClickDone(); })));
}

// timers
void Whale::eyeBlink() {
    // Half shut, shut, half shut, then open for a while; and the same backwards.
    eyeSprite_->runAction(thereAndBack(kEyeFrames, {2, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, kBlinkFrameDelay));
}

void Whale::splashsound(float) {
    unschedule(&Whale::splashsound);
    if (moveCounter_ > kMaxSilentCounter) playSoundEffect(kCall);
}

void Whale::OnceClickDone() {
    tapLocked_ = false;
    eyeBlink();
}

// teardown
Whale::~Whale() {
    if (whaleSprite_) whaleSprite_->stopAllActions();
    if (spoutSprite_) spoutSprite_->stopAllActions();
    world_.reset();
}

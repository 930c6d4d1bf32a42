#include "Yatch.h"

#include "GameManager.h"
#include "LetterPlacement.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "WaveRows.h"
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
// Light enough that the yacht settles on the water slowly, as a boat would.
const b2Vec2 kGravity{0, -1.5f};
constexpr bool kAllowSleeping = true;
// The fence keeps the yacht in the water: the floor a seventeenth of the window above the
// visible bottom, the ceiling a little over a fifth of it below the top.
constexpr float kFloorLiftPerWindow = 1 / 17.0f;
constexpr float kCeilingDrop = 5.35f;  // window heights divided by this

constexpr physics::Material kYatchMaterial{3.0f, 0.3f, 0.1f};
// The box is as wide as the hull and four fifths of the whole boat's height, around the hull's
// top edge, where the picture hangs from its body.
constexpr float kBoxHalfHeightPerBoat = 1 / 2.5f;

constexpr int kBackgroundZ = 0, kLetterZ = 2, kYatchZ = 6;
constexpr float kWaveMoveFor = 1.5f;  // seconds a move: a livelier sea than the duck's pond
constexpr float kRockAngle = 10;      // degrees each way
constexpr float kRockMoveFor = 1.0f;
constexpr float kSwingAngle = 10;     // degrees of slant, there and back
constexpr float kSwingFor = 0.5f;

// The sails' feet on the hull, as fractions of the hull's size, and their own pins.
const Vec2 kMiddleAnchor{0.8f, 0}, kTopAnchor{0.2f, 0};
constexpr float kMiddleAtWidths = 1 / 2.11f, kMiddleAtHeights = 0.7f;
constexpr float kTopAtWidths = 1 / 1.7f, kTopAtHeights = 1 / 1.05f;

constexpr float kFirstLetterSoundDelay = 0.25f;

const char* const kBackground = "letters/bgs/yatch_bg.png";
const char* const kWholeBoatImage = "letters/yatchscene/yatch.png";
const char* const kHullImage = "letters/yatchscene/yatch1.png";
const char* const kTopPieceImage = "letters/yatchscene/yatch2.png";
const char* const kMiddlePieceImage = "letters/yatchscene/yatch3.png";
const char* const kLetterImage = "letters/alphabets/character_Y.png";
const char* const kTune = "y_bg";
const char* const kBell = "y_yatch_ontap";
const char* const kSplash = "w_wyd_splash";
const char* const kLetterName = "letter_y";

b2Vec2 toMetres(Vec2 points) { return physics::toMetres(points, Yatch::kRatio); }

// A move there and back, each half eased in and out, for ever.
RotateBy* rock(float angle) { return RotateBy::create(kRockMoveFor, angle); }

// Only the Y angle turns, so the sail slants rather than turns; then back.
Sequence* slantThereAndBack(float angle) {
    RotateBy* slant = RotateBy::create(kSwingFor, 0, angle);
    return Sequence::create(slant, slant->reverse());
}
}  // namespace

// build
void Yatch::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Yatch::intializeCurrentScene() {
    setTouchEnabled(true);
    windowSize_ = Director::getInstance().getWinSize();
    tapLocked_ = false;
    dragJoint_ = {};
    moveCounter_ = 0;
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
    scheduleUpdate();
}

void Yatch::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    const float floorLift = windowSize_.height * kFloorLiftPerWindow;
    const float ceilingDrop = windowSize_.height / kCeilingDrop;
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

void Yatch::createObject() {
    Sprite* background = Sprite::create(kBackground);
    background->setPosition(VisibleRect::center());
    addChild(background, kBackgroundZ);

    createWaves();
    createYatch();

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setAnchorPoint({0.5f, 0.5f});
    const Size letter = letterSprite_->getContentSize();
    letterSprite_->setPosition(
        {VisibleRect::rightTop().x - letter.width / 1.5f, VisibleRect::rightTop().y - letter.height / 1.7f});
    addChild(letterSprite_, kLetterZ);
    keepLetterInView(*letterSprite_);
    showInFrontOfWaves(*letterSprite_, waves_);
}

void Yatch::createWaves() { addWaveRows(*this, kWaveMoveFor, waves_); }

void Yatch::createYatch() {
    const Vec2 lb = VisibleRect::leftBottom();
    const float h1 = waves_[0]->getContentSize().height;
    // The whole boat's picture only measures the box's height; it is never shown.
    const float boatHeight = Sprite::create(kWholeBoatImage)->getContentSize().height;

    yatch_ = Sprite::create(kHullImage);
    yatch_->setAnchorPoint({0.5f, 1.0f});
    const Size hull = yatch_->getContentSize();
    yatch_->setPosition({lb.x + 0.5f * hull.width, lb.y + 1.5f * h1 + 0.5f * hull.height});
    addChild(yatch_, kYatchZ);

    middlePiece_ = Sprite::create(kMiddlePieceImage);
    middlePiece_->setAnchorPoint(kMiddleAnchor);
    middlePiece_->setPosition({hull.width * kMiddleAtWidths, hull.height * kMiddleAtHeights});
    yatch_->addChild(middlePiece_);
    // Added after the mainsail, so it draws over it.
    topPiece_ = Sprite::create(kTopPieceImage);
    topPiece_->setAnchorPoint(kTopAnchor);
    topPiece_->setPosition({hull.width * kTopAtWidths, hull.height * kTopAtHeights});
    yatch_->addChild(topPiece_);

    // The rocking, not the body, tilts the boat.
    yatch_->runAction(RepeatForever::create(
        Sequence::create(EaseSineInOut::create(rock(-kRockAngle)), EaseSineInOut::create(rock(kRockAngle)),
                         EaseSineInOut::create(rock(kRockAngle)), EaseSineInOut::create(rock(-kRockAngle)))));

    // Half a wave higher than the picture: the first frames let it settle onto the water.
    const b2PolygonShape box =
        physics::boxShape(0.5f * hull.width / kRatio, boatHeight * kBoxHalfHeightPerBoat / kRatio);
    yatchBody_ = physics::makeBodyAt(*world_, {lb.x + 0.5f * hull.width, lb.y + 2 * h1 + 0.5f * hull.height}, yatch_,
                                     b2_dynamicBody, box, kYatchMaterial, kRatio);
    yatchBody_->SetFixedRotation(true);
}

// frame
void Yatch::update(float dt) {
    physics::stepWorld(*world_, dt);
    // Its rocking, not the body, turns the boat.
    physics::syncSpritesToWholePoints(*world_, kRatio);
}

// touches
void Yatch::beganTouchAtPosition(Vec2 location) {
    if (dragJoint_.isHolding()) return;  // a second finger grabs nothing
    if (dragJoint_.grab(*world_, fenceBody_, toMetres(location))) moveCounter_ = 1;
}

void Yatch::moveObjectAtPosition(Vec2 location) {
    ++moveCounter_;
    if (!dragJoint_.isHolding()) return;
    dragJoint_.moveTo(toMetres(location));
    // Already pending, this only sets the interval again, so a long drag splashes every 0.4 s.
    schedule(&Yatch::splashsound, kSplashEvery);
}

void Yatch::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    // However long the drag was, a finger lifted over the boat swings the sails.
    if (!tapLocked_ && releasedOnYatch(location)) swingSails();
    tapLetter(location, letterSprite_);
}

void Yatch::releaseGrab() { dragJoint_.release(*world_); }

bool Yatch::releasedOnYatch(Vec2 location) const {
    // The sails' boxes follow the hull's rocking into the layer's space.
    const AffineTransform hullToLayer = yatch_->nodeToParentTransform();
    return hullToLayer.apply(topPiece_->getBoundingBox()).containsPoint(location) ||
           yatch_->getBoundingBox().containsPoint(location) ||
           hullToLayer.apply(middlePiece_->getBoundingBox()).containsPoint(location);
}

void Yatch::swingSails() {
    tapLocked_ = true;
    topPiece_->runAction(slantThereAndBack(-kSwingAngle));
    middlePiece_->runAction(slantThereAndBack(kSwingAngle));
    topPiece_->runAction(Sequence::create(DelayTime::create(kTapLockFor), CallFunc::create([this] { done(); })));
    playSoundEffect(kBell);
}

// timers
void Yatch::splashsound(float) {
    unschedule(&Yatch::splashsound);
    if (moveCounter_ > kMaxSilentCounter) playSoundEffect(kSplash);
}

void Yatch::done() { tapLocked_ = false; }

// teardown
Yatch::~Yatch() {
    if (topPiece_) topPiece_->stopAllActions();
    world_.reset();
}

/*
 * Runs a pond scene in which one dynamic body in a gravity-free Box2D world carries the duck
 * sprite. Entering the layer resets the drag and tap state, builds the world, its fence, the
 * pictures and the duck, and then turns on the frame update, which steps the world and copies the
 * result to the sprites. A finger does not move the sprite itself: it grabs the body through a
 * mouse joint and shifts the joint's target. The move counter, shared by the touch methods and the
 * splash timer, separates a short tap, answered by a quack, from a drag, answered by splashes.
 */
#include "Duck.h"

#include "FrameFiles.h"
#include "GameManager.h"
#include "LetterPlacement.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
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
// Without gravity the duck stays at the height it was placed at, with nothing needed to hold it
// up.
const b2Vec2 kNoGravity{0, 0};
constexpr bool kAllowSleeping = true;

constexpr physics::Material kDuckMaterial{3.0f, 0.1f, 0};

constexpr int kBackgroundZ = 0, kLetterZ = 2, kDuckZ = 6;
constexpr float kWaveMoveFor = 2.5f;  // seconds a move
constexpr float kRockAngle = 10;     // degrees each way
constexpr float kRockMoveFor = 1.0f;
constexpr float kQuackFrameDelay = 0.05f;

constexpr float kFirstLetterSoundDelay = 0.25f;

const char* const kSheet = "letters/duckscene/duck_spritesheet.plist";
const char* const kBackground = "letters/bgs/duck_bg.png";
const char* const kLetterImage = "letters/alphabets/character_D.png";
const char* const kDuckFrame = "duck1.png";
const char* const kQuackFrames = "duck%d.png";
const char* const kTune = "d_bg";
const char* const kQuack = "d_duck_ontap";
const char* const kSplash = "w_wyd_splash";
const char* const kLetterName = "letter_d";

// At 32 points a metre, a touch at (320, 160) becomes (10, 5).
b2Vec2 toMetres(Vec2 points) { return physics::toMetres(points, Duck::kRatio); }

// A move there and back, each half eased in and out, for ever.
RotateBy* rock(float angle) { return RotateBy::create(kRockMoveFor, angle); }

// Sheet frames 1 to 7, putting back the frame shown before.
Animate* quackAnimation() {
    // Seven frames of 0.05 s take 0.35 s, so the flap and its reverse in quack() last 0.7 s and
    // end inside the 1 s tap lock.
    Animation* animation =
        Animation::createWithFrameNames(numberedFiles(kQuackFrames, {1, 2, 3, 4, 5, 6, 7}), kQuackFrameDelay);
    animation->setRestoreOriginalFrame(true);
    return Animate::create(animation);
}
}  // namespace

// build
void Duck::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Duck::intializeCurrentScene() {
    setTouchEnabled(true);
    windowSize_ = Director::getInstance().getWinSize();
    Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(kSheet);
    dragJoint_ = {};
    grabbedBody_ = nullptr;
    tapLocked_ = false;
    moveCounter_ = 0;
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    // Must come before the updates are scheduled, since update() dereferences the world.
    initPhysics();
    scheduleUpdate();
}

void Duck::initPhysics() {
    world_ = physics::createWorld(kNoGravity, kAllowSleeping);
    // The floor stands a tenth of the window above the visible bottom, under the water.
    const float floorLift = windowSize_.height / 10;
    const Vec2 lb = VisibleRect::leftBottom(), lt = VisibleRect::leftTop();
    const Vec2 rb = VisibleRect::rightBottom(), rt = VisibleRect::rightTop();
    // Only the floor edge is raised; the sides still reach the visible bottom. In a window 640
    // points high the floor stands 64 points, or 2 m, up.
    fenceBody_ = physics::createFence(*world_,
                                      {{{lb.x, lb.y + floorLift}, {rb.x, rb.y + floorLift}},
                                       {lb, lt},
                                       {lt, rt},
                                       {rt, rb}},
                                      kRatio);
    createObject();
}

void Duck::createObject() {
    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setAnchorPoint({0.5f, 0.5f});
    const Size letter = letterSprite_->getContentSize();
    // A letter 120 points wide gets its centre 80 points from the right edge, which leaves a gap
    // of 20 points beside it.
    letterSprite_->setPosition(
        {VisibleRect::rightTop().x - letter.width / 1.5f, VisibleRect::rightTop().y - letter.height / 1.8f});
    addChild(letterSprite_, kLetterZ);

    Sprite* background = Sprite::create(kBackground);
    background->setPosition(VisibleRect::center());
    addChild(background, kBackgroundZ);

    // Fills waves_, so it has to run before the letter is put in front of them.
    createWaves();
    keepLetterInView(*letterSprite_);
    showInFrontOfWaves(*letterSprite_, waves_);
    createDuck();
}

void Duck::createWaves() { addWaveRows(*this, kWaveMoveFor, waves_); }

void Duck::createDuck() {
    duckSprite_ = Sprite::createWithSpriteFrameName(kDuckFrame);
    duckSprite_->setAnchorPoint({0.5f, 0.5f});
    const Size duck = duckSprite_->getContentSize();
    duckSprite_->setPosition({VisibleRect::center().x, VisibleRect::center().y - 0.1f * duck.height});
    addChild(duckSprite_, kDuckZ);
    // The rocking, not the body, turns the duck.
    duckSprite_->runAction(RepeatForever::create(
        Sequence::create(EaseSineInOut::create(rock(-kRockAngle)), EaseSineInOut::create(rock(kRockAngle)),
                         EaseSineInOut::create(rock(kRockAngle)), EaseSineInOut::create(rock(-kRockAngle)))));

    // These are half extents: a duck 128 points wide reaches 2 m to each side of its middle.
    const b2PolygonShape box = physics::boxShape(duck.width / 2 / kRatio, duck.height / 2 / kRatio);
    duckBody_ = physics::makeBody(*world_, duckSprite_, b2_dynamicBody, box, kDuckMaterial, kRatio);
    // A finger that pulls away from the middle would otherwise spin the box.
    duckBody_->SetFixedRotation(true);
}

// frame
void Duck::update(float dt) {
    // The step goes first, so that the sprites show this frame's positions and not the last one's.
    physics::stepWorld(*world_, dt);
    // Its rocking, not the body, turns the duck.
    physics::syncSpritesToWholePoints(*world_, kRatio);
}

// touches
void Duck::beganTouchAtPosition(Vec2 location) {
    if (dragJoint_.isHolding()) return;  // a second finger changes nothing
    grabbedBody_ = dragJoint_.grab(*world_, fenceBody_, toMetres(location));
    // The grab counts as 1, so up to three moves give at most 4 and the release can still be a
    // tap.
    if (grabbedBody_) moveCounter_ = 1;
}

void Duck::moveObjectAtPosition(Vec2 location) {
    ++moveCounter_;
    if (!dragJoint_.isHolding()) return;
    // Sideways only. The target stays level with the point the finger holds, not with the
    // duck's middle: a duck held above or below its middle would otherwise sink or rise.
    dragJoint_.moveTo({location.x / kRatio, dragJoint_.joint()->GetAnchorB().y});
    // Already pending, this only sets the interval again, so a long drag splashes every 0.4 s.
    schedule(&Duck::splashsound, kSplashEvery);
}

void Duck::endTouchAtPosition(Vec2 location) {
    // The joint goes whether this was a tap or a drag. The counter is left alone, because the test
    // below still reads it.
    releaseGrab();
    if (!tapLocked_ && moveCounter_ <= kMaxTapCounter && duckSprite_->getBoundingBox().containsPoint(location))
        quack();
    tapLetter(location, letterSprite_);
}

void Duck::releaseGrab() {
    dragJoint_.release(*world_);
    grabbedBody_ = nullptr;
}

void Duck::quack() {
    // Holds off further quacks until OnceClickDone(), so a second flap cannot start over a running
    // one.
    tapLocked_ = true;
    Animate* flap = quackAnimation();
    duckSprite_->runAction(Sequence::create(flap, flap->reverse()));
    playSoundEffect(kQuack);
    // Runs beside the flap, not after it, so the length of the lock depends on kTapLockFor alone.
    duckSprite_->runAction(
        Sequence::create(DelayTime::create(kTapLockFor), CallFunc::create([this] { OnceClickDone(); })));
}

// timers
void Duck::splashsound(float) {
    // Makes the timer fire once. The next move of a held duck schedules it again, so a finger at
    // rest brings no further splashes.
    unschedule(&Duck::splashsound);
    // After a grab the sixth move brings the counter to 7, the first value that splashes.
    if (moveCounter_ > kMaxSilentCounter) playSoundEffect(kSplash);
}

void Duck::OnceClickDone() { tapLocked_ = false; }

// teardown
Duck::~Duck() {
    // The pending unlock callback captures this layer, so it must not run once the layer is gone.
    if (duckSprite_) duckSprite_->stopAllActions();
    // Frees the bodies and joints too; the raw pointers to them are dead from here on.
    world_.reset();
}

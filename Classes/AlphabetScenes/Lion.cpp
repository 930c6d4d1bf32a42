#include "Lion.h"

#include <cstdint>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/BodyUnderFinger.h"
#include "Physics/Box2DCompat.h"
#include "Physics/DragJoint.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = false;  // a slowly braking mane must not freeze before it stops

// The pivot and the wheel are both category 1 and meet only category 2, which nothing has: the
// mane turns through the fence and the pivot without touching either.
constexpr uint16_t kManeCategory = 0x0001, kManeMask = 0x0002;
constexpr float kPivotDensity = 10.0f;
constexpr float kManeDensity = 500.0f;
constexpr float kFriction = 2.5f;

constexpr int kTailZ = 1, kBodyZ = 2, kManeZ = 3, kFaceZ = 4, kEyesZ = 5;
constexpr unsigned char kHidden = 0, kShown = 255;

constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/lionbg.png";
const char* const kManeImage = "letters/lionscene/hair.png";
const char* const kTailSheet = "letters/lionscene/lion_tailanimation.plist";
const char* const kFaceSheet = "letters/lionscene/lion_faceanimation.plist";
const char* const kLetterImage = "letters/alphabets/character_L.png";
const char* const kTune = "l_bg";
const char* const kRoarSound = "l_lion_roar";
const char* const kTailSound = "l_lion_tail";
const char* const kLetterName = "letter_l";

Animate* frames(const char* prefix, const std::vector<int>& numbers, float delay) {
    std::vector<std::string> names;
    for (const int n : numbers) names.push_back(prefix + std::to_string(n) + ".png");
    return Animate::create(Animation::createWithFrameNames(names, delay));
}
}  // namespace

// build
void Lion::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Lion::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    fenceBody_ = physics::createFence(*world_, physics::fullFence(), kRatio);
}

void Lion::intializeCurrentScene() {
    setTouchEnabled(true);
    initPhysics();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);

    SpriteFrameCache& cache = Director::getInstance().getSpriteFrameCache();
    cache.removeUnusedSpriteFrames();
    cache.addSpriteFramesWithFile(kTailSheet);
    cache.addSpriteFramesWithFile(kFaceSheet);
    dragJoint_ = nullptr;
    grabbedBody_ = nullptr;

    Sprite* background = Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    addChild(background, 0);

    placeLion();

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setAnchorPoint({0.5f, 0.5f});
    letterSprite_->setPosition(
        {VisibleRect::center().x + letterSprite_->getContentSize().width * 5 * 0.25f, VisibleRect::center().y});
    addChild(letterSprite_);

    // The face sits on the mane's centre, where the wheel turns.
    const Size mane = maneSprite_->getContentSize();
    const Vec2 centre{maneSprite_->getPosition().x + mane.width * 0.5f, maneSprite_->getPosition().y + mane.height * 0.5f};
    log("point : x:%f y:%f", centre.x, centre.y);
    pinMane(centre, mane.width);

    scheduleUpdate();
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

void Lion::placeLion() {
    const Vec2 middle = VisibleRect::center();
    bodySprite_ = Sprite::createWithSpriteFrameName("body.png");
    bodySprite_->setAnchorPoint({0.5f, 1});
    const Size body = bodySprite_->getContentSize();
    bodySprite_->setPosition({middle.x - (body.width + body.width) * 0.25f, middle.y});
    addChild(bodySprite_, kBodyZ);
    const Vec2 bodyAt = bodySprite_->getPosition();

    tailSprite_ = Sprite::createWithSpriteFrameName("tail_1.png");
    tailSprite_->setPosition({bodyAt.x - body.width * 3 / 5, bodyAt.y - body.height * 3 / 15});
    addChild(tailSprite_, kTailZ);

    maneSprite_ = Sprite::create(kManeImage);
    maneSprite_->setAnchorPoint({0.5f, 0.5f});
    const Size mane = maneSprite_->getContentSize();
    maneSprite_->setPosition({bodyAt.x - body.width * 0.5f, bodyAt.y - mane.height / 3});
    addChild(maneSprite_, kManeZ);
    const Vec2 maneAt = maneSprite_->getPosition();

    faceSprite_ = Sprite::createWithSpriteFrameName("face1.png");
    faceSprite_->setAnchorPoint({0.5f, 0.5f});
    faceSprite_->setPosition({maneAt.x + mane.width * 0.5f, maneAt.y + mane.height * 0.5f});
    addChild(faceSprite_, kFaceZ);
    const Vec2 faceAt = faceSprite_->getPosition();

    eyesSprite_ = Sprite::createWithSpriteFrameName("eye1.png");
    eyesSprite_->setAnchorPoint({0.5f, 0.5f});
    const Size eyes = eyesSprite_->getContentSize();
    eyesSprite_->setPosition({faceAt.x - eyes.width / 3 + 6, faceAt.y + eyes.height / 3 + 4});
    addChild(eyesSprite_, kEyesZ);
    // Open for eight frames, then a blink (half shut, shut) and open again the same way.
    Animate* blink = frames("eye", {1, 1, 1, 1, 1, 1, 1, 1, 2, 3}, kBlinkFrameDelay);
    eyesSprite_->runAction(RepeatForever::create(Sequence::create(blink, blink->reverse())));
}

// A static square at the centre holds a heavy wheel on a hinge whose motor, asked for no speed,
// brakes any spin with a small torque.
void Lion::pinMane(Vec2 centre, float maneWidth) {
    const float half = maneWidth / 10 / kRatio;
    const b2PolygonShape square = physics::boxShape(half, half);
    pivotBody_ = physics::makeBodyAt(*world_, centre, nullptr, b2_staticBody, square,
                                     {kPivotDensity, kFriction, 0, kManeCategory, kManeMask}, kRatio);
    pivotBody_->SetFixedRotation(true);

    const b2CircleShape wheel = physics::circleShape(maneWidth * 0.5f / kRatio);
    maneBody_ = physics::makeBodyAt(*world_, centre, maneSprite_, b2_dynamicBody, wheel,
                                    {kManeDensity, kFriction, 0, kManeCategory, kManeMask}, kRatio);

    b2RevoluteJointDef axle;
    axle.bodyA = pivotBody_;
    axle.bodyB = maneBody_;
    axle.localAnchorA.SetZero();
    axle.localAnchorB.SetZero();
    axle.collideConnected = false;
    axle.enableLimit = false;
    axle.enableMotor = true;
    axle.motorSpeed = 0;
    axle.maxMotorTorque = kBrakeTorque;
    world_->CreateJoint(&axle);
}

// frame
void Lion::update(float dt) {
    physics::stepWorld(*world_, dt);
    physics::syncSprites(*world_, kRatio, true);
}

// touches
void Lion::beganTouchAtPosition(Vec2 location) {
    // The list runs newest first and the last hit wins: at the centre the pivot beats the wheel,
    // and holding the pivot holds nothing, as it cannot move.
    const b2Vec2 p = physics::toMetres(location, kRatio);
    grabbedBody_ = physics::bodyUnder(*world_, p, physics::kLastBodyButFence, fenceBody_);
    if (!grabbedBody_) return;
    if (dragJoint_) world_->DestroyJoint(dragJoint_);
    dragJoint_ = physics::createDragJoint(*world_, fenceBody_, grabbedBody_, p, kDragForcePerKilogram);
}

void Lion::moveObjectAtPosition(Vec2 location) {
    if (dragJoint_) dragJoint_->SetTarget(physics::toMetres(location, kRatio));
}

void Lion::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    if (hitsFace(location)) {
        log("The lionFace touched");
        roar();
    } else if (hitsImageRect(maneSprite_, location)) {
        log("The lionMane touched");
    } else if (hitsImageRect(tailSprite_, location) && tailSprite_->getNumberOfRunningActions() == 0) {
        wagTail();
    }
    tapLetter(location, letterSprite_);
}

void Lion::releaseGrab() {
    if (!dragJoint_) return;
    world_->DestroyJoint(dragJoint_);
    dragJoint_ = nullptr;
}

// The middle half of the face's image rectangle: its sides are mane.
bool Lion::hitsFace(Vec2 location) const {
    const Vec2 local = faceSprite_->convertToNodeSpace(location);
    // The whole picture, its transparent border too: the sheet stores the frame trimmed.
    const Size size = faceSprite_->getContentSize();
    const Rect area{size.width * 0.25f, 0, size.width * 0.5f, size.height};
    return area.containsPoint(local);
}

// The face paints its own eyes while it roars; a tap during the roar hides the blinking eyes
// again but neither restarts it nor roars once more.
void Lion::roar() {
    eyesSprite_->setOpacity(kHidden);
    if (faceSprite_->getNumberOfRunningActions() != 0) return;
    Animate* open = frames("face", {1, 2, 3, 4, 5, 6, 6, 6}, kRoarFrameDelay);
    faceSprite_->runAction(Sequence::create(open, open->reverse(), DelayTime::create(kRoarRest),
                                            CallFunc::create([this] { showLionEyes(); })));
    playSoundEffect(kRoarSound);
}

void Lion::wagTail() {
    Animate* swing = frames("tail_", {1, 2, 3, 4, 5, 6}, kWagFrameDelay);
    playSoundEffect(kTailSound);
    tailSprite_->runAction(Sequence::create(swing, swing->reverse(), swing->clone(), swing->reverse()));
}

// timers
void Lion::showLionEyes() { eyesSprite_->setOpacity(kShown); }

// teardown
Lion::~Lion() { world_.reset(); }

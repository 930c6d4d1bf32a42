#include "Hen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "FrameFiles.h"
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
#include "engine/action/FadeActions.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
constexpr double kMetresPerPoint = 1.0 / Hen::kRatio;
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = true;

// The hen's house shape in metres, whatever her picture's size: 5 m wide, 6 m tall.
const b2Vec2 kHenShape[] = {{-2.5f, -3}, {2.5f, -3}, {2.5f, 1}, {0, 3}, {-2.5f, 1}};
constexpr uint16 kCategory = 1, kMask = 1;
constexpr physics::Material kHenMaterial{1.0f, 0.3f, 0.1f, kCategory, kMask};
constexpr float kTiltSpeed = 4.81f;  // metres per second at one g sideways

constexpr physics::Material kEggMaterial{0.5f, 0.5f, 0.1f, kCategory, kMask};
constexpr float kEggRadiusPerWidth = 1 / 3.2f;

constexpr float kOldEggFade = 0.5f, kOldEggShrink = 1.0f, kOldEggScale = 0.1f;

// The area where a knocked egg re-arms its knock, as fractions of the visible right and top edges.
constexpr double kInnerLeft = 0.1, kInnerRight = 0.9;
constexpr double kInnerBottom = 0.15, kInnerTop = 0.86;

constexpr int kIdleFrames = 7;
constexpr float kIdleDelay = 0.1f;
constexpr int kTapFrames = 9;
constexpr float kTapDelay = 0.2f;
constexpr float kEggLaidAfter = 0.9f;      // seconds into the tap animation
constexpr float kTapAnimationFor = 1.8f;   // its nine frames
constexpr float kFacingCheckEvery = 0.5f;  // seconds

constexpr float kFirstLetterSoundDelay = 0.25f;

const char* const kBackground = "letters/bgs/hen_bg.png";
const char* const kLetterImage = "letters/alphabets/character_H.png";
const char* const kSheet1 = "letters/henscene/hen_1_spritesheet.plist";
const char* const kSheet2 = "letters/henscene/hen_2_spritesheet.plist";
const char* const kHenFrame = "h1.png";
const char* const kIdleFrameNames = "h%d.png";
const char* const kTapFrameNames = "ht%d.png";
const char* const kEggFrame = "Egg.png";
const char* const kTune = "h_bg";
const char* const kCluck = "h_hen_ontap2";
const char* const kKnock = "h_hen_egg";
const char* const kLetterName = "letter_h";

std::vector<int> oneTo(int count) {
    std::vector<int> numbers(count);
    for (int i = 0; i < count; ++i) numbers[i] = i + 1;
    return numbers;
}

// Sheet frames, putting back the sprite's earlier frame when it ends.
Animate* sheetAnimation(const char* pattern, int count, float delay) {
    Animation* animation = Animation::createWithFrameNames(numberedFiles(pattern, oneTo(count)), delay);
    animation->setRestoreOriginalFrame(true);
    return Animate::create(animation);
}

b2Vec2 toMetres(Vec2 points) { return physics::toMetres(points, Hen::kRatio); }
}  // namespace

// build
void Hen::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Hen::intializeCurrentScene() {
    flipped_ = false;
    grabbedBody_ = nullptr;
    eggDragJoint_ = henDragJoint_ = nullptr;
    henGrabbed_ = eggGrabbed_ = overflow_ = eggReady_ = tapAnimating_ = false;
    eggCount_ = 0;
    facingRight_ = false;
    facingLeft_ = true;
    eggs_ = {};
    watches_ = {};

    SpriteFrameCache& frames = Director::getInstance().getSpriteFrameCache();
    frames.addSpriteFramesWithFile(kSheet1);
    frames.addSpriteFramesWithFile(kSheet2);

    setAccelerometerEnabled(true);
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
    scheduleUpdate();
    setTouchEnabled(true);
}

void Hen::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    fenceBody_ = physics::createFence(*world_, physics::fullFence(), kRatio);
    contactListener_ = std::make_unique<MyContactListener>();
    world_->SetContactListener(contactListener_.get());
    createObject();
}

void Hen::createObject() {
    Sprite* background = Sprite::create(kBackground);
    background->setPosition(VisibleRect::center());
    addChild(background, 0);

    // Right edge on the visible edge, top half its height below the top.
    letterSprite_ = Sprite::create(kLetterImage);
    const Size letter = letterSprite_->getContentSize();
    letterSprite_->setPosition(
        {VisibleRect::rightTop().x - letter.width * 0.5f, VisibleRect::rightTop().y - letter.height});
    addChild(letterSprite_, 1);

    henSprite_ = Sprite::createWithSpriteFrameName(kHenFrame);
    henSprite_->setPosition(VisibleRect::center());
    addChild(henSprite_, 2);
    createHenBody();
    startIdleLoop();
}

void Hen::createHenBody() {
    b2PolygonShape house;
    house.Set(kHenShape, static_cast<int32>(std::size(kHenShape)));
    henBody_ = physics::makeBodyAt(*world_, VisibleRect::center(), henSprite_, b2_dynamicBody, house, kHenMaterial,
                                   kRatio);
    henFixture_ = henBody_->GetFixtureList();
    // She walks on no ground: tilt and the finger move her, gravity does not.
    henBody_->SetFixedRotation(true);
    henBody_->SetGravityScale(0);
}

void Hen::startIdleLoop() {
    Animation* idle = Animation::createWithFrameNames(numberedFiles(kIdleFrameNames, oneTo(kIdleFrames)), kIdleDelay);
    idle->setRestoreOriginalFrame(true);
    henSprite_->runAction(RepeatForever::create(Animate::create(idle)));
}

// The point is the touch's; the egg's place comes from the hen's.
void Hen::addNewSpriteWithCoords(Vec2, bool layEgg) {
    if (!layEgg) return;
    eggReady_ = false;

    EggEntry& egg = eggs_[eggCount_];
    egg.sprite = Sprite::createWithSpriteFrameName(kEggFrame);
    const Vec2 hen = henSprite_->getPosition();
    const Size size = henSprite_->getContentSize();
    // Behind her: on the side she faces away from.
    const float behind = facingRight_ ? -(size.width / 5) : size.width / 5;
    const Vec2 at{hen.x + behind, hen.y - size.height / 3};
    egg.sprite->setPosition(at);
    addChild(egg.sprite, 1);

    const b2CircleShape round = physics::circleShape(egg.sprite->getContentSize().width * kEggRadiusPerWidth / kRatio);
    egg.body = physics::makeBodyAt(*world_, at, egg.sprite, b2_dynamicBody, round, kEggMaterial, kRatio);
    egg.fixture = egg.body->GetFixtureList();

    if (eggCount_ >= kEggsKept) {
        eggCount_ = kEggsKept;
        overflow_ = true;  // the next frame lets the oldest go
    } else {
        ++eggCount_;
    }
}

// frame
void Hen::update(float dt) {
    physics::stepWorld(*world_, dt);
    syncSprites();
    if (overflow_) {
        overflow_ = false;
        dropOldestEgg();
    }
    schedule(&Hen::flippingMethod, kFacingCheckEvery);
    for (int entry = 0; entry < kEggsKept; ++entry)
        if (eggs_[entry].body) listenToEgg(entry);
}

// Sprites sit on whole points, so a resting body never makes its picture shimmer.
void Hen::syncSprites() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        Sprite* sprite = physics::spriteOf(body);
        if (!sprite) continue;
        const Vec2 at = physics::toPoints(body->GetPosition(), kRatio);
        sprite->setPosition({static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y))});
        sprite->setRotation(physics::spriteRotation(body->GetAngle()));
    }
}

void Hen::dropOldestEgg() {
    EggEntry& oldest = eggs_[0];
    oldest.sprite->runAction(Sequence::create(FadeOut::create(kOldEggFade), ScaleTo::create(kOldEggShrink, kOldEggScale),
                                              RemoveSelf::create()));
    // A finger may hold this egg: let it go first, or the world would free the joint under us.
    if (eggDragJoint_ && eggDragJoint_->GetBodyB() == oldest.body) {
        world_->DestroyJoint(eggDragJoint_);
        eggDragJoint_ = nullptr;
        grabbedBody_ = nullptr;
    }
    if (grabbedBody_ == oldest.body) grabbedBody_ = nullptr;
    world_->DestroyBody(oldest.body);
    std::move(eggs_.begin() + 1, eggs_.end(), eggs_.begin());
    eggs_[kEggsKept] = {};
}

// A knock needs a strike on the move; it re-arms once the egg is back inside the inner area.
void Hen::listenToEgg(int entry) {
    b2Body* egg = eggs_[entry].body;
    EggWatch& watch = watches_[entry];
    watch.position = egg->GetPosition();
    watch.velocity = egg->GetLinearVelocity();
    for (const MyContact& contact : contactListener_->contacts()) {
        if (isOnFence(contact, egg) && egg->IsAwake() && watch.velocity.x != 0 && watch.velocity.y != 0 &&
            !watch.knocked) {
            watch.knocked = true;
            playSoundEffect(kKnock);
        }
    }
    if (watch.knocked && egg->IsAwake() && isInInnerArea(watch.position)) watch.knocked = false;
}

bool Hen::isOnFence(const MyContact& contact, const b2Body* egg) const {
    const b2Body* a = contact.fixtureA->GetBody();
    const b2Body* b = contact.fixtureB->GetBody();
    return (a == egg && b == fenceBody_) || (a == fenceBody_ && b == egg);
}

bool Hen::isInInnerArea(b2Vec2 position) {
    const double right = VisibleRect::right().x * kMetresPerPoint;
    const double top = VisibleRect::top().y * kMetresPerPoint;
    const double x = position.x, y = position.y;
    return x > kInnerLeft * right && x < kInnerRight * right && y > kInnerBottom * top && y < kInnerTop * top;
}

// Each reading sets her speed sideways and stops any drift up or down.
void Hen::didAccelerate(const Acceleration& reading) {
    if (henBody_->GetType() == b2_staticBody) return;
    henBody_->SetLinearVelocity({static_cast<float>(kTiltSpeed * reading.x), 0});
}

// touches
void Hen::beganTouchAtPosition(Vec2 location) {
    if (henSprite_->getBoundingBox().containsPoint(location)) eggReady_ = true;

    // Newest bodies first; the last hit is the one held.
    const b2Vec2 point = toMetres(location);
    physics::forEachBodyUnder(*world_, point, physics::Tested::kAllButFence, fenceBody_, [this](b2Body* body) {
        if (body == henBody_) {
            henGrabbed_ = true;
        } else {
            eggGrabbed_ = true;
        }
        grabbedBody_ = body;
        return true;
    });

    // Where an egg lies over the hen the hen is the last hit; she alone is held then, so that she
    // keeps her height.
    if (eggGrabbed_) {
        eggGrabbed_ = false;
        if (!eggDragJoint_ && grabbedBody_ != henBody_) eggDragJoint_ = physics::createDragJoint(*world_, fenceBody_, grabbedBody_, point);
    }
    if (henGrabbed_ && !henDragJoint_) {
        henDragJoint_ = physics::createDragJoint(*world_, fenceBody_, grabbedBody_, point);
        setAccelerometerEnabled(false);
    }
}

void Hen::moveObjectAtPosition(Vec2 location) {
    if (eggDragJoint_) eggDragJoint_->SetTarget(toMetres(location));
    // Sideways only: the point she is held by stays at the height it was grabbed at. Her centre's
    // height would pull that point up or down to it, and her with it, whenever she is not held
    // by her middle.
    if (henDragJoint_) henDragJoint_->SetTarget({toMetres(location).x, henDragJoint_->GetTarget().y});
}

void Hen::endTouchAtPosition(Vec2 location) {
    const bool henWasGrabbed = henGrabbed_;
    releaseGrab();
    if (henWasGrabbed && !tapAnimating_) startTapAnimation();
    tapLetter(location, letterSprite_);
}

void Hen::releaseGrab() {
    if (eggDragJoint_) {
        world_->DestroyJoint(eggDragJoint_);
        eggDragJoint_ = nullptr;
        grabbedBody_ = nullptr;
    }
    if (henDragJoint_) {
        world_->DestroyJoint(henDragJoint_);
        henDragJoint_ = nullptr;
        setAccelerometerEnabled(true);
    }
    henGrabbed_ = false;
}

void Hen::startTapAnimation() {
    tapAnimating_ = true;
    henSprite_->stopAllActions();
    henSprite_->runAction(sheetAnimation(kTapFrameNames, kTapFrames, kTapDelay));
    playSoundEffect(kCluck);
    henSprite_->runAction(
        Sequence::create(DelayTime::create(kEggLaidAfter), CallFunc::create([this] { afterFallAnimation2(); })));
    henSprite_->runAction(
        Sequence::create(DelayTime::create(kTapAnimationFor), CallFunc::create([this] { afterFallAnimation(); })));
}

// timers
void Hen::flippingMethod(float) {
    unschedule(&Hen::flippingMethod);
    const int speed = static_cast<int>(henBody_->GetLinearVelocity().x);
    if (speed > 0 && !facingRight_) {
        flipped_ = !flipped_;
        henSprite_->setFlippedX(flipped_);
        facingRight_ = true;
        facingLeft_ = false;
    } else if (speed < 0 && !facingLeft_) {
        flipped_ = !flipped_;
        henSprite_->setFlippedX(flipped_);
        facingLeft_ = true;
        facingRight_ = false;
    }
}

void Hen::afterFallAnimation2() { addNewSpriteWithCoords(henSprite_->getPosition(), eggReady_); }

void Hen::afterFallAnimation() {
    tapAnimating_ = false;
    startIdleLoop();
}

// teardown
Hen::~Hen() {
    world_.reset();
    contactListener_.reset();
}

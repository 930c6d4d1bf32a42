/*
 * Flies the plane as a body in a Box2D world without gravity, fenced in by the screen's edges.
 * Entering the layer builds the world, the sky and the sprites; after that each frame steps the
 * world, copies body positions to the sprites and scrolls two copies of the sky. Tilt and touch
 * both act on the plane's body, and the sprite follows at the next update. A drag switches the
 * accelerometer off so that one of the two steers at a time, and `ratBusy_` spaces out the rat's
 * answers to touch ends.
 */
#include "Airoplane.h"

#include "DriftingPictures.h"
#include "FrameFiles.h"
#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kNoGravity{0, 0};
constexpr bool kAllowSleeping = true;

constexpr physics::Material kPlaneMaterial{1.0f, 0.1f};
// The touch box: 2 / 1.8 of the plane's width, 1.2 of its height, centred on the body.
constexpr float kBoxHalfWidthFactor = 1 / 1.8f;
constexpr float kBoxHalfHeightFactor = 1.2f * 0.5f;
// The body's position falls at 58 % of the picture's width and height, so the picture sits a
// little left of and below the body's centre.
const Vec2 kPlaneAnchor{0.58f, 0.58f};

constexpr float kFirstLetterSoundDelay = 0.25f;
constexpr float kFanDelay = 0.1f;
constexpr float kEyeDelay = 0.2f;
constexpr float kWaveDelay = 0.12f;
constexpr float kHelloAfter = 0.8f;
constexpr double kSkyWrapOverlap = 0.05;  // points each copy steps back when it wraps
constexpr unsigned char kShown = 255;
constexpr unsigned char kHidden = 0;
constexpr int kCloudZ = 1;

const char* const kSky = "letters/bgs/airoplane_bg.png";
const char* const kLetterImage = "letters/alphabets/character_A.png";
const char* const kPlaneImage = "letters/airoplanescene/a_plane.png";
const char* const kFanImage = "letters/airoplanescene/a_fan1.png";
const char* const kFanFrames = "letters/airoplanescene/a_fan%d.png";
const char* const kRatImage = "letters/airoplanescene/a_rat1.png";
const char* const kRatFrames = "letters/airoplanescene/a_rat%d.png";
const char* const kEyeImage = "letters/airoplanescene/a_eye1.png";
const char* const kEyeFrames = "letters/airoplanescene/a_eye%d.png";
const char* const kTune = "a_bg";
const char* const kHelloSound = "a_airplane_ontap";
const char* const kLetterName = "letter_a";

// A blink, then the eye open for 2.6 s: 3.2 s a round.
std::vector<int> blinkFrames() {
    std::vector<int> frames{2, 3, 2};
    // Frame 1 is repeated to hold it: 3 blink frames x 0.2 s = 0.6 s, then 13 x 0.2 s = 2.6 s.
    frames.insert(frames.end(), 13, 1);
    return frames;
}
}  // namespace

// build
void Airoplane::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Airoplane::intializeCurrentScene() {
    ratBusy_ = false;
    dragging_ = 0;
    setAccelerometerEnabled(true);
    // Has to run before the first update, which uses the world and both sky sprites without a null
    // check.
    initPhysics();
    scheduleUpdate();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    setTouchEnabled(true);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

void Airoplane::initPhysics() {
    world_ = physics::createWorld(kNoGravity, kAllowSleeping);
    fenceBody_ = physics::createFence(*world_, physics::fullFence(), kRatio);
    targets_.clear();

    sky1_ = Sprite::create(kSky);
    sky1_->setAnchorPoint({0, 0});
    sky1_->setPosition({0, 0});
    addChild(sky1_, 0);
    sky2_ = Sprite::create(kSky);
    sky2_->setContentSize(sky1_->getContentSize());
    sky2_->setAnchorPoint({0, 0});
    // Copy 2 starts where copy 1 ends, so together they cover two picture widths.
    sky2_->setPosition({sky1_->getContentSize().width, 0});
    addChild(sky2_, 0);

    createObject();
}

void Airoplane::createObject() {
    letter_ = Sprite::create(kLetterImage);
    letter_->setPosition({VisibleRect::left().x + letter_->getContentSize().width * 0.5f, VisibleRect::left().y});
    addChild(letter_, 2);

    // The first cloud comes at once, since the schedule waits 3 s before its own first call. With
    // a crossing of 6 s, about two clouds are in flight at a time.
    addTarget(0);
    schedule(&Airoplane::addTarget, kCloudEvery);

    plane_ = Sprite::create(kPlaneImage);
    plane_->setAnchorPoint(kPlaneAnchor);
    plane_->setPosition(VisibleRect::center());
    addChild(plane_, 2);
    const Size plane = plane_->getContentSize();

    // Half sizes in metres: a plane 180 points wide gives 180 / 1.8 = 100 points, or 3.125 m at 32
    // points per metre.
    const b2PolygonShape box =
        physics::boxShape(plane.width * kBoxHalfWidthFactor / kRatio, plane.height * kBoxHalfHeightFactor / kRatio);
    planeBody_ = physics::makeBodyAt(*world_, VisibleRect::center(), plane_, b2_dynamicBody, box, kPlaneMaterial, kRatio);
    planeFixture_ = planeBody_->GetFixtureList();

    fan_ = Sprite::create(kFanImage);
    // Measured from the plane's lower left corner. As a child of the plane the fan moves with it,
    // and so do the rat and the eye on the rat; update never places them.
    fan_->setPosition({plane.width, plane.height / 1.8f});
    plane_->addChild(fan_);
    fan_->runAction(RepeatForever::create(fileAnimation(kFanFrames, {1, 2, 3, 4}, kFanDelay)));

    rat_ = Sprite::create(kRatImage);
    rat_->setPosition({plane.width / 2.14f, plane.height / 1.3f});
    plane_->addChild(rat_);

    eye_ = Sprite::create(kEyeImage);
    const Size rat = rat_->getContentSize();
    eye_->setPosition({rat.width / 1.518f, rat.height / 1.283f});
    rat_->addChild(eye_);

    eyeBlink();
}

// animationDone counts the eye's running actions to learn whether this loop is alive, so another
// lasting action on the eye would keep the blink from coming back.
void Airoplane::eyeBlink() { eye_->runAction(RepeatForever::create(fileAnimation(kEyeFrames, blinkFrames(), kEyeDelay))); }

// frame
void Airoplane::update(float dt) {
    physics::stepWorld(*world_, dt);
    // Whole points: the plane does not shimmer between pixels. It keeps its pose whatever the body's angle.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        Sprite* sprite = physics::spriteOf(body);
        if (!sprite) continue;
        const b2Vec2 at = body->GetPosition();
        // The casts cut the fraction off: 3.14 m x 32 = 100.48 becomes 100.
        sprite->setPosition({static_cast<float>(static_cast<int>(at.x * kRatio)),
                             static_cast<float>(static_cast<int>(at.y * kRatio))});
    }
    backgroundScroller(dt);
}

// Copy 2 trails copy 1 by one frame's scroll, so no seam opens between them.
void Airoplane::backgroundScroller(float dt) {
    const double s = static_cast<double>(dt) * kSkySpeed;
    const double w1 = sky1_->getContentSize().width;
    const double w2 = sky2_->getContentSize().width;
    // With 1000-point copies, s = 3.2 and copy 1 at -998: x1 becomes -1001.2 and x2 -4.4. Copy 1
    // has left the screen, so it wraps to -1001.2 + 1000 - 0.05 = -1.25. Copy 2 must be worked out
    // from x1 before that wrap.
    double x1 = sky1_->getPositionX() - s;
    double x2 = x1 + w1 - s;
    if (x1 <= -w1) x1 = x1 + w1 - kSkyWrapOverlap;
    if (x2 <= -w2) x2 = x2 + w2 - kSkyWrapOverlap;
    sky1_->setPositionX(static_cast<float>(x1));
    sky2_->setPositionX(static_cast<float>(x2));
}

// Each reading replaces the speed; the fence keeps the plane on the screen.
void Airoplane::didAccelerate(const Acceleration& reading) {
    // A tilt of 0.5 g gives 3.4 m/s, about 109 points per second. Setting a speed other than zero
    // also wakes a sleeping body.
    planeBody_->SetLinearVelocity(
        {static_cast<float>(reading.x * kTiltSpeed), static_cast<float>(reading.y * kTiltSpeed)});
}

// touches
void Airoplane::beganTouchAtPosition(Vec2 location) {
    if (!isOnPlane(location)) return;
    dragging_ = 1;
    // Tilt readings would otherwise go on setting the body's speed while the finger places it.
    setAccelerometerEnabled(false);
}

bool Airoplane::isOnPlane(Vec2 location) const {
    const b2Vec2 p = physics::toMetres(location, kRatio);
    // The box is tested in metres at the body's present pose, the pictures in points. The rat and
    // the fan are children of the plane, so their boxes are taken in world space.
    return planeFixture_->GetShape()->TestPoint(planeBody_->GetTransform(), p) ||
           plane_->getBoundingBox().containsPoint(location) || rat_->getBoundingBoxInWorld().containsPoint(location) ||
           fan_->getBoundingBoxInWorld().containsPoint(location);
}

void Airoplane::moveObjectAtPosition(Vec2 location) {
    if (dragging_ != 1) return;
    setAccelerometerEnabled(false);
    // The finger may go anywhere; the plane stays at least half its size inside the visible edges.
    const Size plane = plane_->getContentSize();
    const Vec2 p = VisibleRect::clampInside(location, plane);
    // The body is moved, not the sprite, because update overwrites the sprite's position from the
    // body. SetTransform jumps straight to the place without being stopped by the fence, so the
    // point has to be clamped first.
    planeBody_->SetTransform(physics::toMetres(p, kRatio), planeBody_->GetAngle());
}

// Any touch end keeps the rat busy for 1.6 s; only one on the plane makes it wave and speak.
void Airoplane::endTouchAtPosition(Vec2 location) {
    // Comes before the busy check, so control goes back to tilting even while the rat is still
    // busy.
    releaseGrab();
    if (!ratBusy_) {
        ratBusy_ = true;
        if (plane_->getBoundingBox().containsPoint(location)) {
            // The separate eye would lie over the waving frames, so its blink stops and it stays
            // hidden until animationDone.
            eye_->stopAllActions();
            eye_->setOpacity(kHidden);
            // 12 frames x 0.12 s = 1.44 s, which ends before the busy time of 1.6 s does.
            rat_->runAction(fileAnimation(kRatFrames, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, kWaveDelay));
            rat_->runAction(Sequence::create(DelayTime::create(kHelloAfter), CallFunc::create([this] { playOnTap(); })));
        }
        // Started for touches off the plane too: this callback is what clears `ratBusy_`, and
        // without it the rat would not react again.
        rat_->runAction(Sequence::create(DelayTime::create(kRatBusyFor), CallFunc::create([this] { animationDone(); })));
    }
    tapLetter(location, letter_);
}

void Airoplane::releaseGrab() {
    setAccelerometerEnabled(true);
    dragging_ = 0;
}

// timers and action ends
void Airoplane::addTarget(float) {
    targets_.emplace_back(spawnCloud(*this, kCloudZ, kCloudTag, CloudHeading::kLeftward, kCloudCrossing,
                                     [this](Node* node) { spriteMoveFinished(node); }));
}

void Airoplane::spriteMoveFinished(Node* node) {
    // The reference in `targets_` keeps the cloud alive once the layer lets go of it, so its tag
    // can still be read; forgetting it comes last.
    removeChild(node, true);
    if (node->getTag() == kCloudTag) forgetPicture(targets_, node);
}

void Airoplane::playOnTap() { playSoundEffect(kHelloSound); }

void Airoplane::animationDone() {
    ratBusy_ = false;
    dragging_ = 0;
    eye_->setOpacity(kShown);
    // One blink loop at a time: a release off the plane left the first one running.
    if (eye_->getNumberOfRunningActions() == 0) eyeBlink();
}

// teardown
Airoplane::~Airoplane() {
    // Takes the fence, the plane's body and its fixture along, so those pointers are dead from
    // here on.
    world_.reset();
    targets_.clear();
}

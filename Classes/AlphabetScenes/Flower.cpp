#include "Flower.h"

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
#include "engine/action/RotateActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = false;  // a slowly braking flower must not freeze before it stops

// The hub and the disc meet only category 2, which nothing has: the petals turn through the
// fence and the hub without touching either.
constexpr uint16_t kHubCategory = 0x0001, kDiscCategory = 0x0004, kPinnedMask = 0x0002;
constexpr float kHubDensity = 10.0f;
constexpr float kDiscDensity = 500.0f;
constexpr float kFriction = 2.5f;
constexpr uint32 kAllOverlays =
    b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit | b2Draw::e_centerOfMassBit;

constexpr int kBackgroundZ = 0, kStemZ = 2, kPetalsZ = 3, kCentreZ = 4, kLeafZ = 4, kFaceZ = 5;
constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/flowerbg.png";
const char* const kStemImage = "letters/flowerscene/stick.png";
const char* const kLowerLeafImage = "letters/flowerscene/leaf2.png";
const char* const kUpperLeafImage = "letters/flowerscene/leaf1.png";
const char* const kFaceSheet = "letters/flowerscene/flower_expression.plist";
const char* const kLetterImage = "letters/alphabets/character_F.png";
const char* const kPetalImages[Flower::kDesignCount] = {
    "letters/flowerscene/flower1.png", "letters/flowerscene/flower2.png", "letters/flowerscene/flower3.png"};
const char* const kCentreImages[Flower::kDesignCount] = {"letters/flowerscene/flower1_inner.png",
                                                          "letters/flowerscene/flower2_inner.png",
                                                          "letters/flowerscene/flower3_inner.png"};
const char* const kTune = "f_bg";
const char* const kFaceSound = "f_flower_face";
const char* const kLeafSound = "f_flower_leaf";
const char* const kLetterName = "letter_f";

// A blink, then the face rests open; and a laugh that holds its widest frame before it ends.
const std::vector<int> kIdleFrames = {1, 2, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const std::vector<int> kTapFrames = {4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 1};

Animate* faceFrames(const std::vector<int>& numbers) {
    std::vector<std::string> names;
    for (const int n : numbers) names.push_back("flower_fe" + std::to_string(n) + ".png");
    return Animate::create(Animation::createWithFrameNames(names, Flower::kFaceFrameDelay));
}
}  // namespace

// build
void Flower::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Flower::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    // Attached with every overlay, but the draw step never asks it to draw.
    debugDraw_ = std::make_unique<Box2DDebugDraw>(kRatio);
    debugDraw_->SetFlags(kAllOverlays);
    world_->SetDebugDraw(debugDraw_.get());
    fenceBody_ = physics::createFence(*world_, physics::fullFence(), kRatio);
}

void Flower::intializeCurrentScene() {
    setTouchEnabled(true);
    initPhysics();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);

    SpriteFrameCache& frames = Director::getInstance().getSpriteFrameCache();
    frames.removeUnusedSpriteFrames();
    frames.addSpriteFramesWithFile(kFaceSheet);
    dragJoint_ = nullptr;
    touchedBody_ = nullptr;

    Sprite* background = Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    background->setPosition({0, 0});
    addChild(background, kBackgroundZ);

    placeFlower();

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setAnchorPoint({0.5f, 0.5f});
    const Vec2 middle = VisibleRect::center();
    letterSprite_->setPosition({middle.x - letterSprite_->getContentSize().width * 1.25f, middle.y});
    addChild(letterSprite_, kBackgroundZ);

    scheduleUpdate();
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

// The petals are first laid out by their corner; from the first step on they sit on their
// body at the flower's centre, where the centre disc, the face and both bodies already are.
void Flower::placeFlower() {
    const Vec2 middle = VisibleRect::center();
    stemSprite_ = Sprite::create(kStemImage);
    stemSprite_->setAnchorPoint({0.5f, 1});
    stemSprite_->setPosition({middle.x + 80, middle.y + 20});
    addChild(stemSprite_, kStemZ);
    const Vec2 stemTop = stemSprite_->getPosition();

    petalsSprite_ = Sprite::create(kPetalImages[0]);
    petalsSprite_->setAnchorPoint({0.49f, 0.49f});
    const Size petals = petalsSprite_->getContentSize();
    petalsSprite_->setPosition({stemTop.x - 0.5f * petals.width, stemTop.y - 20 - petals.height / 3});
    addChild(petalsSprite_, kPetalsZ);
    const Vec2 laidOut = petalsSprite_->getPosition();
    const Vec2 centre{laidOut.x + 0.5f * petals.width, laidOut.y + 0.5f * petals.height};

    designIndex_ = 0;
    centreSprite_ = Sprite::create(kCentreImages[0]);
    centreSprite_->setAnchorPoint({0.5f, 0.5f});
    centreSprite_->setPosition(centre);
    addChild(centreSprite_, kCentreZ);

    faceSprite_ = Sprite::createWithSpriteFrameName("flower_fe1.png");
    faceSprite_->setAnchorPoint({0.5f, 0.5f});
    faceSprite_->setPosition(centre);
    addChild(faceSprite_, kFaceZ);
    flowerNormalExpression();

    lowerLeafSprite_ = Sprite::create(kLowerLeafImage);
    lowerLeafSprite_->setAnchorPoint({0, 0});
    lowerLeafSprite_->setPosition({laidOut.x + 0.5f * petals.width - 10, laidOut.y - 0.5f * petals.height + 42});
    addChild(lowerLeafSprite_, kLeafZ);

    // Its height comes from the petals' size alone, whatever the screen.
    upperLeafSprite_ = Sprite::create(kUpperLeafImage);
    upperLeafSprite_->setAnchorPoint({1, 0});
    upperLeafSprite_->setPosition({laidOut.x + petals.width / 3 + 16, petals.height / 3 - 10});
    addChild(upperLeafSprite_, kLeafZ);

    pinPetals(centre, petals.width);
}

// A static box at the centre holds a heavy disc on a hinge whose motor, asked for no speed,
// brakes any spin with a small torque.
void Flower::pinPetals(Vec2 centre, float petalsWidth) {
    const float half = petalsWidth / 10 / kRatio;
    const b2PolygonShape box = physics::boxShape(half, half);
    hubBody_ = physics::makeBodyAt(*world_, centre, nullptr, b2_staticBody, box,
                                   {kHubDensity, kFriction, 0, kHubCategory, kPinnedMask}, kRatio);
    hubBody_->SetFixedRotation(true);

    const b2CircleShape disc = physics::circleShape(0.5f * petalsWidth / kRatio);
    discBody_ = physics::makeBodyAt(*world_, centre, petalsSprite_, b2_dynamicBody, disc,
                                    {kDiscDensity, kFriction, 0, kDiscCategory, kPinnedMask}, kRatio);

    b2RevoluteJointDef pin;
    pin.Initialize(hubBody_, discBody_, discBody_->GetPosition());
    pin.localAnchorA.SetZero();
    pin.localAnchorB.SetZero();
    pin.referenceAngle = 0;
    pin.enableLimit = false;
    pin.enableMotor = true;
    pin.motorSpeed = 0;
    pin.maxMotorTorque = kBrakeTorque;
    world_->CreateJoint(&pin);
}

// frame
void Flower::update(float dt) {
    physics::stepWorld(*world_, dt);
    physics::syncSprites(*world_, kRatio, true);
}

// touches
void Flower::beganTouchAtPosition(Vec2 location) {
    moveCount_ = 0;
    if (hitsImageRect(petalsSprite_, location)) petalsTouched_ = true;

    // The list runs newest first and the last hit wins: near the centre the hub beats the disc,
    // and holding the hub holds nothing, as it cannot move.
    const b2Vec2 p = physics::toMetres(location, kRatio);
    touchedBody_ = physics::bodyUnder(*world_, p, physics::kLastBodyButFence, fenceBody_);
    if (!touchedBody_) return;
    if (dragJoint_) world_->DestroyJoint(dragJoint_);
    dragJoint_ = physics::createDragJoint(*world_, fenceBody_, touchedBody_, p, kDragForcePerKilogram);
}

void Flower::moveObjectAtPosition(Vec2 location) {
    ++moveCount_;
    if (dragJoint_) dragJoint_->SetTarget(physics::toMetres(location, kRatio));
}

// The face lies on the petals and takes their taps first; a touch that began on the petals and
// ended elsewhere leaves them armed, so a later short touch that only ends there still counts.
void Flower::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    if (hitsFace(location)) {
        if (!faceBusy_) flowerTouchExpression();
    } else if (hitsImageRect(petalsSprite_, location)) {
        if (moveCount_ <= kMaxTapMoves && petalsTouched_) {
            changeFlowerImage();
            petalsTouched_ = false;
        }
        moveCount_ = 0;
    } else if (!shakeLeafAt(location, lowerLeafSprite_)) {
        shakeLeafAt(location, upperLeafSprite_);
    }
    tapLetter(location, letterSprite_);
}

void Flower::releaseGrab() {
    if (!dragJoint_) return;
    world_->DestroyJoint(dragJoint_);
    dragJoint_ = nullptr;
}

// The middle half of the face's image rectangle: its sides are petals.
bool Flower::hitsFace(Vec2 location) const {
    const Vec2 local = faceSprite_->convertToNodeSpace(location);
    // The whole picture, its transparent border too: the sheet stores the frame trimmed.
    const Size size = faceSprite_->getContentSize();
    const Rect area{size.width * 0.25f, 0, size.width * 0.5f, size.height};
    return area.containsPoint(local);
}

// True when the point is on the leaf; a leaf that is still shaking ignores the tap.
bool Flower::shakeLeafAt(Vec2 location, Sprite* leaf) {
    if (!hitsImageRect(leaf, location)) return false;
    if (leaf->getNumberOfRunningActions() != 0) return true;
    RotateBy* up = RotateBy::create(kLeafShakeStep, kLeafShakeAngle);
    RotateBy* down = RotateBy::create(kLeafShakeStep, -kLeafShakeAngle);
    leaf->runAction(Repeat::create(Sequence::create(up, up->reverse(), down, down->reverse()), kLeafShakes));
    playSoundEffect(kLeafSound);
    return true;
}

// The sprites keep their rectangles, places and turn; the three designs are drawn at one size.
void Flower::changeFlowerImage() {
    designIndex_ = (designIndex_ + 1) % kDesignCount;
    TextureCache& textures = Director::getInstance().getTextureCache();
    petalsSprite_->setTexture(textures.addImage(kPetalImages[designIndex_]));
    centreSprite_->setTexture(textures.addImage(kCentreImages[designIndex_]));
}

// timers
void Flower::flowerNormalExpression() {
    faceBusy_ = false;
    faceSprite_->stopAllActions();
    Animate* blink = faceFrames(kIdleFrames);
    faceSprite_->runAction(Sequence::create(blink, blink->reverse(), DelayTime::create(kIdleRest),
                                            CallFunc::create([this] { flowerTapFinished(); })));
    log("noOfImage : %d", static_cast<int>(kIdleFrames.size()));
}

void Flower::flowerTouchExpression() {
    faceBusy_ = true;
    faceSprite_->stopAllActions();
    faceSprite_->runAction(
        Sequence::create(faceFrames(kTapFrames), CallFunc::create([this] { flowerTapFinished(); })));
    playSoundEffect(kFaceSound);
    log("noOfImage : %d", static_cast<int>(kTapFrames.size()));
}

void Flower::flowerTapFinished() { flowerNormalExpression(); }

// teardown
// The base drops the textures nothing uses once the children are gone.
Flower::~Flower() {
    world_.reset();  // with the bodies, the pin and any drag joint
    debugDraw_.reset();
}

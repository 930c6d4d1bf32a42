/*
 * Holds a car on a horizontal rail in a Box2D world without gravity, with two motor-driven wheels
 * on sprung axles, in front of a scrolling landscape. Two callbacks share the frame work: update
 * steps the world and copies the bodies' poses to the sprites, while updateBackground scrolls the
 * landscape and sets the wheels spinning again. A grab creates a drag joint and a light beam
 * together, and a touch end removes both before it looks for a tap on the car or the letter. The
 * driver's sprite runs an idle loop, which the horn sequence interrupts and then starts afresh.
 */
#include "Car.h"

#include <cmath>
#include <vector>

#include "FrameFiles.h"
#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/DragJoint.h"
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
// The rail holds the car's height, so nothing has to carry its weight.
const b2Vec2 kNoGravity{0, 0};
constexpr bool kAllowSleeping = true;

constexpr float kRoadHalfHeight = 0.1f;  // metres
constexpr uint16 kCarCategory = 1, kCarMask = 1;
constexpr physics::Material kRoadMaterial{1.0f, 0.3f, 0.1f};
constexpr physics::Material kCarMaterial{3.5f, 0.3f, 0.1f, kCarCategory, kCarMask};
constexpr physics::Material kWheelMaterial{1.0f, 0.8f, 0.1f, kCarCategory, kCarMask};

constexpr float kMaxMotorTorque = 22;
constexpr float kSuspensionHz = 4.0f;         // at set-up
constexpr float kDrivingSuspensionHz = 7.6f;  // every frame after
constexpr float kSuspensionDamping = 1.0f;
const b2Vec2 kSuspensionAxis{0, 1};
const b2Vec2 kRailAxis{1, 0};
constexpr float kDragForcePerKilogram = 100;

// The side walls stand a tenth of the window inside the visible edges. The car starts beside the
// left one, clear of the contact skins of its box and the wall: a start across it shoves the car.
constexpr float kWallInsetPerWindowWidth = 0.1f;
// One skin for the car's box and one for the wall: at Box2D's usual radius of 0.01 m that makes 2
// x 0.01 x 32 = 0.64 points.
constexpr float kClearOfWall = 2 * b2_polygonRadius * Car::kRatio;  // points
// Where the wheel arches are drawn, as fractions of the car's width from its front (left) end.
constexpr float kWheelPlaces[2] = {0.215f, 0.78f};

constexpr int kLetterZ = 2, kFlashlightZ = 2, kCarZ = 3, kWheelZ = 4;

constexpr float kFirstLetterSoundDelay = 0.25f;
constexpr float kDrivingDelay = 0.25f;
constexpr float kHornPressDelay = 0.1f;
constexpr float kHornAfter = 0.4f;
// 2, 3, 4, 5, 6, 5, 4, 3, 2, then the resting frame for two seconds.
const std::vector<int> kDrivingFrames{2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1};
const std::vector<int> kHornFrames{1, 2, 3, 4, 5, 6, 7, 8};

const char* const kSheet = "letters/carscene/car_spritesheet.plist";
const char* const kLetterImage = "letters/alphabets/character_C.png";
const char* const kCarFrame = "car.png";
const char* const kWheelFrame = "car_wheel.png";
const char* const kFlashlightFrame = "car_flashlight.png";
const char* const kDriverFrame = "car_d1.png";
const char* const kDrivingFrameNames = "car_d%d.png";
const char* const kHornFrameNames = "car_m%d.png";
const char* const kTune = "c_bg";
const char* const kHorn = "c_car_horn";
const char* const kLetterName = "letter_c";

b2Vec2 toMetres(Vec2 points) { return physics::toMetres(points, Car::kRatio); }

// Looks the frames up by name, so the sprite sheet has to be loaded first. When the animation
// ends, the sprite gets back the frame it showed at the start.
Animate* sheetAnimation(const char* pattern, const std::vector<int>& numbers, float delay) {
    Animation* animation = Animation::createWithFrameNames(numberedFiles(pattern, numbers), delay);
    animation->setRestoreOriginalFrame(true);
    return Animate::create(animation);
}
}  // namespace

// build
void Car::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Car::intializeCurrentScene() {
    setTouchEnabled(true);
    const Director& director = Director::getInstance();
    windowSize_ = director.getWinSize();
    visibleSize_ = director.getVisibleSize();
    wheelSpinSpeed_ = kWheelSpinSpeed;
    // The car, the wheels, the driver and the beam are all made from frames of this sheet, so it
    // is loaded before initPhysics builds them.
    Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(kSheet);
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    addBackgroundNode();
    dragJoint_ = nullptr;
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
    scheduleUpdate();
}

void Car::addBackgroundNode() {
    background_.build(*this, scrolling::kCar);
    // Called every frame. It uses the wheel bodies and axles, which initPhysics makes later in the
    // same set-up, before a scheduled call can arrive.
    schedule(&Car::updateBackground, 0);
}

void Car::initPhysics() {
    world_ = physics::createWorld(kNoGravity, kAllowSleeping);
    const float inset = windowSize_.width * kWallInsetPerWindowWidth;
    const Vec2 lb = VisibleRect::leftBottom(), lt = VisibleRect::leftTop();
    const Vec2 rb = VisibleRect::rightBottom(), rt = VisibleRect::rightTop();
    // The floor and the ceiling span the full width while the side walls stand further in: a
    // window 960 points wide puts them 96 points inside the visible edges.
    fenceBody_ = physics::createFence(*world_,
                                      {{lb, rb},
                                       {{lb.x + inset, lb.y}, {lt.x + inset, lt.y}},
                                       {lt, rt},
                                       {{rt.x - inset, rt.y}, {rb.x - inset, rb.y}}},
                                      kRatio);
    createObject();
}

void Car::createObject() {
    const Vec2 lb = VisibleRect::leftBottom();

    letter_ = Sprite::create(kLetterImage);
    letter_->setPosition({VisibleRect::left().x + 0.5f * letter_->getContentSize().width, VisibleRect::left().y});
    addChild(letter_, kLetterZ);

    // The road: a thin static box twice the window wide, just above the bottom.
    b2PolygonShape road;
    // SetAsBox takes half sizes, so passing the whole window width makes the road twice as wide,
    // and 0.1 m makes it 0.2 m, or 6.4 points, thick.
    road.SetAsBox(windowSize_.width / kRatio, kRoadHalfHeight);
    roadBody_ = physics::makeBodyAt(*world_, {VisibleRect::bottom().x, windowSize_.height / 12 + VisibleRect::bottom().y},
                                    nullptr, b2_staticBody, road, kRoadMaterial, kRatio);

    carSprite_ = Sprite::createWithSpriteFrameName(kCarFrame);
    const Size car = carSprite_->getContentSize();
    // With a window 960 points wide and the visible edge at 0, the car's left end is at 96 + 0.64
    // = 96.64.
    const float carLeft = lb.x + windowSize_.width * kWallInsetPerWindowWidth + kClearOfWall;
    carSprite_->setPosition({carLeft + 0.5f * car.width, lb.y + 0.95f * car.height});
    addChild(carSprite_, kCarZ);

    const b2PolygonShape box = physics::boxShape(car.width / 2 / kRatio, car.height / 2 / kRatio);
    carBody_ = physics::makeBody(*world_, carSprite_, b2_dynamicBody, box, kCarMaterial, kRatio);

    // The axles join the wheels to the car's body, so that body has to be there already.
    createWheels({carLeft, lb.y});

    // The rail: the car slides along the road and cannot turn.
    b2PrismaticJointDef rail;
    // Initialize takes the present offset and angle between car and road as the ones to keep, so
    // both must be in place by now. The joint has no limits of its own; the side walls end the
    // car's travel.
    rail.Initialize(carBody_, roadBody_, roadBody_->GetWorldCenter(), kRailAxis);
    rail.collideConnected = true;
    world_->CreateJoint(&rail);

    driver_ = Sprite::createWithSpriteFrameName(kDriverFrame);
    driver_->setAnchorPoint({0.5f, 0.5f});
    driver_->setPosition({car.width / 2.35f, car.height / 1.46f});
    carSprite_->addChild(driver_);
    driving();
}

// `carLeftBottom`: the car's left end and the visible bottom.
void Car::createWheels(Vec2 carLeftBottom) {
    const float carWidth = carSprite_->getContentSize().width;
    for (int i = 0; i < 2; ++i) {
        Sprite* wheel = Sprite::createWithSpriteFrameName(kWheelFrame);
        const Size size = wheel->getContentSize();
        // With the car's left end at 96.64 and a width of 200, the wheels stand at 96.64 + 43 =
        // 139.64 and 96.64 + 156 = 252.64. Their centres are one full wheel height above the
        // visible bottom.
        wheel->setPosition({carLeftBottom.x + kWheelPlaces[i] * carWidth, carLeftBottom.y + size.height});
        addChild(wheel, kWheelZ);
        wheelSprites_[i] = wheel;

        b2CircleShape disc;
        disc.m_radius = size.width / 2 / kRatio;
        wheelBodies_[i] = physics::makeBody(*world_, wheel, b2_dynamicBody, disc, kWheelMaterial, kRatio);

        b2WheelJointDef axle;
        // The anchor is the wheel's centre, so the wheel turns about its own middle and springs up
        // and down along the vertical axis.
        axle.Initialize(carBody_, wheelBodies_[i], wheelBodies_[i]->GetPosition(), kSuspensionAxis);
        axle.enableMotor = true;
        axle.motorSpeed = kMotorSpeed;
        axle.maxMotorTorque = kMaxMotorTorque;
        physics::setSpring(axle, kSuspensionHz, kSuspensionDamping);
        // Car and wheels have the same category and mask, so without this a wheel reaching into
        // the car's box would be pushed out of it.
        axle.collideConnected = false;
        wheelJoints_[i] = static_cast<b2WheelJoint*>(world_->CreateJoint(&axle));
    }
}

// The driver's idle loop; each round ends on the resting frame it started from.
void Car::driving() {
    // One round is 9 moving frames and 8 resting ones: 17 x 0.25 s = 4.25 s.
    driver_->runAction(RepeatForever::create(sheetAnimation(kDrivingFrameNames, kDrivingFrames, kDrivingDelay)));
}

// frame
void Car::update(float dt) {
    physics::stepWorld(*world_, dt);
    // Whole points, so the car and its wheels never shimmer between pixels.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        Sprite* sprite = physics::spriteOf(body);
        if (!sprite) continue;
        // The fraction is dropped, not rounded: 5.02 m x 32 = 160.64 becomes 160.
        sprite->setPosition({std::trunc(body->GetPosition().x * kRatio), std::trunc(body->GetPosition().y * kRatio)});
        sprite->setRotation(physics::spriteRotation(body->GetAngle()));
    }
}

void Car::updateBackground(float dt) {
    background_.scroll(dt);
    // Written anew each frame, over whatever the motor and contacts have made of the spin.
    // Negative angles run clockwise in Box2D; 110 rad/s is about 17.5 turns a second.
    for (b2Body* wheel : wheelBodies_) wheel->SetAngularVelocity(-wheelSpinSpeed_);
    for (b2WheelJoint* axle : wheelJoints_) {
        // Replaces the softer set-up spring from the first call on.
        physics::setSpring(*axle, kDrivingSuspensionHz, kSuspensionDamping);
        axle->SetMotorSpeed(kMotorSpeed);
    }
}

void Car::setMotorSpeeds(float speed) {
    for (b2WheelJoint* axle : wheelJoints_) axle->SetMotorSpeed(speed);
}

// touches
void Car::beganTouchAtPosition(Vec2 location) {
    if (dragJoint_) return;  // a second finger changes nothing
    const b2Vec2 point = toMetres(location);
    // Only the car's box can be grabbed. A touch on a wheel outside it starts no drag, yet lifting
    // the finger there still sounds the horn.
    if (carBody_->GetFixtureList()->TestPoint(point)) {
        // The road serves as the fixed end of the joint. The rail lets only the sideways part of
        // the pull move the car, so the finger may wander up and down.
        dragJoint_ = physics::createDragJoint(*world_, roadBody_, carBody_, point, kDragForcePerKilogram);
        grabMarker_ = 1;
        // No earlier beam can be left here: releaseGrab clears the joint and the beam together,
        // and a grab needs the joint to be null.
        flashlight_ = Sprite::createWithSpriteFrameName(kFlashlightFrame);
        const Vec2 car = carSprite_->getPosition();
        const Size beam = flashlight_->getContentSize();
        // The car's front is its left end, so the beam goes to that side: one 100 points wide has
        // its centre 140 points left of the car's.
        flashlight_->setPosition({car.x - 1.4f * beam.width, car.y - beam.height / 2.4f});
        addChild(flashlight_, kFlashlightZ);
    }
    for (b2Body* wheel : wheelBodies_) wheel->SetAwake(true);
}

void Car::moveObjectAtPosition(Vec2 location) {
    if (!dragJoint_) return;
    dragJoint_->SetTarget(toMetres(location));
    // The cast drops the fraction, so anything slower than 1 m/s counts as standing still.
    if (static_cast<int>(carBody_->GetLinearVelocity().x) != 0) setMotorSpeeds(kMotorSpeed);
    // Only x is followed, since the rail keeps the car's height.
    if (flashlight_) flashlight_->setPositionX(carSprite_->getPositionX() - 1.4f * flashlight_->getContentSize().width);
}

void Car::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    // The place where the finger lifts decides, not where it went down.
    if (grabMarker_ <= kMaxTapGrabMarker && isOnCarOrWheel(location)) honk();
    tapLetter(location, letter_);
}

void Car::releaseGrab() {
    if (dragJoint_) {
        world_->DestroyJoint(dragJoint_);
        // A null pointer is what lets the next touch grab, and it keeps a second touch end from
        // destroying the joint again.
        dragJoint_ = nullptr;
    }
    setMotorSpeeds(kMotorSpeed);
    removeFlashlight();
}

bool Car::isOnCarOrWheel(Vec2 location) const {
    // These are the pictures' rectangles, so a point in the corner beside a round wheel counts as
    // a hit.
    return carSprite_->getBoundingBox().containsPoint(location) ||
           wheelSprites_[0]->getBoundingBox().containsPoint(location) ||
           wheelSprites_[1]->getBoundingBox().containsPoint(location);
}

// The driver presses the horn and lets go, then drives on; the horn sounds 0.4 s in. A second
// tap stops both, the pending horn included, and starts again.
void Car::honk() {
    // Without this the idle loop would go on changing the driver's frames during the horn
    // sequence.
    driver_->stopAllActions();
    Animate* press = sheetAnimation(kHornFrameNames, kHornFrames, kHornPressDelay);
    // 8 frames x 0.1 s forward and the same back take 1.6 s, then the idle loop returns. The sound
    // has an action of its own so that it can start at 0.4 s, while the press is still playing.
    driver_->runAction(Sequence::create(press, press->reverse(), CallFunc::create([this] { driving(); })));
    driver_->runAction(Sequence::create(DelayTime::create(kHornAfter), CallFunc::create([this] { playHorn(); })));
}

// A touch end that began off the car, or a second finger's, finds no beam: nothing to remove.
void Car::removeFlashlight() {
    if (!flashlight_) return;
    removeChild(flashlight_, true);
    // The layer has let go of the sprite, so the pointer must not be used again.
    flashlight_ = nullptr;
}

// timers
void Car::playHorn() { playSoundEffect(kHorn); }

// teardown
Car::~Car() {
    // The driver's actions hold callbacks into this object, so they end before it does. The
    // pointer is still null if the layer was never entered.
    if (driver_) driver_->stopAllActions();
    // Frees the bodies and the joints together, a drag joint still held by a finger included.
    world_.reset();
}

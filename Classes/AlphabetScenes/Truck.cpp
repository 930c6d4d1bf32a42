#include "Truck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/DragJoint.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/FadeActions.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = true;

constexpr float kRoadHalfHeight = 0.1f;  // metres
constexpr uint16 kCategory = 1, kMask = 1, kEverything = 0xFFFF;
constexpr physics::Material kRoadMaterial{1.0f, 0.3f, 0.1f, kCategory, kEverything};
constexpr physics::Material kTruckMaterial{3.0f, 0.4f, 0.1f, kCategory, kMask};  // the cab and the bed
// Their masks differ but act alike: everything here is category 1.
constexpr physics::Material kWheelMaterials[2] = {{1.0f, 0.3f, 0, kCategory, kMask},
                                                  {1.0f, 0.3f, 0, kCategory, kEverything}};
constexpr physics::Material kBallMaterial{0.5f, 0.1f, 0, kCategory, kMask};

constexpr float kMaxMotorTorque = 5;
constexpr float kSuspensionHz = 4.0f, kSuspensionDamping = 1.0f;
const b2Vec2 kSuspensionAxis{0, 1};
const b2Vec2 kRoadAxis{1, 0};
constexpr float kDragForcePerKilogram = 700;
// The slide's brake: it holds the truck against the tipping bed and the balls; a drag lets it off.
constexpr float kBrakeForcePerKilogram = 50;

// The hinge at the back of the chassis. It starts at angle 0, above its upper limit, so the
// bed swings back to -1 rad and the motor holds it against that limit.
const b2Vec2 kHingeOnTruck{2.8f, -0.5f};  // metres from the truck's centre
const b2Vec2 kHingeOnBed{1.5f, -1.0f};    // metres from the bed's centre
constexpr float kHingeLowest = -50, kHingeHighest = -1.0f;  // radians
constexpr float kHingeMotorSpeed = 10, kHingeMotorTorque = 100;

constexpr int kBackgroundZ = 0, kLetterZ = 1, kBallZ = 1, kTruckZ = 2;

constexpr float kFirstLetterSoundDelay = 0.25f;
constexpr float kBallFadeFor = 0.5f, kBallShrinkFor = 1.0f, kBallShrunkScale = 0.1f;

const char* const kBackground = "letters/bgs/truck_bg.png";
const char* const kLetterImage = "letters/alphabets/character_T.png";
const char* const kTruckImage = "letters/truckscene/truck1.png";
const char* const kBedImage = "letters/truckscene/truck2.png";
const char* const kWheelImage = "letters/truckscene/truck_wheel.png";
const char* const kBallImages[3] = {"letters/truckscene/ball1", "letters/truckscene/ball2",
                                    "letters/truckscene/ball3"};
const char* const kTune = "t_bg";
const char* const kBallsSound = "t_truck_ontap";
const char* const kLetterName = "letter_t";

b2Vec2 toMetres(Vec2 points) { return physics::toMetres(points, Truck::kRatio); }

b2CircleShape disc(float radiusInPoints) { return physics::circleShape(radiusInPoints / Truck::kRatio); }

b2Body* createDynamicBody(b2World& world, Sprite* sprite, const b2Shape& shape, const physics::Material& material) {
    return physics::makeBody(world, sprite, b2_dynamicBody, shape, material, Truck::kRatio);
}

// The truck's horizontal speed in whole metres per second: slower than 1 m/s either way is 0.
int wholeSpeed(const b2Body* body) { return static_cast<int>(body->GetLinearVelocity().x); }
}  // namespace

// build
void Truck::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Truck::intializeCurrentScene() {
    windowSize_ = Director::getInstance().getWinSize();
    tipping_ = false;
    moved_ = false;
    dragJoint_ = nullptr;
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
    scheduleUpdate();
}

void Truck::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    const Vec2 lb = VisibleRect::leftBottom(), lt = VisibleRect::leftTop();
    const Vec2 rb = VisibleRect::rightBottom(), rt = VisibleRect::rightTop();
    fenceBody_ = physics::createFence(*world_, {{lb, rb}, {lb, lt}, {lt, rt}, {rt, rb}}, kRatio);
    createObject();
}

void Truck::createObject() {
    const Vec2 b = VisibleRect::bottom();

    Sprite* background = Sprite::create(kBackground);
    background->setPosition(VisibleRect::center());
    addChild(background, kBackgroundZ);

    letter_ = Sprite::create(kLetterImage);
    const Size letter = letter_->getContentSize();
    letter_->setPosition({VisibleRect::left().x + letter.width / 1.8f, VisibleRect::left().y + letter.height / 3});
    addChild(letter_, kLetterZ);

    // The road: a thin static box twice the window wide, a ninth of the window above the bottom.
    b2PolygonShape road;
    road.SetAsBox(windowSize_.width / kRatio, kRoadHalfHeight);
    roadBody_ = physics::makeBodyAt(*world_, {b.x, windowSize_.height / 9 + b.y}, nullptr, b2_staticBody, road,
                                    kRoadMaterial, kRatio);

    truckSprite_ = Sprite::create(kTruckImage);
    const Size truck = truckSprite_->getContentSize();
    truckSprite_->setPosition({b.x + truck.width / 2.5f, b.y + 1.3f * truck.height});
    addChild(truckSprite_, kTruckZ);
    truckBody_ = createDynamicBody(*world_, truckSprite_,
                                   physics::boxShape(truck.width / 2 / kRatio, truck.height / 2 / kRatio), kTruckMaterial);

    createWheels(b);
    setTouchEnabled(true);

    // The truck slides along the road and never turns. Unless a finger moves it, a brake on the
    // slide keeps it where it stands whatever the bed and the balls do: the tyres' grip alone,
    // with the chassis held up by the slide, is too weak to stop it coasting.
    b2PrismaticJointDef slide;
    slide.Initialize(truckBody_, fenceBody_, fenceBody_->GetWorldCenter(), kRoadAxis);
    slide.collideConnected = true;
    slide.enableMotor = true;
    slide.motorSpeed = 0;
    slide.maxMotorForce = kBrakeForcePerKilogram * truckBody_->GetMass();
    slide_ = static_cast<b2PrismaticJoint*>(world_->CreateJoint(&slide));

    createBed(b, truck.height);
}

void Truck::createWheels(Vec2 bottom) {
    const float truckWidth = truckSprite_->getContentSize().width;
    for (int i = 0; i < 2; ++i) {
        Sprite* wheel = Sprite::create(kWheelImage);
        const Size size = wheel->getContentSize();
        wheel->setPosition({i == 0 ? bottom.x + 0.7f * size.width : bottom.x + truckWidth / 1.5f, bottom.y + size.height});
        addChild(wheel, kTruckZ);
        wheelSprites_[i] = wheel;
        wheelBodies_[i] = createDynamicBody(*world_, wheel, disc(size.width / 2.1f), kWheelMaterials[i]);
    }
    for (int i = 0; i < 2; ++i) {
        b2WheelJointDef axle;
        axle.Initialize(truckBody_, wheelBodies_[i], wheelBodies_[i]->GetPosition(), kSuspensionAxis);
        axle.enableMotor = true;
        axle.maxMotorTorque = kMaxMotorTorque;
        axle.motorSpeed = 0;
        physics::setSpring(axle, kSuspensionHz, kSuspensionDamping);
        wheelJoints_[i] = static_cast<b2WheelJoint*>(world_->CreateJoint(&axle));
    }
}

void Truck::createBed(Vec2 bottom, float truckHeight) {
    bedSprite_ = Sprite::create(kBedImage);
    const Size bed = bedSprite_->getContentSize();
    bedSprite_->setPosition({bottom.x + 0.56f * bed.width, bottom.y + 1.55f * truckHeight});
    addChild(bedSprite_, kTruckZ);
    // The box is the tub's floor: the middle two thirds of the picture, a sixth of its height.
    bedBody_ = createDynamicBody(*world_, bedSprite_,
                                 physics::boxShape(bed.width / 2 / 1.5f / kRatio, bed.height / 2 / 6 / kRatio),
                                 kTruckMaterial);

    weldDef_.Initialize(truckBody_, bedBody_, bedBody_->GetWorldCenter());
    weldJoint_ = static_cast<b2WeldJoint*>(world_->CreateJoint(&weldDef_));
}

// frame
void Truck::update(float dt) {
    physics::stepWorld(*world_, dt);
    // Whole points, so the truck and its wheels never shimmer between pixels.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        Sprite* sprite = physics::spriteOf(body);
        if (!sprite) continue;
        sprite->setPosition({std::trunc(body->GetPosition().x * kRatio), std::trunc(body->GetPosition().y * kRatio)});
        sprite->setRotation(physics::spriteRotation(body->GetAngle()));
    }
    const Size truck = truckSprite_->getContentSize();
    ballSpawnPoint_ = truckSprite_->getPosition() + Vec2{truck.width / 1.9f, truck.height / 1.9f};
    if (truckBody_->IsAwake() && !moved_) turnWheelsWithTruck(kIdleMotorSpeed);
}

void Truck::setMotorSpeeds(float speed) {
    for (b2WheelJoint* axle : wheelJoints_) axle->SetMotorSpeed(speed);
}

// Rolling right turns the wheels clockwise, which is a negative motor speed.
void Truck::turnWheelsWithTruck(float speed) {
    const int v = wholeSpeed(truckBody_);
    if (v > 0) setMotorSpeeds(-speed);
    if (v < 0) setMotorSpeeds(speed);
}

// touches
void Truck::beganTouchAtPosition(Vec2 location) {
    if (tipping_) {
        touchBegan_.reset();  // its release must not tip the bed once it is back
        return;
    }
    if (dragJoint_) return;  // a second finger changes nothing
    touchBegan_ = location;
    const b2Vec2 point = toMetres(location);
    if (truckBody_->GetFixtureList()->TestPoint(point)) {
        dragJoint_ = physics::createDragJoint(*world_, roadBody_, truckBody_, point, kDragForcePerKilogram);
        slide_->EnableMotor(false);
    }
    for (b2Body* wheel : wheelBodies_) wheel->SetAwake(true);
    if (isOnTruckFixture(point)) moveCounter_ = 1;
}

void Truck::moveObjectAtPosition(Vec2 location) {
    if (tipping_ || !dragJoint_) return;
    dragJoint_->SetTarget(toMetres(location));
    moved_ = true;
    turnWheelsWithTruck(kDraggedMotorSpeed);
    ++moveCounter_;
}

void Truck::endTouchAtPosition(Vec2 location) {
    // Judged where the touch began: a short press on the truck that slid off still tips.
    const bool tips = !tipping_ && moveCounter_ <= kMaxTapMoves && touchBegan_ && isOnTruckPicture(*touchBegan_);
    releaseGrab();
    if (tips) tipBed();
    tapLetter(location, letter_);
}

// While the bed is up touches hold nothing and the motors are left alone.
void Truck::releaseGrab() {
    if (tipping_) return;
    if (dragJoint_) {
        world_->DestroyJoint(dragJoint_);
        dragJoint_ = nullptr;
        slide_->EnableMotor(true);
        // Released on the move it stops where it is. The bed too: welded on, it would wake the
        // truck at the next step.
        for (b2Body* body : {truckBody_, wheelBodies_[0], wheelBodies_[1], bedBody_}) body->SetAwake(false);
        moved_ = false;
    }
    setMotorSpeeds(0);
}

bool Truck::isOnTruckFixture(b2Vec2 point) const {
    for (const b2Body* body : {bedBody_, truckBody_, wheelBodies_[0], wheelBodies_[1]})
        if (body->GetFixtureList()->TestPoint(point)) return true;
    return false;
}

bool Truck::isOnTruckPicture(Vec2 location) const {
    for (const Sprite* sprite : {bedSprite_, truckSprite_, wheelSprites_[0], wheelSprites_[1]})
        if (sprite->getBoundingBox().containsPoint(location)) return true;
    return false;
}

void Truck::tipBed() {
    tipping_ = true;
    hingeDef_.bodyA = truckBody_;
    hingeDef_.bodyB = bedBody_;
    hingeDef_.localAnchorA = kHingeOnTruck;
    hingeDef_.localAnchorB = kHingeOnBed;
    hingeDef_.referenceAngle = 0;
    hingeDef_.enableLimit = true;
    hingeDef_.lowerAngle = kHingeLowest;
    hingeDef_.upperAngle = kHingeHighest;
    hingeDef_.enableMotor = true;
    hingeDef_.motorSpeed = kHingeMotorSpeed;
    hingeDef_.maxMotorTorque = kHingeMotorTorque;
    hingeDef_.collideConnected = false;
    hingeJoint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&hingeDef_));
    world_->DestroyJoint(weldJoint_);
    weldJoint_ = nullptr;
    schedule(&Truck::addNewSpriteWithCoords, kBallsAfter);
    schedule(&Truck::create_joint, kBedBackAfter);
}

// timers
// Ten balls at one point behind the truck; the solver pushes them apart.
void Truck::addNewSpriteWithCoords(float) {
    unschedule(&Truck::addNewSpriteWithCoords);
    for (Ball& ball : balls_) {
        ball.sprite = Sprite::create(std::string(kBallImages[lrand48() % 3]) + ".png");
        ball.sprite->setPosition(ballSpawnPoint_);
        addChild(ball.sprite, kBallZ);
        ball.body = createDynamicBody(*world_, ball.sprite, disc(ball.sprite->getContentSize().width / 2), kBallMaterial);
    }
    playSoundEffect(kBallsSound);
}

void Truck::create_joint(float) {
    unschedule(&Truck::create_joint);
    world_->DestroyJoint(hingeJoint_);
    hingeJoint_ = nullptr;
    weldJoint_ = static_cast<b2WeldJoint*>(world_->CreateJoint(&weldDef_));
    tipping_ = false;
    schedule(&Truck::deleteSprite, kBallsClearedAfter);
}

// The balls stop at once and shrink away where they are.
void Truck::deleteSprite(float) {
    unschedule(&Truck::deleteSprite);
    for (Ball& ball : balls_) {
        if (ball.body) world_->DestroyBody(ball.body);
        if (ball.sprite)
            ball.sprite->runAction(Sequence::create(FadeOut::create(kBallFadeFor),
                                                    ScaleTo::create(kBallShrinkFor, kBallShrunkScale),
                                                    RemoveSelf::create()));
        ball = Ball{};
    }
}

// teardown
Truck::~Truck() { world_.reset(); }

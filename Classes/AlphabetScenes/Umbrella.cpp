#include "Umbrella.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/BodyUnderFinger.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/RepeatActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, 0};
constexpr bool kAllowSleeping = true;
constexpr int kVelocityIterations = 8, kPositionIterations = 8;

// Every fixture is category 1 and meets only category 1: the canopy meets the face and the fence.
constexpr uint16 kCategory = 0x0001, kMask = 0x0001;
constexpr float kHandleDensity = 2.0f, kLightDensity = 0.1f;
constexpr float kFriction = 0.1f, kRestitution = 0.1f;
constexpr float kFaceBoxShare = 1.0f / 3;  // of the face's size, each side of its centre
constexpr float kHookClearance = 2;  // points between the hook and a cut-off visible bottom

// The canopy: a half disc of seven rim points every 30 degrees and the centre of its flat side.
constexpr int kCanopyRimPoints = 7;
constexpr float kRimStep = 3.14159265f / (kCanopyRimPoints - 1);
constexpr float kSmallestCanopyRadius = 0.05f;  // metres, for a canopy picture that failed to load
// Without gravity nothing else slows a released canopy: undamped it would sway from limit to
// limit for ever instead of staying where the finger left it.
constexpr float kCanopyDamping = 4.0f;  // per second, for its turn and its slide alike

constexpr float kDragForcePerKilogram = 1000, kDragFrequencyHz = 5.0f, kDragDampingRatio = 0.7f;

constexpr int kRainZ[Umbrella::kRainEmitters] = {1, 2, 3};
constexpr float kRainSqueeze = 0.5f;

constexpr int kOpenFrames = 13;  // ue1 shows this long before the look-and-blink
constexpr int kLastLookFrame = 6, kLastWinkFrame = 4;
constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/umbrella_bg.png";
const char* const kLetterImage = "letters/alphabets/character_U.png";
const char* const kSheet = "letters/umbrellascene/umbrella_animation.plist";
const char* const kCanopyImage = "letters/umbrellascene/u1d.png";
const char* const kCanopyColours[] = {"letters/umbrellascene/u1d2.png", "letters/umbrellascene/u1d3.png",
                                      "letters/umbrellascene/u1d.png"};
const char* const kDropImage = "letters/umbrellascene/drop1.png";
const char* const kTune = "u_bg";
const char* const kTouchSound = "u_umbrella_touch";
const char* const kWinkSound = "u_umbrella_eyewink";
const char* const kLetterName = "letter_u";

Animate* frames(const char* prefix, const std::vector<int>& numbers) {
    std::vector<std::string> names;
    for (const int n : numbers) names.push_back(prefix + std::to_string(n) + ".png");
    return Animate::create(Animation::createWithFrameNames(names, Umbrella::kFrameDelay));
}
}  // namespace

// build
void Umbrella::onEnter() {
    enterLayer();
    intializeCurrentScene();
    log("U onEnter");
}

void Umbrella::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    debugDraw_ = std::make_unique<Box2DDebugDraw>(kRatio);
    world_->SetDebugDraw(debugDraw_.get());
    debugDraw_->SetFlags(kDebugFlags);

    windowSize_ = Director::getInstance().getWinSize();
    const float w = windowSize_.width, h = windowSize_.height;
    fenceBody_ = physics::createFence(*world_,
                                      {{{0, 0}, {w, 0}}, {{0, 0}, {0, h}}, {{0, h}, {w, h}}, {{w, h}, {w, 0}}},
                                      kRatio);
}

void Umbrella::intializeCurrentScene() {
    setTouchEnabled(true);
    dragJoint_ = nullptr;
    touchedBody_ = nullptr;
    fenceBody_ = nullptr;
    initPhysics();

    const Vec2 centre = VisibleRect::center();
    background_ = Sprite::create(kBackground);
    background_->setPosition(centre);
    addChild(background_, 0);

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setPosition({centre.x + letterSprite_->getContentSize().width, centre.y});
    addChild(letterSprite_, 0);

    Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(kSheet);
    placeUmbrella();
    createBodies();
    hingeCanopy();

    schedule(&Umbrella::addRainDrops);
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    scheduleUpdate();
}

// Everything is placed from the handle's width and the face's: the canopy sits on the shaft and
// the face covers the joint between them. On a wide screen, whose visible bottom is cut, the whole
// umbrella stands higher so the hook at the handle's foot stays in view.
void Umbrella::placeUmbrella() {
    const Vec2 centre = VisibleRect::center();
    handle_ = Sprite::createWithSpriteFrameName("b1.png");
    const Size handle = handle_->getContentSize();
    const float handleY = centre.y - handle.height / 1.5f - 0.5f * handle.width;
    const float lift = std::max(0.0f, VisibleRect::bottom().y + kHookClearance - (handleY - 0.5f * handle.height));
    handle_->setPosition({centre.x - handle.width, handleY + lift});
    addChild(handle_, 0);

    canopy_ = Sprite::create(kCanopyImage);
    canopy_->setPosition({centre.x - handle.width, centre.y + 0.5f * handle.width + lift});
    addChild(canopy_, 0);

    face_ = Sprite::createWithSpriteFrameName("f1.png");
    const Vec2 handleAt = handle_->getPosition();
    face_->setPosition({handleAt.x, handleAt.y + handle.height / 1.35f});
    addChild(face_, 0);
    const Vec2 faceAt = face_->getPosition();

    eyes_ = Sprite::createWithSpriteFrameName("ue1.png");
    const Size eyes = eyes_->getContentSize();
    eyes_->setPosition({faceAt.x - eyes.width / 3.5f, faceAt.y - eyes.height / 5});
    addChild(eyes_, 0);

    wink_ = Sprite::createWithSpriteFrameName("x1.png");
    const Size wink = wink_->getContentSize();
    wink_->setPosition({faceAt.x - wink.width / 3.5f, faceAt.y - wink.height / 5});
    wink_->setVisible(false);
    addChild(wink_, 0);
}

// Created handle, canopy, face: the body list runs the other way, newest first.
void Umbrella::createBodies() {
    const Size handle = handle_->getContentSize();
    const b2PolygonShape handleBox = physics::boxShape(handle.width * 0.5f / kRatio, handle.height * 0.5f / kRatio);
    handleBody_ = createBody(b2_staticBody, handle_, handleBox, kHandleDensity, &handleFixture_);

    const float radius = std::max(0.5f * canopy_->getContentSize().width / kRatio, kSmallestCanopyRadius);
    b2Vec2 points[kCanopyRimPoints + 1];
    points[0].SetZero();
    for (int i = 0; i < kCanopyRimPoints; ++i)
        points[i + 1].Set(radius * std::cos(i * kRimStep), radius * std::sin(i * kRimStep));
    b2PolygonShape halfDisc;
    halfDisc.Set(points, kCanopyRimPoints + 1);
    canopyBody_ = createBody(b2_dynamicBody, canopy_, halfDisc, kLightDensity, &canopyFixture_);
    canopyBody_->SetTransform(canopyBody_->GetPosition(), 0);
    canopyBody_->SetAngularDamping(kCanopyDamping);
    canopyBody_->SetLinearDamping(kCanopyDamping);

    const Size face = face_->getContentSize();
    const b2PolygonShape faceBox =
        physics::boxShape(face.width * kFaceBoxShare / kRatio, face.height * kFaceBoxShare / kRatio);
    faceBody_ = createBody(b2_staticBody, face_, faceBox, kLightDensity, &faceFixture_);
}

b2Body* Umbrella::createBody(b2BodyType type, Sprite* sprite, const b2Shape& shape, float density,
                             b2Fixture** fixture) {
    b2Body* body =
        physics::makeBody(*world_, sprite, type, shape, {density, kFriction, kRestitution, kCategory, kMask}, kRatio);
    *fixture = body->GetFixtureList();
    return body;
}

// The canopy turns about a point near the top of the shaft, from 0.6 rad one way to 0.4 the other.
void Umbrella::hingeCanopy() {
    const float canopyWidth = canopy_->getContentSize().width / kRatio;
    const float k = face_->getContentSize().width / 10 / kRatio;
    b2RevoluteJointDef def;
    def.bodyA = handleBody_;
    def.bodyB = canopyBody_;
    def.collideConnected = false;
    def.localAnchorA.Set(0.5f * k, canopyWidth / 6 - 0.25f * k);
    def.localAnchorB.Set(k - canopyWidth / 20, -canopyWidth / 2.5f - 0.5f * k);
    def.referenceAngle = 0;
    def.enableLimit = true;
    def.lowerAngle = kLowerAngle;
    def.upperAngle = kUpperAngle;
    def.enableMotor = false;
    hinge_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
}

// frame
void Umbrella::update(float) {
    world_->Step(kStep, kVelocityIterations, kPositionIterations);
    world_->SetWarmStarting(true);
    keepCanopyWithinLimits();
    physics::syncSprites(*world_, kRatio, true);
}

// Box2D lets a limit give: by a degree under a steady pull, and by tens of degrees for a few
// steps when the finger jumps far past it, as the hard drag wins over the hinge in a long step.
// Past a limit the canopy is turned back onto it about the hinge and stopped there.
void Umbrella::keepCanopyWithinLimits() {
    const float angle = hinge_->GetJointAngle();
    const float limited = std::clamp(angle, kLowerAngle, kUpperAngle);
    if (limited == angle) return;
    const float turn = handleBody_->GetAngle() + limited;
    const b2Vec2 onHinge = hinge_->GetAnchorA() - b2Mul(b2Rot(turn), hinge_->GetLocalAnchorB());
    canopyBody_->SetTransform(onHinge, turn);
    canopyBody_->SetLinearVelocity({0, 0});
    canopyBody_->SetAngularVelocity(0);
}

// The outlines go down before the children, so the full-screen background hides them.
void Umbrella::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    alphabetScene::draw(renderer, nodeToWorld);
    if (!world_) return;
    debugDraw_->drawWorld(*world_, renderer, nodeToWorld);
    SPRIG_CHECK_GL_ERROR_DEBUG(renderer);
}

// touches
void Umbrella::beganTouchAtPosition(Vec2 location) {
    log("umbrella touchesbegan");
    if (dragJoint_) return;
    const b2Vec2 q = physics::toMetres(location, kRatio);
    // The last hit wins: where the canopy overlaps the handle, the static handle is held.
    touchedBody_ = physics::bodyUnder(*world_, q, physics::kLastBodyButFence, fenceBody_);
    if (!touchedBody_) return;

    b2MouseJointDef def;
    def.bodyA = fenceBody_;
    def.bodyB = touchedBody_;
    def.collideConnected = false;
    def.target = q;
    def.maxForce = kDragForcePerKilogram * touchedBody_->GetMass();
    physics::setSpring(def, kDragFrequencyHz, kDragDampingRatio);
    dragJoint_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
    touchedBody_->SetAwake(true);

    // The colour follows the point, not the body held: it changes over the handle too.
    if (canopyFixture_->TestPoint(q)) {
        log("umb touched");
        playSoundEffect(kTouchSound);
        schedule(&Umbrella::changeUmbrellaColor);
    }
}

void Umbrella::moveObjectAtPosition(Vec2 location) {
    if (dragJoint_) dragJoint_->SetTarget(physics::toMetres(location, kRatio));
}

void Umbrella::endTouchAtPosition(Vec2 location) {
    log("touch end");
    releaseGrab();
    const bool onWinker = eyes_->getBoundingBox().containsPoint(location) ||
                          handle_->getBoundingBox().containsPoint(location);
    if (onWinker && !winking_) schedule(&Umbrella::blinkOnce);
    tapLetter(location, letterSprite_);
}

void Umbrella::releaseGrab() {
    if (!dragJoint_) return;
    world_->DestroyJoint(dragJoint_);
    dragJoint_ = nullptr;
    // A finger pulling hard presses the canopy against its limit, and each step starts from the
    // pushes of the hinge that held against it. Without the finger they would fling the canopy to
    // the other limit, so the step after the lift starts afresh.
    world_->SetWarmStarting(false);
}

// timers
void Umbrella::addRainDrops(float) {
    unschedule(&Umbrella::addRainDrops);
    const float height = VisibleRect::top().y + face_->getContentSize().width;
    const Vec2 places[kRainEmitters] = {
        {VisibleRect::center().x, height}, {VisibleRect::left().x, height}, {VisibleRect::right().x, height}};
    Texture2D* drop = Director::getInstance().getTextureCache().addImage(kDropImage);
    for (int i = 0; i < kRainEmitters; ++i) {
        ParticleRain* rain = ParticleRain::create();
        rain->retain();
        rain_[i] = rain;
        background_->addChild(rain, kRainZ[i]);
        rain->setPosition(places[i]);
        rain->setLife(kRainLife);
        rain->setScaleX(kRainSqueeze);
        rain->setTexture(drop);
    }
    schedule(&Umbrella::continuousBlink);
}

// The colour shown may come again.
void Umbrella::changeUmbrellaColor(float) {
    unschedule(&Umbrella::changeUmbrellaColor);
    const char* const image = kCanopyColours[sprig::arc4random() % 3];
    if (Texture2D* texture = Director::getInstance().getTextureCache().addImage(image)) canopy_->setTexture(texture);
}

void Umbrella::blinkOnce(float) {
    unschedule(&Umbrella::blinkOnce);
    winking_ = true;
    playSoundEffect(kWinkSound);
    eyes_->stopAllActions();
    eyes_->setVisible(false);
    wink_->setVisible(true);
    std::vector<int> shut;
    for (int n = 1; n <= kLastWinkFrame; ++n) shut.push_back(n);
    wink_->runAction(frames("x", shut));
    schedule(&Umbrella::continuousBlink, kWinkLasts);
}

void Umbrella::continuousBlink(float) {
    unschedule(&Umbrella::continuousBlink);
    winking_ = false;
    wink_->stopAllActions();
    wink_->setVisible(false);
    eyes_->setVisible(true);
    std::vector<int> look(kOpenFrames, 1);
    for (int n = 2; n <= kLastLookFrame; ++n) look.push_back(n);
    eyes_->runAction(RepeatForever::create(frames("ue", look)));
}

// teardown
void Umbrella::onExit() {
    exitLetterScene();
    log("U onExit");
}

Umbrella::~Umbrella() {
    log("Umbrella destructor");
    world_.reset();  // with every body, fixture and joint
    debugDraw_.reset();
    Director::getInstance().getTextureCache().removeUnusedTextures();
    for (ParticleRain*& rain : rain_) {
        if (rain) rain->release();
        rain = nullptr;
    }
}

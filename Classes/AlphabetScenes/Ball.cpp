/*
 * Lets a ball fall and bounce in a fenced Box2D world and changes its face when it strikes an
 * edge. Each update steps the world, turns the sprites to match, then reads the contacts gathered
 * by the listener to decide on a bump. `bumped_` works as a latch: an edge strike sets it and
 * plays the sound, and only the middle of the screen clears it. Touches move the ball through a
 * drag joint tied to the fence body, so the ball keeps obeying the physics while held.
 */
#include "Ball.h"

#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
constexpr double kMetresPerPoint = 1.0 / Ball::kRatio;
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = true;

constexpr physics::Material kBallMaterial{5.0f, 2.0f, 0.5f};

// The middle region, as fractions of the visible right and top edges.
constexpr double kMiddleBottom = 0.32, kMiddleTop = 0.7;
constexpr double kMiddleLeft = 0.3, kMiddleRight = 0.7;

constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/ballbg.png";
const char* const kLetterImage = "letters/alphabets/character_B.png";
const char* const kBallImage = "letters/ballscene/ball.png";
const char* const kHappyFace = "letters/ballscene/expression1.png";
const char* const kBumpedFace = "letters/ballscene/expression2.png";
const char* const kTune = "b_bg";
const char* const kBumpSound = "b_ball_touch";
const char* const kLetterName = "letter_b";
}  // namespace

// build
void Ball::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Ball::intializeCurrentScene() {
    setTouchEnabled(true);
    const Size visible = Director::getInstance().getVisibleSize();
    // The world has to exist before the listener is attached and before the ball's body is made in
    // it.
    initPhysics();

    contactListener_ = std::make_unique<MyContactListener>();
    // The world keeps only a plain pointer, so the listener has to outlive it; the destructor sees
    // to that.
    world_->SetContactListener(contactListener_.get());

    Sprite* background = Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    background->setPosition(VisibleRect::leftBottom());
    addChild(background, 0);

    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);

    // The letter's left edge on the centre line, a quarter of its height above the middle.
    letterSprite_ = Sprite::create(kLetterImage);
    const Size letter = letterSprite_->getContentSize();
    letterSprite_->setPosition(
        {VisibleRect::center().x + (letter.width + letter.width) * 0.25f, VisibleRect::center().y + letter.height * 0.25f});
    addChild(letterSprite_, 0);

    ballSprite_ = Sprite::create(kBallImage);
    ballSprite_->setPosition({visible.width / 3, visible.height * 0.5f});
    addChild(ballSprite_, 0);
    // The sprite is placed beforehand because makeBody is handed no position of its own.
    createBallBody();

    const Size ball = ballSprite_->getContentSize();
    faceSprite_ = Sprite::create(kHappyFace);
    // The centre of the ball in the ball's own space, so the face turns on the spot as the ball
    // rolls.
    faceSprite_->setPosition({ball.width * 0.5f, ball.height * 0.5f});
    ballSprite_->addChild(faceSprite_);

    // Comes after the build because update uses the ball's body, the listener and the face without
    // null checks.
    scheduleUpdate();
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

void Ball::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    fenceBody_ = physics::createFence(*world_, physics::fullFence(), kRatio);
}

void Ball::createBallBody() {
    b2CircleShape disc;
    // A picture 128 points wide gives a radius of 64 points, or 2 m.
    disc.m_radius = ballSprite_->getContentSize().width * 0.5f / kRatio;
    ballBody_ = physics::makeBody(*world_, ballSprite_, b2_dynamicBody, disc, kBallMaterial, kRatio);
}

// frame
void Ball::update(float dt) {
    physics::stepWorld(*world_, dt);
    physics::syncSprites(*world_, kRatio, true);
    // Read after the step, so the speed tested below is the one the ball has once the step has
    // dealt with the strike.
    ballPosition_ = ballBody_->GetPosition();
    ballVelocity_ = ballBody_->GetLinearVelocity();

    // Only a strike on the move bumps: a ball dropping or rolling straight along an edge is silent.
    for (const MyContact& contact : contactListener_->contacts()) {
        if (isBallOnFence(contact) && ballBody_->IsAwake() && ballVelocity_.x != 0 && ballVelocity_.y != 0 &&
            !bumped_) {
            // Set inside the loop, so a ball touching two edges in a corner sounds once, and later
            // strikes stay silent until the ball has been back in the middle.
            bumped_ = true;
            playSoundEffect(kBumpSound);
            showFace(kBumpedFace);
        }
    }
    if (bumped_ && ballBody_->IsAwake() && isBallInMiddle()) {
        bumped_ = false;
        showFace(kHappyFace);
    }
}

bool Ball::isBallOnFence(const MyContact& contact) const {
    const b2Body* a = contact.fixtureA->GetBody();
    const b2Body* b = contact.fixtureB->GetBody();
    // Box2D does not promise which of the two fixtures comes first, so both orders are tried.
    return (a == ballBody_ && b == fenceBody_) || (a == fenceBody_ && b == ballBody_);
}

bool Ball::isBallInMiddle() const {
    const double top = VisibleRect::top().y;
    const double right = VisibleRect::right().x;
    const double x = ballPosition_.x, y = ballPosition_.y;
    // The limits are turned from points into metres to match the body. With the right edge at 960
    // and the top at 640, x must lie between 9 and 21 m and y between 6.4 and 14 m, the limits
    // themselves excluded.
    return y > top * kMiddleBottom * kMetresPerPoint && y < top * kMiddleTop * kMetresPerPoint &&
           x > right * kMiddleLeft * kMetresPerPoint && x < right * kMiddleRight * kMetresPerPoint;
}

// The face keeps its rectangle; both faces are drawn at one size.
void Ball::showFace(const char* image) {
    faceSprite_->setTexture(Director::getInstance().getTextureCache().addImage(image));
}

// touches
void Ball::beganTouchAtPosition(Vec2 location) {
    // Grabbing calms the face at once, but only the middle of the screen re-arms the bump.
    if (dragJoint_.grab(*world_, fenceBody_, physics::toMetres(location, kRatio))) showFace(kHappyFace);
}

void Ball::moveObjectAtPosition(Vec2 location) { dragJoint_.moveTo(physics::toMetres(location, kRatio)); }

void Ball::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    tapLetter(location, letterSprite_);
}

void Ball::releaseGrab() { dragJoint_.release(*world_); }

// teardown
Ball::~Ball() {
    // Members are destroyed in reverse order of declaration, which would free the listener while
    // the world still pointed to it. Resetting the world first keeps the pointer valid for as long
    // as the world lives.
    world_.reset();
    contactListener_.reset();
}

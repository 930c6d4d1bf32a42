/*
 * Builds and runs a letter scene in which Box2D swings the tail and the bell, while scheduled
 * timers and a few flags drive the feeding. intializeCurrentScene() makes the world first, then
 * goat, bell and face in that order, because the later steps use sprites and bodies of the earlier
 * ones. A touch either moves the grass sprite directly or pulls a body through a mouse joint.
 * eat(), bleat() and ringBell() raise a busy flag and schedule a timer that later lowers it and
 * unschedules itself, so a response cannot restart while it is still running.
 */
#include "Goat.h"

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
#include "engine/action/Animation.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, -9.8f};
constexpr bool kAllowSleeping = true;
constexpr int kFixedVelocityIterations = 8, kFixedPositionIterations = 8;

constexpr uint16_t kCategory = 0x0001, kMask = 0x0001;
// The full side is 0.2 m, or 6.4 points at 32 points per metre. Taps on the goat are therefore
// judged by the sprite's bounding box, not by this body.
constexpr float kGoatHalfSide = 0.1f;   // metres: a small static box at the body's centre
constexpr float kFaceHalfSide = 0.01f;  // metres: the bell's hook under the chin
constexpr float kTailSwing = 1.0471976f;  // 60 degrees, up from hanging straight
constexpr float kBellSwing = 1.0471976f;  // either way

constexpr float kWiggleStep = 0.1f;
const Vec2 kWiggle{5, 5};
constexpr float kFirstWiggleAfter = 1.0f;
constexpr float kWiggleAfterReturn = 2.0f;
constexpr float kEyesBackAfter = 1.0f;
constexpr float kFirstLetterSoundDelay = 0.5f;
constexpr unsigned char kHidden = 0, kShown = 255;

const char* const kBackground = "letters/bgs/goatbg.png";
const char* const kLetterImage = "letters/alphabets/character_G.png";
const char* const kSheet = "letters/goatscene/goatface_animation.plist";
const char* const kTune = "g_bg";
const char* const kBellSound = "g_goat_bell";
const char* const kBleatSound = "g_goat_bleating3";
const char* const kChewSound = "g_goat_chewing";
const char* const kLetterName = "letter_g";

// Eleven frames at 0.4 s last 4.4 s, within the 6 s before the grass returns. The closing 1 leaves
// the face on g1.png, the picture it started with.
const std::vector<int> kChewFrames = {5, 6, 7, 8, 9, 10, 11, 10, 11, 12, 1};
// The repeated 1 holds the eyes still for nine frames of 0.2 s, or 1.8 s, before the lids move.
// Played forwards and then backwards, one cycle takes 4.4 s.
const std::vector<int> kBlinkFrames = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3};

// Number 5 becomes "g5.png". The names are looked up among the loaded sheet frames, so kSheet has
// to be loaded before this is called.
Animate* headFrames(const std::vector<int>& numbers, float delay) {
    std::vector<std::string> names;
    for (const int n : numbers) names.push_back("g" + std::to_string(n) + ".png");
    return Animate::create(Animation::createWithFrameNames(names, delay));
}
}  // namespace

// build
void Goat::onEnter() {
    enterLayer();
    intializeCurrentScene();
    log("G onEnter");
}

void Goat::initPhysics() {
    windowSize_ = Director::getInstance().getWinSize();
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    debugDraw_ = std::make_unique<Box2DDebugDraw>(kRatio);
    world_->SetDebugDraw(debugDraw_.get());
    const float w = windowSize_.width, h = windowSize_.height;
    // The four segments close the window's outline, given in points. A window of 1024 by 768
    // points becomes a pen of 32 by 24 m.
    fenceBody_ = physics::createFence(*world_,
                                      {{{0, 0}, {w, 0}}, {{0, 0}, {0, h}}, {{0, h}, {w, h}}, {{w, h}, {w, 0}}},
                                      kRatio);
}

void Goat::intializeCurrentScene() {
    setTouchEnabled(true);
    // These point into the world, so they are cleared before initPhysics() replaces it; a stale
    // dragJoint_ would also make beganTouchAtPosition() refuse every grab.
    dragJoint_ = nullptr;
    touchedBody_ = nullptr;
    initPhysics();

    const Vec2 centre = VisibleRect::center();
    Sprite* background = Sprite::create(kBackground);
    background->setPosition(centre);
    addChild(background, 0);

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setPosition({centre.x + letterSprite_->getContentSize().width / 1.2f, centre.y});
    addChild(letterSprite_, 0);

    // Must come before the goat, tail, bell, face and grass, which are all created from frame
    // names in this sheet.
    Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(kSheet);

    placeGoatAndTail();
    hangBell();
    placeFace();

    grass_ = Sprite::createWithSpriteFrameName("grass1.png");
    const float grassWidth = grass_->getContentSize().width;
    // Both offsets scale with the tuft's width: a tuft 100 points wide rests 225 points left of
    // the bottom point and 75 above it. Each return of the grass uses this stored place.
    grassHome_ = {VisibleRect::bottom().x - 2.25f * grassWidth, VisibleRect::bottom().y + 0.75f * grassWidth};
    grass_->setPosition(grassHome_);
    addChild(grass_, 0);

    schedule(&Goat::buzzGrass, kFirstWiggleAfter);
    eyesBlinking_ = false;
    chewing_ = false;
    // No interval is given, so this runs from the next frame on; animateEye() unschedules itself
    // once the blink has started.
    schedule(&Goat::animateEye);
    scheduleUpdate();
    mouthBusy_ = false;
    grassPicked_ = false;

    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

// The tail is added before the goat so that the body covers the tail's root, and pinned by its
// top-left corner under the rump: hanging straight is its lowest angle, a flick lifts it 60 degrees.
void Goat::placeGoatAndTail() {
    const Vec2 centre = VisibleRect::center();
    const float letterWidth = letterSprite_->getContentSize().width;
    goat_ = Sprite::createWithSpriteFrameName("gb1.png");
    const Size goat = goat_->getContentSize();
    goat_->setPosition({centre.x - letterWidth / 5, centre.y - goat.height / 3});
    b2PolygonShape goatBox;
    goatBox.SetAsBox(kGoatHalfSide, kGoatHalfSide);
    goatBody_ = createBoxBody(b2_staticBody, goat_, goatBox, 1.0f, 0.1f, 0.1f);

    tail_ = Sprite::createWithSpriteFrameName("goattail.png");
    const Size tail = tail_->getContentSize();
    tail_->setPosition({goat_->getPosition().x + 0.5f * goat.width, goat_->getPosition().y + 0.5f * tail.width});
    addChild(tail_, 0);
    addChild(goat_, 0);
    tailBody_ = createBoxBody(b2_dynamicBody, tail_, halfSizeBox(tail_), 1.0f, 0.3f, 0.1f);

    b2RevoluteJointDef pin;
    pin.bodyA = goatBody_;
    pin.bodyB = tailBody_;
    pin.collideConnected = false;
    // Joint anchors are measured from each body's centre in metres, hence the division by kRatio.
    // The goat's body sits at its sprite's centre, so the anchor lies right of and above that, far
    // outside the tiny box.
    pin.localAnchorA.Set(goat.width / 2.6f / kRatio, goat.height / 3 / kRatio);
    pin.localAnchorB.Set(-0.5f * tail.width / kRatio, 0.5f * tail.height / kRatio);
    pin.referenceAngle = 0;
    pin.enableLimit = true;
    pin.lowerAngle = 0;
    pin.upperAngle = kTailSwing;
    pin.enableMotor = false;
    tailPin_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&pin));
}

// The strap floats (no gravity on it) and hangs only from its hook; the bell hangs from the strap.
void Goat::hangBell() {
    const Vec2 goatAt = goat_->getPosition();
    const Size goat = goat_->getContentSize();
    upperBell_ = Sprite::createWithSpriteFrameName("bell1.png");
    upperBell_->setPosition({goatAt.x - 0.5f * goat.width - upperBell_->getContentSize().width,
                             goatAt.y + 0.5f * goat.height});
    addChild(upperBell_, 0);
    upperBellBody_ = createBoxBody(b2_dynamicBody, upperBell_, halfSizeBox(upperBell_), 0.1f, 0, 0);
    upperBellBody_->SetGravityScale(0);

    // A provisional place only: the joints made in placeFace() draw strap and bell together under
    // the chin once the world steps.
    lowerBell_ = Sprite::createWithSpriteFrameName("bell2.png");
    lowerBell_->setPosition({goatAt.x - goat.width / 3, goatAt.y});
    addChild(lowerBell_, 0);
    bellRinging_ = false;
    lowerBellBody_ = createBoxBody(b2_dynamicBody, lowerBell_, halfSizeBox(lowerBell_), 0.2f, 0, 0);
    ringAtFirstWiggle_ = true;
}

void Goat::placeFace() {
    const Vec2 centre = VisibleRect::center();
    const float letterWidth = letterSprite_->getContentSize().width;
    const Size goat = goat_->getContentSize();
    // The goat's centre is a third of its height below the screen's, so the face ends up two
    // thirds of the height above the goat's centre. With a height of 300 the goat sits at -100 and
    // the face at 150 - 50 = +100.
    const Vec2 faceAt{centre.x - goat.width / 2.1f - letterWidth / 5, centre.y + 0.5f * goat.height - 1.5f * goat.height / 9};
    face_ = Sprite::createWithSpriteFrameName("g1.png");
    face_->setPosition(faceAt);
    addChild(face_, 0);
    b2PolygonShape hook;
    hook.SetAsBox(kFaceHalfSide, kFaceHalfSide);
    faceBody_ = createBoxBody(b2_staticBody, face_, hook, 1.0f, 0.3f, 0.1f);

    // The eyes are a second copy of the face at the same spot, added later so that it covers the
    // first. Blinking runs on this copy and chewing on face_, so this one must be hidden while the
    // goat chews.
    eyes_ = Sprite::createWithSpriteFrameName("g1.png");
    eyes_->setPosition(faceAt);
    eyes_->setOpacity(kHidden);
    addChild(eyes_, 0);

    const Size strap = upperBell_->getContentSize();
    const float bellWidth = lowerBell_->getContentSize().width;
    b2RevoluteJointDef hanger;
    hanger.bodyA = faceBody_;
    hanger.bodyB = upperBellBody_;
    hanger.collideConnected = false;
    hanger.localAnchorA.Set(0, -0.25f * bellWidth / kRatio);
    // Half the strap's height would be its very top; dividing by 1.8 puts the pivot slightly above
    // the picture.
    hanger.localAnchorB.Set(0, strap.height / 1.8f / kRatio);
    hanger.enableLimit = false;
    hanger.enableMotor = false;
    bellHanger_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&hanger));
    log("bell size% f", bellWidth);

    b2RevoluteJointDef link;
    link.bodyA = upperBellBody_;
    link.bodyB = lowerBellBody_;
    link.collideConnected = false;
    link.localAnchorA.Set(0, -strap.height / 2.2f / kRatio);
    link.localAnchorB.Set(0, 0.5f * bellWidth / kRatio);
    link.enableLimit = true;
    // The limit is measured against the strap, not the screen, so the bell can lean further than
    // 60 degrees when the strap itself is tilted.
    link.lowerAngle = -kBellSwing;
    link.upperAngle = kBellSwing;
    link.enableMotor = false;
    bellLink_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&link));
}

b2Body* Goat::createBoxBody(b2BodyType type, Sprite* sprite, const b2PolygonShape& box, float density,
                            float friction, float restitution) {
    return physics::makeBody(*world_, sprite, type, box, {density, friction, restitution, kCategory, kMask}, kRatio);
}

b2PolygonShape Goat::halfSizeBox(const Sprite* sprite) {
    const Size size = sprite->getContentSize();
    // The box is given by its half sides: a sprite of 64 by 96 points yields 1 and 1.5 m.
    return physics::boxShape(size.width * 0.5f / kRatio, size.height * 0.5f / kRatio);
}

// frame
void Goat::update(float) {
    // A fixed step, so the tail and the bell swing livelier than real time.
    world_->Step(kFixedStep, kFixedVelocityIterations, kFixedPositionIterations);
    physics::syncSprites(*world_, kRatio, true);
}

void Goat::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    alphabetScene::draw(renderer, nodeToWorld);
    // The world and its debug drawer are both made in initPhysics(), so this one test covers a
    // draw that comes before the scene is entered.
    if (!world_) return;
    debugDraw_->drawWorld(*world_, renderer, nodeToWorld);
    SPRIG_CHECK_GL_ERROR_DEBUG(renderer);
}

// touches
void Goat::beganTouchAtPosition(Vec2 location) {
    // Eaten grass is out of sight until it grows back, and cannot be picked up meanwhile.
    if (grass_->getOpacity() != kHidden && grass_->getBoundingBox().containsPoint(location)) {
        // grassHeld_ lasts as long as the touch and steers the moves; grassPicked_ outlives it and
        // is cleared only by eat().
        grassHeld_ = true;
        grassPicked_ = true;
        return;
    }
    grassHeld_ = false;
    if (dragJoint_) return;  // one finger holds a body at a time
    grab(location);
    if (touchedBody_) ringBell(location);
}

// The list runs newest first and the last hit wins, so the goat's own box beats what lies on it.
void Goat::grab(Vec2 location) {
    const b2Vec2 q = physics::toMetres(location, kRatio);
    touchedBody_ = physics::bodyUnder(*world_, q, physics::kLastBodyButFence, fenceBody_);
    if (!touchedBody_) return;
    b2MouseJointDef def;
    def.bodyA = fenceBody_;
    def.bodyB = touchedBody_;
    def.collideConnected = false;
    // Box2D takes the first target as the point where the body is held, so starting at the finger
    // keeps the body from jumping.
    def.target = q;
    // At 2000 N per kilogram the pull is about 200 times the body's weight. A static body has mass
    // 0, so a finger on the goat's own box gets no force and moves nothing.
    def.maxForce = kDragForcePerKilogram * touchedBody_->GetMass();
    physics::setSpring(def, physics::kDragFrequencyHz, physics::kDragDampingRatio);
    touchedBody_->SetAwake(true);
    dragJoint_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
}

void Goat::ringBell(Vec2 location) {
    const bool onBell = lowerBell_->getBoundingBox().containsPoint(location) ||
                        upperBell_->getBoundingBox().containsPoint(location);
    // A second touch 0.6 s after a ring still swings the bell but stays silent; controlbellSound()
    // allows the next ring after kBellRest.
    if (!onBell || bellRinging_) return;
    bellRinging_ = true;
    playSoundEffect(kBellSound);
    schedule(&Goat::controlbellSound, kBellRest);
}

void Goat::moveObjectAtPosition(Vec2 location) {
    if (grassHeld_) {
        grass_->setPosition(location);
    } else if (dragJoint_) {
        dragJoint_->SetTarget(physics::toMetres(location, kRatio));
    }
}

void Goat::endTouchAtPosition(Vec2 location) {
    if (!grassHeld_ && dragJoint_) {
        world_->DestroyJoint(dragJoint_);
        dragJoint_ = nullptr;
    }
    // Picked grass stays picked until the goat eats: the next touch that ends on the face feeds it.
    if (face_->getBoundingBox().containsPoint(location) && grassPicked_ && !mouthBusy_) {
        eat();
    } else if (goat_->getBoundingBox().containsPoint(location) && !grassPicked_) {
        if (!mouthBusy_) bleat();
    } else {
        grass_->setPosition(grassHome_);
    }
    grassHeld_ = false;  // another finger still down must not carry it on
    tapLetter(location, letterSprite_);
}

// Held grass goes home, as after a lift away from the goat's face.
void Goat::releaseGrab() {
    // Unlike a normal lift this drops joint and grass alike and starts neither eating nor
    // bleating. grassPicked_ is kept, so a later touch ending on the face can still feed the goat.
    if (dragJoint_) {
        world_->DestroyJoint(dragJoint_);
        dragJoint_ = nullptr;
    }
    if (grassHeld_) grass_->setPosition(grassHome_);
    grassHeld_ = false;
}

void Goat::eat() {
    // Times from here: chewing ends at 4.4 s, showGrass() frees the mouth at 6 s, the blink
    // resumes about 7 s and the grass wiggles about 8 s.
    chewing_ = true;
    mouthBusy_ = true;
    playSoundEffect(kChewSound);
    eyes_->stopAllActions();
    eyesBlinking_ = false;
    eyes_->setOpacity(kHidden);
    // Opacity doubles as the state "eaten": beganTouchAtPosition() checks it, so the tuft cannot
    // be picked up until showGrass() restores it.
    grass_->setOpacity(kHidden);
    schedule(&Goat::showGrass, kGrassBackAfter);
    grassPicked_ = false;
    face_->runAction(headFrames(kChewFrames, kChewFrameDelay));
}

void Goat::bleat() {
    playSoundEffect(kBleatSound);
    // Shared with eat(), so for these 2 s the goat neither bleats again nor accepts grass.
    mouthBusy_ = true;
    schedule(&Goat::controlbleatSound, kBleatFor);
}

// timers
// Waits, scheduled, for as long as the goat chews.
void Goat::animateEye(float) {
    if (chewing_) return;
    unschedule(&Goat::animateEye);
    eyes_->setOpacity(kShown);
    Animate* blink = headFrames(kBlinkFrames, kBlinkFrameDelay);
    eyes_->runAction(RepeatForever::create(Sequence::create(blink, blink->reverse())));
    eyesBlinking_ = true;
}

void Goat::showGrass(float) {
    mouthBusy_ = false;
    if (!eyesBlinking_) {
        // Must be cleared before animateEye() fires, or that timer would keep returning early and
        // the eyes would stay hidden.
        chewing_ = false;
        log("show grass");
        schedule(&Goat::animateEye, kEyesBackAfter);
    }
    unschedule(&Goat::showGrass);
    grass_->setOpacity(kShown);
    schedule(&Goat::buzzGrass, kWiggleAfterReturn);
    grass_->setPosition(grassHome_);
}

// Only the first wiggle, just after the scene opens, rings the bell.
void Goat::buzzGrass(float) {
    if (ringAtFirstWiggle_) {
        // Played without setting bellRinging_, so a touch on the bell right afterwards still
        // rings.
        playSoundEffect(kBellSound);
        ringAtFirstWiggle_ = false;
    }
    unschedule(&Goat::buzzGrass);
    // The moves are relative and cancel out, +5 -5 +5 -5 on both axes, so after 0.4 s the tuft is
    // back where it began.
    grass_->runAction(Sequence::create(MoveBy::create(kWiggleStep, kWiggle), MoveBy::create(kWiggleStep, -kWiggle),
                                       MoveBy::create(kWiggleStep, kWiggle), MoveBy::create(kWiggleStep, -kWiggle)));
}

void Goat::controlbellSound(float) {
    unschedule(&Goat::controlbellSound);
    bellRinging_ = false;
}

void Goat::controlbleatSound(float) {
    unschedule(&Goat::controlbleatSound);
    mouthBusy_ = false;
}

// teardown
void Goat::onExit() {
    exitLetterScene();
    log("G onExit");
}

// The world holds a plain pointer to the debug drawer, so it goes first. Left to the members' own
// order, the drawer, declared later, would be destroyed before it.
Goat::~Goat() {
    world_.reset();  // with every body and joint
    debugDraw_.reset();
}

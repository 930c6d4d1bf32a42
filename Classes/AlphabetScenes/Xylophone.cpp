#include "Xylophone.h"

#include <string>

#include "GameManager.h"
#include "LetterPlacement.h"
#include "Physics/Box2DCompat.h"
#include "Physics/DragJoint.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/base/Log.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, 0};  // nothing falls; nothing is ever stepped
constexpr bool kAllowSleeping = true;
constexpr float kBarAngle = 0.13962634f;  // radians, 8 degrees counter-clockwise like the pictures

// The first bar stands at (window width / 2.9, window height / 2.2); each next one a bar's width
// further right, pulled back by these many units of bar 1's width / 32 so that neighbours
// overlap a little, and higher by bar 1's height / 32.
constexpr float kFirstBarX = 2.9f, kFirstBarY = 2.2f;
constexpr float kPullBack[Xylophone::kBarCount] = {0, 2 + 1 / 1.5f, 5, 7, 8, 9, 11, 12 + 1 / 1.5f};
constexpr float kLayoutUnits = 32;

// The high bars hold their marker joint harder; nothing moves either way.
constexpr float kLowBarForce = 1000, kHighBarForce = 6000;  // per kilogram
constexpr int kLastLowBar = 5;

constexpr float kLetterLeftOfCentre = 1.1f, kLetterBelowCentre = 0.4f;  // letter widths
constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/xylophonebg.png";
const char* const kLetterImage = "letters/alphabets/character_X.png";
const char* const kTune = "x_bg";
const char* const kLetterName = "letter_x";

std::string barImage(int bar) { return "letters/xylophonescene/s" + std::to_string(bar) + ".png"; }
std::string barNote(int bar) { return "x_xylophone_" + std::to_string(bar); }
}  // namespace

// build
void Xylophone::onEnter() {
    enterLayer();
    intializeCurrentScene();
    log("X onEnter");
}

void Xylophone::intializeCurrentScene() {
    setTouchEnabled(true);
    strokeJoint_ = nullptr;
    bars_ = {};
    initPhysics();
}

void Xylophone::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    // Attached but given no flags: the draw step asks it to draw, and it draws nothing.
    debugDraw_ = std::make_unique<Box2DDebugDraw>(kRatio);
    world_->SetDebugDraw(debugDraw_.get());

    windowSize_ = Director::getInstance().getWinSize();
    const float w = windowSize_.width, h = windowSize_.height;
    fenceBody_ = physics::createFence(*world_,
                                      {{{0, 0}, {w, 0}}, {{0, h}, {w, h}}, {{0, h}, {0, 0}}, {{w, h}, {w, 0}}},
                                      kRatio);
    createObject();
}

void Xylophone::createObject() {
    const Vec2 centre = VisibleRect::center();
    Sprite* background = Sprite::create(kBackground);
    background->setPosition(centre);
    addChild(background, 0);

    letterSprite_ = Sprite::create(kLetterImage);
    const float letterWidth = letterSprite_->getContentSize().width;
    letterSprite_->setPosition(
        {centre.x - kLetterLeftOfCentre * letterWidth, centre.y - kLetterBelowCentre * letterWidth});
    addChild(letterSprite_);
    keepLetterInView(*letterSprite_);

    // The row is laid out from the first bar's size, so it needs the pictures before the places.
    std::array<Sprite*, kBarCount> sprites{};
    for (int bar = 1; bar <= kBarCount; ++bar) sprites[bar - 1] = Sprite::create(barImage(bar));
    const Size first = sprites[0]->getContentSize();
    const float unitX = first.width / kLayoutUnits, riseY = first.height / kLayoutUnits;
    const Vec2 start{windowSize_.width / kFirstBarX, windowSize_.height / kFirstBarY};
    float widthsBefore = 0;
    for (int bar = 1; bar <= kBarCount; ++bar) {
        bars_[bar - 1].sprite = sprites[bar - 1];
        const Vec2 at{start.x + widthsBefore - kPullBack[bar - 1] * unitX, start.y + (bar - 1) * riseY};
        createBar(bar, at);
        widthsBefore += sprites[bar - 1]->getContentSize().width;
    }

    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

void Xylophone::createBar(int bar, Vec2 at) {
    Bar& b = bars_[bar - 1];
    b.sprite->setPosition(at);
    addChild(b.sprite, 0);
    b.sprite->setRotation(kBarTilt);

    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = physics::toMetres(at, kRatio);
    bodyDef.userData = physics::userDataFor(b.sprite);
    b.body = world_->CreateBody(&bodyDef);
    b.body->SetTransform(b.body->GetPosition(), kBarAngle);

    const Size size = b.sprite->getContentSize();
    const b2PolygonShape box = physics::boxShape(size.width * 0.5f / kRatio, size.height * 0.5f / kRatio);
    b2FixtureDef fixtureDef;  // density 0, friction 0.2, restitution 0
    fixtureDef.shape = &box;
    b.fixture = b.body->CreateFixture(&fixtureDef);
    // The marker joint's force is set from the mass; a density-0 bar weighs a kilogram.
    physics::giveUnitMassIfMassless(b.body);
    b.glideArmed = true;
}

// frame
void Xylophone::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    alphabetScene::draw(renderer, nodeToWorld);
    if (!world_) return;
    debugDraw_->drawWorld(*world_, renderer, nodeToWorld);
    SPRIG_CHECK_GL_ERROR_DEBUG(renderer);
}

// touches
void Xylophone::beganTouchAtPosition(Vec2 location) {
    // One stroke at a time: a second finger cannot strike while the first is down.
    if (strokeJoint_) return;
    const b2Vec2 q = physics::toMetres(location, kRatio);
    for (int bar = 1; bar <= kBarCount; ++bar) {
        if (!bars_[bar - 1].fixture->TestPoint(q)) continue;
        strike(bar, q);
        getBarSprite(bar)->setOpacity(kStruckOpacity);
        sound(bar);
        log("%d", bar);
    }
}

void Xylophone::strike(int bar, b2Vec2 target) {
    // Where two bars overlap both are struck; only one marker is kept, so the earlier goes.
    destroyStrokeJoint();
    const float force = bar <= kLastLowBar ? kLowBarForce : kHighBarForce;
    strokeJoint_ = physics::createDragJoint(*world_, fenceBody_, getBarBody(bar), target, force);
}

void Xylophone::moveObjectAtPosition(Vec2 location) {
    // A slide that did not begin on a bar plays nothing.
    if (!strokeJoint_) return;
    const b2Vec2 q = physics::toMetres(location, kRatio);
    strokeJoint_->SetTarget(q);
    for (int bar = 1; bar <= kBarCount; ++bar) {
        Bar& entered = bars_[bar - 1];
        if (!entered.fixture->TestPoint(q) || !entered.glideArmed) continue;
        // It sounds again only after another bar has.
        for (Bar& other : bars_) {
            other.glideArmed = &other != &entered;
            other.sprite->setOpacity(&other == &entered ? kStruckOpacity : 255);
        }
        sound(bar);
        log("moved %d", bar);
    }
}

void Xylophone::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    log("Ended");
    tapLetter(location, letterSprite_);
}

void Xylophone::releaseGrab() {
    destroyStrokeJoint();
    for (Bar& bar : bars_) bar.sprite->setOpacity(255);
}

void Xylophone::sound(int bar) { playSoundEffect(barNote(bar).c_str()); }

void Xylophone::destroyStrokeJoint() {
    if (!strokeJoint_) return;
    world_->DestroyJoint(strokeJoint_);
    strokeJoint_ = nullptr;
}

// teardown
void Xylophone::onExit() {
    exitLetterScene();
    log("X onExit");
}

Xylophone::~Xylophone() {
    world_.reset();  // with the bars' bodies and the stroke joint
    debugDraw_.reset();
}

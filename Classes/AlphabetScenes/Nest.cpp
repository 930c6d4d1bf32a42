#include "Nest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
constexpr double kMetresPerPoint = 1.0 / Nest::kRatio;
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = true;

constexpr physics::Material kEggMaterial{1.0f, 0.3f, 0.2f};

constexpr int kNestFrontZ = 100;  // in front of the eggs
constexpr float kNestFrontTop = 7;  // points above the centre

// The middle region that re-arms an egg's knock, as fractions of the visible right and top edges.
constexpr double kMiddleLeft = 0.17, kMiddleRight = 0.88;
constexpr double kMiddleBottom = 0.3, kMiddleTop = 0.75;

constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/nestbg.png";
const char* const kLetterImage = "letters/alphabets/character_N.png";
const char* const kBranchImage = "letters/nestscene/branch.png";
const char* const kNestBackImage = "letters/nestscene/nestback.png";
const char* const kNestFrontImage = "letters/nestscene/nestfront.png";
const char* const kTune = "n_bg";
const char* const kKnockSound = "n_egg_bounce";
const char* const kLetterName = "letter_n";

std::string eggImage(int number) { return "letters/nestscene/egg" + std::to_string(number) + ".png"; }
}  // namespace

// build
void Nest::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Nest::intializeCurrentScene() {
    setTouchEnabled(true);
    Director::getInstance().getSpriteFrameCache().removeUnusedSpriteFrames();
    initPhysics();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);

    contactListener_ = std::make_unique<MyContactListener>();
    world_->SetContactListener(contactListener_.get());

    const Vec2 centre = VisibleRect::center();
    Sprite* background = Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    background->setPosition({0, 0});
    addChild(background, 0);

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setAnchorPoint({0, 1});
    letterSprite_->setPosition(VisibleRect::leftTop());
    addChild(letterSprite_, 0);

    Sprite* branch = Sprite::create(kBranchImage);
    branch->setAnchorPoint({1, 0});
    branch->setPosition({VisibleRect::rightBottom().x + 3, VisibleRect::rightBottom().y - 3});
    addChild(branch, 0);

    Sprite* nestBack = Sprite::create(kNestBackImage);
    nestBack->setPosition(centre);
    addChild(nestBack, 0);

    nestFrontSprite_ = Sprite::create(kNestFrontImage);
    nestFrontSprite_->setPosition(
        {centre.x, centre.y + kNestFrontTop - 0.5f * nestFrontSprite_->getContentSize().height});
    addChild(nestFrontSprite_, kNestFrontZ);

    std::array<Sprite*, kEggCount> eggSprites{};
    for (int i = 0; i < kEggCount; ++i) {
        eggSprites[i] = Sprite::create(eggImage(i + 1));
        eggSprites[i]->setPosition(centre);
        eggSprites[i]->setTag(kFirstEggTag + i);
        addChild(eggSprites[i], 0);
    }
    createEggBodies(eggSprites);
    createNestBody();

    scheduleUpdate();
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

// The ceiling runs along the top of the window, the other three edges along the visible screen.
void Nest::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    const Size window = Director::getInstance().getWinSize();
    fenceBody_ = physics::createFence(
        *world_,
        {
            {VisibleRect::leftBottom(), VisibleRect::rightBottom()},
            {{0, window.height}, {window.width, window.height}},
            {{VisibleRect::leftBottom().x, VisibleRect::top().y}, VisibleRect::leftBottom()},
            {VisibleRect::rightTop(), {VisibleRect::rightTop().x, VisibleRect::rightBottom().y}},
        },
        kRatio);
}

// All four start on one spot and the solver pushes them apart; every egg is as round as egg 1.
void Nest::createEggBodies(const std::array<Sprite*, kEggCount>& eggSprites) {
    const b2CircleShape circle = physics::circleShape(eggSprites[0]->getContentSize().width * 0.5f / kRatio);
    for (int i = 0; i < kEggCount; ++i)
        eggs_[i] = Egg{physics::makeBodyAt(*world_, VisibleRect::center(), eggSprites[i], b2_dynamicBody, circle,
                                           kEggMaterial, kRatio)};
}

// The bowl the eggs rest in, its short inner walls, the rim and the outside of the shell, all
// measured from the front picture so that the shell's drawing and its edges agree.
void Nest::createNestBody() {
    const Vec2 c = VisibleRect::center();
    const Size front = nestFrontSprite_->getContentSize();
    const float w = front.width, h = front.height;
    const float frontY = nestFrontSprite_->getPosition().y;

    const Vec2 a{c.x, c.y - 0.5f * h};
    const Vec2 b{c.x + 5 - 0.25f * w, c.y - 10};
    const Vec2 d{c.x + 0.25f * w, c.y - 10};
    const Vec2 e{c.x + 5 - 0.25f * w, c.y + 7};
    const Vec2 f{c.x + 0.25f * w, c.y + 7};
    const Vec2 g{c.x + 5 - w * 5 / 10, c.y - 5};
    const Vec2 hRim{c.x + w * 5 / 10, c.y};
    const Vec2 i{c.x + 15 - w * 5 / 10, c.y - 50};
    const Vec2 j{c.x - 3 + w * 5 / 10, c.y - 40};
    const Vec2 k{c.x, frontY - (h - 10) * 0.5f};

    nestBody_ = physics::createFence(
        *world_, {{b, a}, {a, d}, {f, d}, {e, b}, {e, g}, {f, hRim}, {g, i}, {hRim, j}, {k, j}, {k, i}}, kRatio);
}

// frame
void Nest::update(float dt) {
    physics::stepWorld(*world_, dt);
    physics::syncSprites(*world_, kRatio, true);

    // Only a strike on the move knocks: an egg lying or sliding along an edge is silent, and a
    // knocked egg stays silent until it has been back in the middle. The nest itself is soft.
    for (Egg& egg : eggs_) {
        egg.position = egg.body->GetPosition();
        egg.velocity = egg.body->GetLinearVelocity();
        for (const MyContact& contact : contactListener_->contacts()) {
            if (isOnFence(contact, egg.body) && egg.body->IsAwake() && egg.velocity.x != 0 && egg.velocity.y != 0 &&
                !egg.bounced) {
                egg.bounced = true;
                playSoundEffect(kKnockSound);
            }
        }
        if (egg.bounced && egg.body->IsAwake() && isInMiddle(egg.position)) egg.bounced = false;
    }
}

bool Nest::isOnFence(const MyContact& contact, const b2Body* egg) const {
    const b2Body* a = contact.fixtureA->GetBody();
    const b2Body* b = contact.fixtureB->GetBody();
    return (a == egg && b == fenceBody_) || (a == fenceBody_ && b == egg);
}

bool Nest::isInMiddle(b2Vec2 position) {
    const double right = VisibleRect::right().x;
    const double top = VisibleRect::top().y;
    const double x = position.x, y = position.y;
    return x > right * kMiddleLeft * kMetresPerPoint && x < right * kMiddleRight * kMetresPerPoint &&
           y > top * kMiddleBottom * kMetresPerPoint && y < top * kMiddleTop * kMetresPerPoint;
}

// touches
// One egg at a time: a second finger grabs nothing. Where eggs overlap, the newest body wins.
void Nest::beganTouchAtPosition(Vec2 location) {
    if (dragJoint_.isHolding()) return;
    dragJoint_.grab(*world_, fenceBody_, physics::toMetres(location, kRatio));
}

void Nest::moveObjectAtPosition(Vec2 location) { dragJoint_.moveTo(physics::toMetres(location, kRatio)); }

void Nest::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    tapLetter(location, letterSprite_);
}

void Nest::releaseGrab() { dragJoint_.release(*world_); }

// teardown
// The listener goes with the world: the world's deletion reports no ending contacts to it.
Nest::~Nest() {
    world_.reset();
    contactListener_.reset();
}

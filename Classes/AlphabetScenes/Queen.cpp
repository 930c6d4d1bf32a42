#include "Queen.h"

#include "FrameFiles.h"
#include "GameManager.h"
#include "Physics/BodyBuilder.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/Sequence.h"

using namespace sprig;

// constants
namespace {
constexpr double kMetresPerPoint = 1.0 / Queen::kRatio;
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = true;

constexpr physics::Material kCrownMaterial{1.0f, 0.1f, 0.1f};
constexpr physics::Material kRestMaterial{1.0f, 0.3f, 0.2f};
constexpr float kRestHalfHeight = 0.05f;  // metres

// The layout, in sizes of the pictures it places.
constexpr float kChairRightOfCentre = 0.25f;     // x chair width
constexpr float kQueenRightOfCentre = 1 / 4.7f;  // x queen width
constexpr float kEyesRightOfCentre = 3.49f;      // x the eye picture's height
constexpr float kEyesUp = 1 / 1.285f;            // x queen height
constexpr float kCrownRightOfCentre = 1 / 1.2f;  // x crown width
constexpr float kCrownOverHead = 1 / 3.4f;       // x crown height, above the queen's top
constexpr float kRestUp = 0.9f;                  // x queen height
constexpr float kRestHalfWidth = 1 / 6.0f;       // x crown width

// The crown is back on her head when it ends a drag this close above its home.
constexpr float kPutBackBelowHome = 0.1f, kPutBackAboveHomeX = 0.1f;  // metres
// How far above a corner button's inner top corner the slope over it passes, in points.
constexpr float kRampClearance = 4;

// The middle region, as fractions of the visible right and top edges.
constexpr double kMiddleBottom = 0.3, kMiddleTop = 0.75;
constexpr double kMiddleLeft = 0.17, kMiddleRight = 0.88;

constexpr int kBackgroundZ = 0, kChairZ = 1, kLetterZ = 1, kQueenZ = 2, kCrownZ = 2, kEyesZ = 3;

const std::vector<int> kTakenAwayFrames{3, 4, 5, 6, 7, 8};
constexpr float kTakenAwayDelay = 0.4f;
const std::vector<int> kPutBackFrames{2, 1};
constexpr float kPutBackDelay = 0.5f;
constexpr float kBlinkFaceDelay = 0.05f, kBlinkEyesDelay = 0.1f;

constexpr float kFirstLetterSoundDelay = 0.25f;

const char* const kBackground = "letters/bgs/queen_bg.png";
const char* const kChairImage = "letters/queenscene/queen_chair.png";
const char* const kLetterImage = "letters/alphabets/character_Q.png";
const char* const kQueenFrames = "letters/queenscene/q%d.png";
const char* const kQueenImage = "letters/queenscene/q1.png";
const char* const kBlinkFace = "letters/queenscene/q11.png";
const char* const kEyesFrames = "letters/queenscene/qeye%d.png";
const char* const kEyesImage = "letters/queenscene/qeye1.png";
const char* const kCrownImage = "letters/queenscene/crown.png";
const char* const kTune = "q_bg";
const char* const kFirstClink = "q_queen_crown";
const char* const kSecondClink = "q_queen_crown2";
const char* const kLetterName = "letter_q";

Animate* framesOf(const char* pattern, const std::vector<int>& numbers, float delay) {
    return Animate::create(Animation::createWithFiles(numberedFiles(pattern, numbers), delay));
}

// A 45-degree slope from the floor up to the side edge, passing over a button in a bottom corner.
// A crown that lands there slides off it to where a finger can take it back: at rest under the
// button it could not be, since a touch there presses the button.
physics::FenceEdge rampOver(const Rect& button) {
    const float floor = VisibleRect::bottom().y;
    const float rise = button.getMaxY() + kRampClearance - floor;  // over the button's inner side
    if (button.getMidX() > VisibleRect::center().x) {
        const float foot = button.getMinX() - rise;
        const float edge = VisibleRect::right().x;
        return {{foot, floor}, {edge, floor + edge - foot}};
    }
    const float foot = button.getMaxX() + rise;
    const float edge = VisibleRect::left().x;
    return {{edge, floor + foot - edge}, {foot, floor}};
}
}  // namespace

// build
void Queen::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Queen::intializeCurrentScene() {
    setTouchEnabled(true);
    moveCount_ = 0;
    state_ = kUntouched;
    clinkArmed_ = false;
    secondClinkNext_ = false;
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
    scheduleUpdate();
}

void Queen::initPhysics() {
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    contactListener_ = std::make_unique<MyContactListener>();
    world_->SetContactListener(contactListener_.get());
    std::vector<physics::FenceEdge> edges = physics::fullFence();
    for (const Rect& button : navigationButtonBoxes()) edges.push_back(rampOver(button));
    fenceBody_ = physics::createFence(*world_, edges, kRatio);
    createObject();
}

void Queen::createObject() {
    const Vec2 bottom = VisibleRect::bottom();

    Sprite* background = Sprite::create(kBackground);
    background->setPosition(VisibleRect::center());
    addChild(background, kBackgroundZ);

    Sprite* chair = Sprite::create(kChairImage);
    const Size chairSize = chair->getContentSize();
    chair->setPosition({bottom.x + kChairRightOfCentre * chairSize.width, bottom.y + 0.5f * chairSize.height});
    addChild(chair, kChairZ);

    letter_ = Sprite::create(kLetterImage);
    letter_->setAnchorPoint({0.5f, 0.5f});
    letter_->setPosition({VisibleRect::left().x + 0.5f * letter_->getContentSize().width, VisibleRect::left().y});
    addChild(letter_, kLetterZ);

    queen_ = Sprite::create(kQueenImage);
    const Size queenSize = queen_->getContentSize();
    queen_->setPosition({bottom.x + queenSize.width * kQueenRightOfCentre, bottom.y + 0.5f * queenSize.height});
    addChild(queen_, kQueenZ);

    // The eyes' x follows their picture's height: their art is drawn to land on her face so.
    eyes_ = Sprite::create(kEyesImage);
    eyesAt_ = {bottom.x + kEyesRightOfCentre * eyes_->getContentSize().height,
               bottom.y + queenSize.height * kEyesUp};
    eyes_->setPosition(eyesAt_);
    addChild(eyes_, kEyesZ);

    createCrownBodies(bottom, queenSize.height);
}

void Queen::createCrownBodies(Vec2 bottom, float queenHeight) {
    crown_ = Sprite::create(kCrownImage);
    const Size crownSize = crown_->getContentSize();
    crown_->setPosition({bottom.x + crownSize.width * kCrownRightOfCentre,
                         bottom.y + queenHeight + crownSize.height * kCrownOverHead});
    addChild(crown_, kCrownZ);

    const b2PolygonShape crownBox =
        physics::boxShape(crownSize.width * 0.5f / kRatio, crownSize.height * 0.5f / kRatio);
    crownBody_ = physics::makeBody(*world_, crown_, b2_dynamicBody, crownBox, kCrownMaterial, kRatio);
    crownFixture_ = crownBody_->GetFixtureList();

    const b2PolygonShape restBox = physics::boxShape(crownSize.width * kRestHalfWidth / kRatio, kRestHalfHeight);
    restBody_ = physics::makeBodyAt(*world_,
                                    {bottom.x + crownSize.width * kCrownRightOfCentre, bottom.y + kRestUp * queenHeight},
                                    nullptr, b2_staticBody, restBox, kRestMaterial, kRatio);

    crownHome_ = crownBody_->GetPosition();
}

void Queen::addEyes() {
    eyes_ = Sprite::create(kEyesImage);
    eyes_->setPosition(eyesAt_);
    addChild(eyes_, kEyesZ);
}

// frame
void Queen::update(float dt) {
    physics::stepWorld(*world_, dt);
    // Whole points only, so the crown resting on her head does not shimmer.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        Sprite* sprite = physics::spriteOf(body);
        if (!sprite) continue;
        const b2Vec2 at = body->GetPosition();
        sprite->setPosition({static_cast<float>(static_cast<int>(at.x * kRatio)),
                             static_cast<float>(static_cast<int>(at.y * kRatio))});
        sprite->setRotation(physics::spriteRotation(body->GetAngle()));
    }

    if (state_ == kInPlay && !isCrownInHomeBand()) {
        removeEyes();
        state_ = kCrownTaken;
        showExpression(kTakenAwayFrames, kTakenAwayDelay);
    }

    crownPosition_ = crownBody_->GetPosition();
    crownVelocity_ = crownBody_->GetLinearVelocity();

    // A clink needs a strike on the move; sliding along an edge or a straight drop is silent.
    for (const MyContact& contact : contactListener_->contacts()) {
        if (isCrownOnFence(contact) && crownBody_->IsAwake() && crownVelocity_.x != 0 && crownVelocity_.y != 0 &&
            !clinkArmed_) {
            clinkArmed_ = true;
            playSoundEffect(secondClinkNext_ ? kSecondClink : kFirstClink);
            secondClinkNext_ = !secondClinkNext_;
        }
    }
    if (clinkArmed_ && crownBody_->IsAwake() && isCrownInMiddle()) clinkArmed_ = false;

    schedule(&Queen::eyeBlink, kBlinkEvery);
}

bool Queen::isCrownOnFence(const MyContact& contact) const {
    const b2Body* a = contact.fixtureA->GetBody();
    const b2Body* b = contact.fixtureB->GetBody();
    return (a == crownBody_ && b == fenceBody_) || (a == fenceBody_ && b == crownBody_);
}

bool Queen::isCrownInMiddle() const {
    const double top = VisibleRect::top().y;
    const double right = VisibleRect::right().x;
    const double x = crownPosition_.x, y = crownPosition_.y;
    return y > top * kMiddleBottom * kMetresPerPoint && y < top * kMiddleTop * kMetresPerPoint &&
           x > right * kMiddleLeft * kMetresPerPoint && x < right * kMiddleRight * kMetresPerPoint;
}

bool Queen::isCrownInHomeBand() const {
    const float x = crownBody_->GetPosition().x;
    return x > crownHome_.x - kHomeBand && x < crownHome_.x + kHomeBand;
}

// The eyes may be away already: put back, they return only with the next blink.
void Queen::removeEyes() {
    if (!eyes_) return;
    removeChild(eyes_, true);
    eyes_ = nullptr;
}

// A new expression replaces one still playing, so the face ends on the one that fits the crown.
void Queen::showExpression(const std::vector<int>& frames, float delay) {
    queen_->stopAllActions();
    queen_->runAction(framesOf(kQueenFrames, frames, delay));
}

// touches
void Queen::beganTouchAtPosition(Vec2 location) {
    if (dragJoint_.isHolding()) return;
    if (!crownFixture_->TestPoint(physics::toMetres(location, kRatio))) return;
    if (dragJoint_.grab(*world_, fenceBody_, physics::toMetres(location, kRatio))) moveCount_ = 1;
}

void Queen::moveObjectAtPosition(Vec2 location) {
    if (state_ == kUntouched) state_ = kInPlay;
    if (!dragJoint_.isHolding()) return;
    dragJoint_.moveTo(physics::toMetres(location, kRatio));
    ++moveCount_;
}

void Queen::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    tapLetter(location, letter_);
}

// Let go above her head, the crown is back: it snaps upright and her face brightens.
void Queen::releaseGrab() {
    dragJoint_.release(*world_);
    if (moveCount_ > 0) {
        if (isCrownPutBack()) {
            crownBody_->SetTransform(crownBody_->GetPosition(), 0);
            state_ = kInPlay;
            removeEyes();
            showExpression(kPutBackFrames, kPutBackDelay);
        }
        moveCount_ = 0;
    }
}

// Its height is weighed against the home's x, not its y: the pictures are drawn so that the
// window above her head lies below that line.
bool Queen::isCrownPutBack() const {
    const b2Vec2 at = crownBody_->GetPosition();
    return isCrownInHomeBand() && at.y > crownHome_.y - kPutBackBelowHome && at.y < crownHome_.x + kPutBackAboveHomeX;
}

// timers
void Queen::eyeBlink(float) {
    if (queen_->getNumberOfRunningActions() != 0 || state_ == kCrownTaken) return;
    if (!eyes_) addEyes();
    queen_->runAction(Animate::create(Animation::createWithFiles({kBlinkFace}, kBlinkFaceDelay)));
    Animation* blink = Animation::createWithFiles(numberedFiles(kEyesFrames, {1, 2, 3}), kBlinkEyesDelay);
    blink->setRestoreOriginalFrame(true);
    Animate* shut = Animate::create(blink);
    eyes_->runAction(Sequence::create(shut, shut->reverse()));
}

// teardown
Queen::~Queen() {
    world_.reset();
    contactListener_.reset();
}

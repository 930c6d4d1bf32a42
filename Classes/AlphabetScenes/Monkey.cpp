/*
 * Builds a jointed rag doll in a Box2D world when the layer is entered, then lets a finger pull it
 * about. The world comes first, then the sprites and a body for each part, and the joints last,
 * since a joint needs both its bodies. After that update steps the world and brings the sprites
 * into line, so physics leads and the pictures follow. Touches steer the doll through a single
 * mouse joint, while sounds and face animations run beside it, held back by faceBusy_ and
 * monkeySoundPlaying_.
 */
#include "Monkey.h"

#include <algorithm>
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
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = false;  // the rag doll never quite comes to rest

constexpr float kDensity = 1.0f;
constexpr float kFriction = 0.3f;
constexpr float kPivotFriction = 0.5f;
// The body and the pivot are category 1, the hands 2, the head 4: the body meets only the
// ground, the hands meet the ground and the pivot, the head meets nothing.
constexpr uint16_t kBodyCategory = 0x0001, kBodyMask = 0xFFFF;
// Box2D lets two shapes collide only if each one's mask holds the other's category. Body against
// pivot gives 0x0001 & 0x0002 = 0, so they overlap freely; a hand passes both tests.
constexpr uint16_t kPivotCategory = 0x0001, kPivotMask = 0x0002;
constexpr uint16_t kHandCategory = 0x0002, kHandMask = 0x0001;
// The head's mask admits the hands, but their mask 0x0001 leaves out 0x0004, and one refusal is
// enough.
constexpr uint16_t kHeadCategory = 0x0004, kHeadMask = 0x0002;

// From back to front: left hand, right hand, body, head. kFaceZ orders the face only among the
// head's own children, so its 2 does not put it behind the body.
constexpr int kRightHandZ = 4, kLeftHandZ = 3, kBodyZ = 5, kHeadZ = 6, kFaceZ = 2;
constexpr float kBranchAbove = 40;             // its top edge, above the visible top edge
const Vec2 kFaceFromHeadCentre{10, -7};
constexpr float kRightHandAnchorLeft = 0.1f;   // metres
constexpr float kLeftArmLower = -1.0471976f, kLeftArmUpper = 1.7453293f;  // -60 and 100 degrees
constexpr float kRightArmLower = -1.0471976f, kRightArmUpper = 1.0471976f;
constexpr float kNeckLower = -0.17453292f, kNeckUpper = 0.17453292f;

// Frame 1 fills the last eight places and opens the next round, so the face rests for 9 x 0.2 =
// 1.8 s of each 2.4 s round.
constexpr int kIdleFrames[Monkey::kIdleFrameCount] = {1, 2, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1};
// Frame 15 is held for 4 x 0.15 = 0.6 s by repeating it. A list shorter than its declared count
// would be filled with zeros and ask for monkey_fe0.png.
constexpr int kTapFrames[Monkey::kTapFrameCount] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15, 15, 1};
constexpr float kIdleFrameDelay = 0.2f;
constexpr float kTapFrameDelay = 0.15f;

constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/monkeybg.png";
const char* const kBranchImage = "letters/monkeyscene/branch.png";
const char* const kBodyImage = "letters/monkeyscene/monkeybody.png";
const char* const kRightHandImage = "letters/monkeyscene/righthand.png";
const char* const kLeftHandImage = "letters/monkeyscene/lefthand.png";
const char* const kHeadImage = "letters/monkeyscene/face.png";
const char* const kFaceSheet = "letters/monkeyscene/monkey_face.plist";
const char* const kLetterImage = "letters/alphabets/character_M.png";
const char* const kTune = "m_bg";
const char* const kBodySound = "m_monkey_face1";
const char* const kFaceSound = "m_monkey_face2";
const char* const kLetterName = "letter_m";

template <std::size_t N>
Animation* faceFrames(const int (&numbers)[N], float delay) {
    std::vector<std::string> names;
    for (const int n : numbers) names.push_back("monkey_fe" + std::to_string(n) + ".png");
    return Animation::createWithFrameNames(names, delay);
}

// The joints' anchors are worked out in double precision, then stored as Box2D's floats.
b2Vec2 metres(double x, double y) {
    return {static_cast<float>(x / Monkey::kRatio), static_cast<float>(y / Monkey::kRatio)};
}

// The limits apply to the part's angle minus the monkey's, in radians and positive anticlockwise,
// so swapping bodyA and bodyB would mirror them. With the motor off, a limb swings freely between
// its limits.
b2RevoluteJointDef limb(b2Body* monkey, b2Body* part, b2Vec2 onMonkey, b2Vec2 onPart, float lower, float upper) {
    b2RevoluteJointDef def;
    def.bodyA = monkey;
    def.bodyB = part;
    def.collideConnected = false;
    def.localAnchorA = onMonkey;
    def.localAnchorB = onPart;
    def.referenceAngle = 0;
    def.enableLimit = true;
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.enableMotor = false;
    return def;
}
}  // namespace

// build
void Monkey::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Monkey::initPhysics() {
    // Only a ground: the monkey can be swung off the sides and the top and swings back.
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    // Besides being the ground, this body is the fixed end that beganTouchAtPosition gives to the
    // drag joint.
    fenceBody_ = physics::createFence(*world_, {{VisibleRect::leftBottom(), VisibleRect::rightBottom()}}, kRatio);
}

void Monkey::intializeCurrentScene() {
    setTouchEnabled(true);
    // Has to run before any part is made: createPart and createPivot dereference world_.
    initPhysics();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);

    SpriteFrameCache& frames = Director::getInstance().getSpriteFrameCache();
    // Purging comes before loading; the other way round, the new face frames, not yet used by any
    // sprite, would be open to removal.
    frames.removeUnusedSpriteFrames();
    frames.addSpriteFramesWithFile(kFaceSheet);

    Sprite* background = Sprite::create(kBackground);
    background->setPosition(VisibleRect::center());
    addChild(background, 0);
    // Joint and grabbed body belong to a world, and initPhysics has just put a new one in place,
    // so no pointer may carry over.
    dragJoint_ = nullptr;
    grabbedBody_ = nullptr;
    faceBusy_ = false;
    monkeySoundPlaying_ = false;

    Sprite* branch = Sprite::create(kBranchImage);
    branch->setAnchorPoint({0, 1});
    // With the anchor at its top left corner, the branch has its upper 40 points off the screen.
    // The pivot, 25 above the edge, thus lies 15 points below the branch's top.
    branch->setPosition({VisibleRect::leftTop().x, VisibleRect::leftTop().y + kBranchAbove});
    addChild(branch, 0);

    const Vec2 hangingPoint{VisibleRect::top().x + kHangRight, VisibleRect::top().y + kHangAbove};
    bodySprite_ = Sprite::create(kBodyImage);
    bodySprite_->setPosition(hangingPoint);
    addChild(bodySprite_, kBodyZ);
    const Size body = bodySprite_->getContentSize();
    const b2PolygonShape bodyBox = physics::boxShape(body.width / 3 / kRatio, body.height * 0.5f / kRatio);
    monkeyBody_ = createPart(bodySprite_, bodyBox, kBodyCategory, kBodyMask);

    // The body hangs by the middle of its top edge, so it first drops by half its height.
    createPivot(hangingPoint, body);
    b2RevoluteJointDef hanging;
    hanging.bodyA = pivotBody_;
    hanging.bodyB = monkeyBody_;
    // No limit is set on this joint, so the body can turn full circle. For a body 300 points tall,
    // the anchor on it is 150 points, or 1.5 m, above its centre.
    hanging.localAnchorA.SetZero();
    hanging.localAnchorB = {0, body.height * 0.5f / kRatio};
    hanging.collideConnected = false;
    world_->CreateJoint(&hanging);

    Sprite* rightHand = Sprite::create(kRightHandImage);
    rightHand->setPosition(hangingPoint);
    addChild(rightHand, kRightHandZ);
    Sprite* leftHand = Sprite::create(kLeftHandImage);
    leftHand->setPosition(hangingPoint);
    addChild(leftHand, kLeftHandZ);
    // Both hands take the right hand's size.
    const Size hand = rightHand->getContentSize();
    const b2PolygonShape handBox = physics::boxShape(hand.width * 0.5f / kRatio, hand.height * 0.5f / kRatio);
    rightHandBody_ = createPart(rightHand, handBox, kHandCategory, kHandMask);
    leftHandBody_ = createPart(leftHand, handBox, kHandCategory, kHandMask);

    createHead(hangingPoint);
    // Needs all four moving bodies, hence its place after createHead. The left hand's own height
    // sets its anchor, although its collision box has the right hand's size.
    hingeLimbs(body, hand, leftHand->getContentSize());

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setAnchorPoint({0.5f, 0.5f});
    letterSprite_->setPosition(
        {VisibleRect::left().x + letterSprite_->getContentSize().width * 0.5f, VisibleRect::left().y});
    addChild(letterSprite_);

    scheduleUpdate();
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

// No position is passed on, only the sprite, so callers place the sprite before they call this.
b2Body* Monkey::createPart(Sprite* sprite, const b2Shape& shape, uint16_t category, uint16_t mask) {
    return physics::makeBody(*world_, sprite, b2_dynamicBody, shape, {kDensity, kFriction, 0, category, mask}, kRatio);
}

void Monkey::createPivot(Vec2 hangingPoint, Size body) {
    // Scaled from the body picture, so a new drawing changes the pivot too. It has no sprite, and
    // being static it carries the monkey's weight without moving.
    const b2PolygonShape box = physics::boxShape(body.width / 20 / kRatio, body.height / 20 / kRatio);
    pivotBody_ = physics::makeBodyAt(*world_, hangingPoint, nullptr, b2_staticBody, box,
                                     {kDensity, kPivotFriction, 0, kPivotCategory, kPivotMask}, kRatio);
    pivotBody_->SetFixedRotation(true);
}

// The head starts a head's width above the hanging point; the neck pulls it into place.
void Monkey::createHead(Vec2 hangingPoint) {
    headSprite_ = Sprite::create(kHeadImage);
    headSprite_->setPosition(hangingPoint);
    addChild(headSprite_, kHeadZ);
    const Size head = headSprite_->getContentSize();

    faceSprite_ = Sprite::createWithSpriteFrameName("monkey_fe1.png");
    // A child's position counts from its parent's lower left corner: in a head of 200 by 180
    // points the face is centred at (110, 83). As a child it moves and turns with the head and
    // needs no body.
    faceSprite_->setPosition(
        {head.width * 0.5f + kFaceFromHeadCentre.x, head.height * 0.5f + kFaceFromHeadCentre.y});
    headSprite_->addChild(faceSprite_, kFaceZ);
    monkeyNormalFaceExpression();

    headSprite_->setPosition({hangingPoint.x, hangingPoint.y + head.width});
    const b2CircleShape circle = physics::circleShape(head.width / 3 / kRatio);
    headBody_ = createPart(headSprite_, circle, kHeadCategory, kHeadMask);
}

void Monkey::hingeLimbs(Size body, Size rightHand, Size leftHand) {
    // For a body of 300 by 420 points this shoulder is at (0.5, -2.1) metres from its centre, on
    // the bottom edge. The monkey hangs upside down, so its limbs join at the lower half.
    const b2RevoluteJointDef leftArm =
        limb(monkeyBody_, leftHandBody_, metres(body.width / 6.0, -(body.height * 0.5)),
             metres(0, leftHand.height / 3.5), kLeftArmLower, kLeftArmUpper);
    const b2RevoluteJointDef rightArm =
        limb(monkeyBody_, rightHandBody_, metres(0, -(body.height / 3.0)),
             {-kRightHandAnchorLeft, rightHand.height * 0.5f / kRatio}, kRightArmLower, kRightArmUpper);
    // The head is held at its own centre, so it turns on the spot, at most 10 degrees either way
    // from the body.
    const b2RevoluteJointDef neck = limb(monkeyBody_, headBody_, metres(body.width * 0.125, -(body.height / 2.3)),
                                         {0, 0}, kNeckLower, kNeckUpper);
    // CreateJoint copies what it needs from the definition, so these locals may go once the loop
    // ends.
    for (const b2RevoluteJointDef* def : {&leftArm, &rightArm, &neck}) world_->CreateJoint(def);
}

void Monkey::monkeyNormalFaceExpression() {
    faceBusy_ = false;
    // Ends whatever animation is running, so that two do not set the face's frame in turn.
    faceSprite_->stopAllActions();
    log("noOfImage : %d", kIdleFrameCount);
    faceSprite_->runAction(RepeatForever::create(Animate::create(faceFrames(kIdleFrames, kIdleFrameDelay))));
}

// The face stays busy for 16 x 0.15 = 2.4 s. Only the callback at the end of the sequence clears
// faceBusy_, so stopping the sequence early by other means would leave the face deaf to taps.
void Monkey::monkeyTapFaceExpression() {
    faceBusy_ = true;
    faceSprite_->stopAllActions();
    playSoundEffect(kFaceSound);
    log("noOfImage : %d", kTapFrameCount);
    faceSprite_->runAction(Sequence::create(Animate::create(faceFrames(kTapFrames, kTapFrameDelay)),
                                            CallFunc::create([this] { monkeyNormalFaceExpression(); })));
}

// frame
void Monkey::update(float dt) {
    // Step first, then sync; reversed, the sprites would show the state before this step.
    physics::stepWorld(*world_, dt);
    physics::syncSprites(*world_, kRatio, true);
}

// touches
void Monkey::beganTouchAtPosition(Vec2 location) {
    // The chatter goes by the body's picture and the grab below by the physics shapes, so a touch
    // may cause one without the other.
    if (hitsImageRect(bodySprite_, location) && !monkeySoundPlaying_) {
        monkeySoundPlaying_ = true;
        playSoundEffect(kBodySound);
        schedule(&Monkey::changeMonkeySoundPlaying, kMonkeySoundFor);
    }

    // The list runs newest first, so of the parts under the finger the oldest wins: body, pivot,
    // right hand, left hand, head. Grabbing the pivot holds nothing, as it cannot move.
    const b2Vec2 p = physics::toMetres(location, kRatio);
    grabbedBody_ = physics::bodyUnder(*world_, p, physics::kLastBodyButFence, fenceBody_);
    if (!grabbedBody_) return;
    // A second finger on a part takes the drag over. The old joint must go before its pointer is
    // overwritten, or it would keep pulling with nothing left to release it.
    if (dragJoint_) world_->DestroyJoint(dragJoint_);
    dragJoint_ = physics::createDragJoint(*world_, fenceBody_, grabbedBody_, p, kDragForcePerKilogram);
}

void Monkey::moveObjectAtPosition(Vec2 location) {
    if (dragJoint_) dragJoint_->SetTarget(physics::toMetres(location, kRatio));
}

void Monkey::endTouchAtPosition(Vec2 location) {
    // The grab ends wherever the finger lifts. The face and letter tests use that lifting point
    // alone, so a drag that ends on the face counts as a tap.
    releaseGrab();
    if (hitsFace(location) && !faceBusy_) monkeyTapFaceExpression();
    tapLetter(location, letterSprite_);
}

void Monkey::releaseGrab() {
    // Touches that grabbed nothing end here too. Clearing the pointer afterwards makes a repeated
    // call harmless; grabbedBody_ still names the last part.
    if (!dragJoint_) return;
    world_->DestroyJoint(dragJoint_);
    dragJoint_ = nullptr;
}

// The face's image rectangle made a quarter larger and moved a third of its size left and down.
bool Monkey::hitsFace(Vec2 location) const {
    // Testing in the face's own coordinates lets the area turn with the swinging head.
    const Vec2 local = faceSprite_->convertToNodeSpace(location);
    // The whole picture, its transparent border too: the sheet stores the frame trimmed.
    const Size size = faceSprite_->getContentSize();
    // For a face of 120 by 90 points, x runs from -40 to 110 and y from -30 to 82.5, so a strip at
    // the right and top of the picture does not count.
    const Rect area{-size.width / 3, -size.height / 3, size.width * 5 * 0.25f,
                    size.height * 5 * 0.25f};
    return area.containsPoint(local);
}

// timers
void Monkey::changeMonkeySoundPlaying(float) {
    // A scheduled method is called again after every interval; removing it on the first call makes
    // this a single 2 s delay.
    unschedule(&Monkey::changeMonkeySoundPlaying);
    monkeySoundPlaying_ = false;
}

// teardown
Monkey::~Monkey() { world_.reset(); }

#include "Spider.h"

#include <string>
#include <vector>

#include "GameManager.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace sprig;

// constants
namespace {
const b2Vec2 kGravity{0, -10};
constexpr bool kAllowSleeping = true;

constexpr std::size_t kThreadCapacity = 100;
constexpr std::size_t kSpiderCapacity = 29;
constexpr int kThreadZ = 0, kSpiderZ = 1;

constexpr int kIdleFrames[Spider::kIdleFrameCount] = {1, 2, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr int kTapFrames[Spider::kTapFrameCount] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14, 1};
constexpr float kIdleFrameDelay = 0.2f;
constexpr float kTapFrameDelay = 0.15f;

constexpr float kFirstLetterSoundDelay = 0.5f;

const char* const kBackground = "letters/bgs/spiderbg.png";
const char* const kWebImage = "letters/spiderscene/web.png";
const char* const kThreadImage = "letters/spiderscene/thread1.png";
const char* const kSpiderSheet = "letters/spiderscene/spider_animation.plist";
const char* const kSpiderTexture = "letters/spiderscene/spider_animation.png";
const char* const kLetterImage = "letters/alphabets/character_S.png";
const char* const kTune = "s_bg";
const char* const kSpiderSound = "s_spider_touch";
const char* const kLetterName = "letter_s";

template <std::size_t N>
Animation* faceFrames(const int (&numbers)[N], float delay) {
    std::vector<std::string> names;
    for (const int n : numbers) names.push_back("fe" + std::to_string(n) + ".png");
    return Animation::createWithFrameNames(names, delay);
}
}  // namespace

// build
void Spider::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

// The window, not the visible rectangle: the side walls at its edges, the floor at its bottom and
// the ceiling half a window height above its top, so a fling can throw the spider off screen
// upwards but never out of reach.
void Spider::initPhysics() {
    const Size window = Director::getInstance().getWinSize();
    const float ceiling = static_cast<float>(window.height * kCeilingHeights);
    world_ = physics::createWorld(kGravity, kAllowSleeping);
    fenceBody_ = physics::createFence(*world_,
                                      {{{0, 0}, {window.width, 0}},
                                       {{0, ceiling}, {window.width, ceiling}},
                                       {{0, ceiling}, {0, 0}},
                                       {{window.width, ceiling}, {window.width, 0}}},
                                      kRatio);
}

void Spider::intializeCurrentScene() {
    setTouchEnabled(true);
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    initPhysics();

    SpriteFrameCache& frames = Director::getInstance().getSpriteFrameCache();
    frames.removeUnusedSpriteFrames();
    frames.addSpriteFramesWithFile(kSpiderSheet);
    dragJoint_ = {};
    faceBusy_ = false;

    Sprite* background = Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    addChild(background, 0);

    Sprite* web = Sprite::create(kWebImage);
    web->setAnchorPoint({0, 0});
    web->setPosition({0, 0});
    addChild(web);

    letterSprite_ = Sprite::create(kLetterImage);
    letterSprite_->setAnchorPoint({0.5f, 0.5f});
    letterSprite_->setPosition(
        {VisibleRect::left().x + letterSprite_->getContentSize().width, VisibleRect::left().y});
    addChild(letterSprite_);

    b2BodyDef anchorDef;
    anchorDef.position = physics::toMetres({VisibleRect::top().x, VisibleRect::top().y + kAnchorAbove}, kRatio);
    threadAnchorBody_ = world_->CreateBody(&anchorDef);

    addChild(SpriteBatchNode::create(kThreadImage, kThreadCapacity), kThreadZ, kThreadBatchTag);
    addChild(SpriteBatchNode::create(kSpiderTexture, kSpiderCapacity), kSpiderZ, kSpiderBatchTag);

    spiderSprite_ = addNewSpriteAtPosition(VisibleRect::center());
    addFacePart("face.png");
    faceSprite_ = addFacePart("fe1.png");
    SpidyNormalFaceExpression();

    spiderSprite_->setRope(createRope(threadAnchorBody_, spiderSprite_->getBody()));

    scheduleUpdate();
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

Box2DSprite* Spider::addNewSpriteAtPosition(Vec2 point) {
    log("Add sprite %0.2f x %02.f", point.x, point.y);
    Node* batch = getChildByTag(kSpiderBatchTag);
    Box2DSprite* sprite = Box2DSprite::create(world_.get());
    if (SpriteFrame* frame = Director::getInstance().getSpriteFrameCache().getSpriteFrameByName("spiderbody.png"))
        sprite->initWithSpriteFrame(frame);
    batch->addChild(sprite);
    sprite->setPosition(point);
    sprite->createPhysicsBody(point);
    return sprite;
}

// A picture over the spider's head patch, a third of the way up its body; it has no body.
Box2DSprite* Spider::addFacePart(const char* frameName) {
    Box2DSprite* part = Box2DSprite::create(world_.get());
    if (SpriteFrame* frame = Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(frameName))
        part->initWithSpriteFrame(frame);
    spiderSprite_->addChild(part);
    const Size body = spiderSprite_->getContentSize();
    part->setPosition({body.width * 0.5f, body.height / 3});
    return part;
}

// As the kite's string: the joint keeps the thread no longer than at the start, slack allowed,
// and the rope only draws it.
std::unique_ptr<VRope> Spider::createRope(b2Body* bodyA, b2Body* bodyB) {
    const float length = (bodyB->GetPosition() - bodyA->GetPosition()).Length();
    const b2DistanceJointDef def = physics::ropeJointDef(bodyA, bodyB, length);
    b2Joint* joint = world_->CreateJoint(&def);
    return std::make_unique<VRope>(joint, static_cast<SpriteBatchNode*>(getChildByTag(kThreadBatchTag)));
}

void Spider::SpidyNormalFaceExpression() {
    faceBusy_ = false;
    faceSprite_->stopAllActions();
    log("noOfImage : %d", kIdleFrameCount);
    faceSprite_->runAction(RepeatForever::create(Animate::create(faceFrames(kIdleFrames, kIdleFrameDelay))));
}

void Spider::SpidyTapFaceExpression() {
    faceBusy_ = true;
    playSoundEffect(kSpiderSound);
    faceSprite_->stopAllActions();
    log("noOfImage : %d", kTapFrameCount);
    faceSprite_->runAction(Sequence::create(Animate::create(faceFrames(kTapFrames, kTapFrameDelay)),
                                            CallFunc::create([this] { SpidyNormalFaceExpression(); })));
}

// frame
void Spider::update(float dt) {
    physics::stepWorld(*world_, dt);
    physics::syncSprites(*world_, kRatio, true);
    VRope* thread = spiderSprite_->getRope();
    thread->update(dt);
    thread->updateSprites();
}

// touches
void Spider::beganTouchAtPosition(Vec2 location) {
    dragJoint_.grab(*world_, fenceBody_, physics::toMetres(location, kRatio));
}

void Spider::moveObjectAtPosition(Vec2 location) { dragJoint_.moveTo(physics::toMetres(location, kRatio)); }

void Spider::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    if (hitsSpider(location) && !faceBusy_) SpidyTapFaceExpression();
    tapLetter(location, letterSprite_);
}

void Spider::releaseGrab() { dragJoint_.release(*world_); }

// The image rectangle moved right by a third of its width and three quarters as wide: the
// spider's right three quarters, and a little beyond its right edge.
bool Spider::hitsSpider(Vec2 location) const {
    const Vec2 local = spiderSprite_->convertToNodeSpace(location);
    // The whole picture, its transparent border too: the sheet stores the frame trimmed.
    const Size size = spiderSprite_->getContentSize();
    const Rect area{size.width / 3, 0, size.width * 3 * 0.25f, size.height};
    return area.containsPoint(local);
}

// teardown
// The world goes first, with both joints; the spider's sprite deletes the rope when the layer
// lets go of its children.
Spider::~Spider() { world_.reset(); }

/*
 * Lays out an owl on a branch and answers touches with actions, without physics or a per-frame
 * update. While a finger is down, calculatePoint turns its position into one direction and sets
 * both pupils that way from their rest points. When it lifts, releaseGrab springs the pupils back,
 * and the lifting point decides whether the mouth hoots, a leaf bunch shakes and sheds leaves, or
 * the letter is tapped. A sprite's count of running actions serves as its busy flag, so the mouth
 * and the bunches must carry no lasting action.
 */
#include "Owl.h"

#include <cmath>
#include <string>
#include <vector>

#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/RotateActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
// Used twice: for the owl's distance from the centre and for how far the branch runs past the
// right edge of the screen.
constexpr float kOwlRightOfCentre = 75;
constexpr float kLeftEyeFromOwl = -27, kRightEyeFromOwl = 35;
constexpr Vec2 kMouthFromOwl{5, 25};
constexpr float kBranchOverOwlBottom = 10;
constexpr float kLeavesInFromBranchEnd = 7;
constexpr float kUpperLeavesBelowBranchTop = 16.5f, kLowerLeavesBelowBranchTop = 19;

// The pupils and the mouth are children of the layer, not of the owl, so they need a higher order
// than the owl to show on top of it.
constexpr int kBranchZ = 0, kOwlZ = 2, kLeftPupilZ = 100, kRightPupilZ = 101, kMouthZ = 103;

constexpr float kPupilReturn = 0.3f;  // seconds, easing back with a small overshoot
constexpr float kMouthFrameDelay = 0.15f;
constexpr float kShakeAngle = 5, kShakeStep = 0.05f;
constexpr int kShakes = 3;
// Leaves start between 20 points left and 30 points right of the finger.
constexpr float kLeafSpreadLeft = 20, kLeafSpread = 50;  // points, round the finger
constexpr float kLeafTurnScale = 20626.48f;              // degrees per unit draw: in effect any angle
constexpr float kLeafSwayAngle = 10, kLeafSway = 0.3f;
constexpr float kLeafFallShortest = 0.8f, kLeafFallExtra = 0.7f;

constexpr float kFirstLetterSoundDelay = 0.5f;
constexpr double kDegreesPerRadian = 57.29578;

const char* const kBackground = "letters/bgs/owlbg.png";
const char* const kOwlImage = "letters/owl/owl.png";
const char* const kBranchImage = "letters/owl/branch.png";
const char* const kLeftPupilImage = "letters/owl/eye1.png";
const char* const kRightPupilImage = "letters/owl/eye2.png";
const char* const kUpperLeavesImage = "letters/owl/leaves1.png";
const char* const kLowerLeavesImage = "letters/owl/leaves2.png";
const char* const kLeafImages[] = {"letters/owl/leaf1.png", "letters/owl/leaf2.png"};
const char* const kLetterImage = "letters/alphabets/character_O.png";
const char* const kMouthSheet = "letters/owl/owl_mouth.plist";
const char* const kMouthRest = "m1.png";
const int kMouthFrames[] = {1, 2, 3, 4, 5, 1};  // open wide for the hoot and shut again
const char* const kTune = "o_bg";
const char* const kFaceSound = "o_owl_face";
const char* const kTreeSound = "o_owl_tree";
const char* const kLetterName = "letter_o";

// Uniform in [0, 1), from the C library's unseeded source.
float unitDraw() { return static_cast<float>(lrand48() * (1.0 / 2147483648.0)); }

// Only creates and places the sprite; the caller still has to add it to the layer.
Sprite* placed(const char* image, Vec2 anchor, Vec2 position) {
    Sprite* sprite = Sprite::create(image);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}
}  // namespace

// build
void Owl::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Owl::intializeCurrentScene() {
    setTouchEnabled(true);
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);

    SpriteFrameCache& frames = Director::getInstance().getSpriteFrameCache();
    frames.removeUnusedSpriteFrames();
    // Must precede the creation of mouth_, which looks up its frame by name.
    frames.addSpriteFramesWithFile(kMouthSheet);  // its texture is named inside

    const Vec2 centre = VisibleRect::center();
    addChild(placed(kBackground, {0, 0}, {0, 0}), 0);

    const Vec2 owlAt{centre.x + kOwlRightOfCentre, centre.y};
    // The rest points are the fixed centres for all pupil movement: calculatePoint measures from
    // them and releaseGrab returns to them, so errors cannot add up over many touches.
    leftPupilRest_ = {owlAt.x + kLeftEyeFromOwl, centre.y + kEyesAboveCentre};
    rightPupilRest_ = {owlAt.x + kRightEyeFromOwl, centre.y + kEyesAboveCentre};
    leftPupilNow_ = leftPupilRest_;
    rightPupilNow_ = rightPupilRest_;

    owl_ = placed(kOwlImage, {0.5f, 0.5f}, owlAt);
    addChild(owl_, kOwlZ);

    const float owlHeight = owl_->getContentSize().height;
    // The anchor is the branch's lower right corner. For an owl 200 points tall, its bottom is 100
    // below its centre and the branch's bottom 150 - 10 = 140 below, so the owl overlaps the
    // branch.
    Sprite* branch = placed(kBranchImage, {1, 0},
                            {VisibleRect::rightBottom().x + kOwlRightOfCentre,
                             owlAt.y + kBranchOverOwlBottom - 0.75f * owlHeight});
    addChild(branch, kBranchZ);

    leftPupil_ = placed(kLeftPupilImage, {0.5f, 0.5f}, leftPupilRest_);
    addChild(leftPupil_, kLeftPupilZ);
    rightPupil_ = placed(kRightPupilImage, {0.5f, 0.5f}, rightPupilRest_);
    addChild(rightPupil_, kRightPupilZ);

    mouth_ = Sprite::createWithSpriteFrameName(kMouthRest);
    mouth_->setPosition(owlAt + kMouthFromOwl);
    addChild(mouth_, kMouthZ);

    // The branch's left end and top edge.
    const Size branchSize = branch->getContentSize();
    // The position is the branch's right end, so subtracting the width gives the left one. With
    // the right end at 555 and a width of 400, the leaves' right edges are at 155 + 7 = 162.
    const float branchEnd = branch->getPosition().x - branchSize.width + kLeavesInFromBranchEnd;
    const float branchTop = branch->getPosition().y + branchSize.height;
    // This bunch is held by its top right corner and hangs down from there. The other is held by
    // its bottom right corner and reaches up, so the two overlap by 19 - 16.5 = 2.5 points in
    // height.
    upperLeaves_ = placed(kUpperLeavesImage, {1, 1}, {branchEnd, branchTop - kUpperLeavesBelowBranchTop});
    addChild(upperLeaves_, 0);
    lowerLeaves_ = placed(kLowerLeavesImage, {1, 0}, {branchEnd, branchTop - kLowerLeavesBelowBranchTop});
    addChild(lowerLeaves_, 0);

    letter_ = Sprite::create(kLetterImage);
    // Puts the letter's left edge on the screen's left edge, halfway up.
    letter_->setPosition({VisibleRect::left().x + 0.5f * letter_->getContentSize().width, VisibleRect::left().y});
    addChild(letter_, 0);

    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

double Owl::angleBetweenPoints(Vec2 a, Vec2 b) {
    // The angle of the line from a to b, anticlockwise from straight up. With a at the right end
    // of a circle and b on it, this is half of b's angle round the centre, hence the doubling
    // below. A finger straight above the origin gives atan2(r, r) = 45 degrees, doubled to 90; one
    // to the left gives 90, doubled to 180.
    const float alpha = static_cast<float>(std::atan2(a.x - b.x, b.y - a.y) * kDegreesPerRadian);
    const Vec2 centre = VisibleRect::center();
    // calculatePoint passes an a that is r to the right of the centre, and r is not negative, so
    // its calls do not take this case.
    if (a.x < centre.x) return alpha + 180;
    if (a.y < centre.y) return alpha + 360;
    return 2 * alpha;
}

// Degrees run anticlockwise from the right: 0 gives the point right of the centre, 90 the one
// above it.
Vec2 Owl::pointOnCircle(float radius, float degrees, Vec2 centre) {
    const double radians = degrees / kDegreesPerRadian;
    return {static_cast<float>(centre.x + radius * std::cos(radians)),
            static_cast<float>(centre.y + radius * std::sin(radians))};
}

// frame: none

// touches
void Owl::beganTouchAtPosition(Vec2 location) { calculatePoint(location); }

void Owl::moveObjectAtPosition(Vec2 location) { calculatePoint(location); }

void Owl::calculatePoint(Vec2 location) {
    // Both pupils share this one origin, in the middle column of the screen at eye height, so they
    // move in parallel instead of converging on the finger.
    const Vec2 origin{VisibleRect::center().x, VisibleRect::center().y + kEyesAboveCentre};
    log("origin x: %f  y: %f", origin.x, origin.y);
    log("location x: %f  y: %f", location.x, location.y);

    // P lies on the circle round the origin through the finger, straight to the right, so the
    // angle formula gives the finger's direction.
    const int ix = static_cast<int>(origin.x - location.x);
    const int iy = static_cast<int>(origin.y - location.y);
    const float r = std::sqrt(static_cast<float>(ix * ix + iy * iy));
    const Vec2 onCircle{origin.x + r, origin.y};
    // A finger exactly on the origin gives r = 0 and atan2(0, 0) = 0, so the pupils look to the
    // right.
    const float direction = static_cast<float>(angleBetweenPoints(onCircle, location));

    // A finger that comes down while the pupils still spring back from the last one wins.
    leftPupil_->stopAllActions();
    rightPupil_->stopAllActions();
    // The pupil goes the full kPupilReach however near the finger is; only the direction varies.
    leftPupilNow_ = pointOnCircle(kPupilReach, direction, leftPupilRest_);
    leftPupil_->setPosition(leftPupilNow_);
    rightPupilNow_ = pointOnCircle(kPupilReach, direction, rightPupilRest_);
    rightPupil_->setPosition(rightPupilNow_);
}

void Owl::endTouchAtPosition(Vec2 location) {
    // Runs for every lifted finger, whatever it touched, since any touch moves the pupils.
    releaseGrab();

    // The mouth has an action only while it hoots, 6 x 0.15 = 0.9 s, and taps in that time start
    // nothing.
    if (hitsImageRect(owl_, location) && mouth_->getNumberOfRunningActions() == 0) owlTapFaceExpression();

    // A tap on the shaking upper bunch reaches neither bunch, even where the two overlap.
    if (hitsImageRect(upperLeaves_, location)) {
        shakeLeaves(upperLeaves_, location);
    } else if (hitsImageRect(lowerLeaves_, location)) {
        shakeLeaves(lowerLeaves_, location);
    }

    tapLetter(location, letter_);
}

// The pupils stop following the finger and spring back.
void Owl::releaseGrab() {
    // MoveTo aims at a fixed point, so the pupil comes to rest exactly there from any direction.
    // leftPupilNow_ and rightPupilNow_ keep the place the finger last gave them.
    leftPupil_->runAction(EaseBackOut::create(MoveTo::create(kPupilReturn, leftPupilRest_)));
    rightPupil_->runAction(EaseBackOut::create(MoveTo::create(kPupilReturn, rightPupilRest_)));
}

void Owl::owlTapFaceExpression() {
    mouth_->stopAllActions();
    const int frameCount = static_cast<int>(std::size(kMouthFrames));
    log("noOfImage : %d", frameCount);
    std::vector<std::string> names;
    // The names must match frames of the mouth sheet. The list ends on frame 1, the same picture
    // as kMouthRest, so no step is needed to close the mouth.
    for (const int frame : kMouthFrames) names.push_back("m" + std::to_string(frame) + ".png");
    mouth_->runAction(Animate::create(Animation::createWithFrameNames(names, kMouthFrameDelay)));
    playSoundEffect(kFaceSound);
}

void Owl::shakeLeaves(Sprite* bunch, Vec2 location) {
    // Returning here also skips the leaves and the sound, so quick taps do not pile them up.
    if (bunch->getNumberOfRunningActions() != 0) return;
    RotateBy* there = RotateBy::create(kShakeStep, kShakeAngle);
    RotateBy* back = RotateBy::create(kShakeStep, -kShakeAngle);
    // The turns are +5, -5, -5 and +5 degrees, which add up to 0, so the bunch ends at its
    // starting angle. Three rounds of 4 x 0.05 s take 0.6 s.
    bunch->runAction(Repeat::create(Sequence::create(there, there->reverse(), back, back->reverse()), kShakes));
    fallingLeaves(location);
    playSoundEffect(kTreeSound);
}

void Owl::fallingLeaves(Vec2 location) {
    const float bottom = VisibleRect::bottom().y;
    for (int i = 0; i < kLeavesPerTap; ++i) {
        // The 2 is the length of kLeafImages; a picture added there is not drawn until this
        // changes with it.
        Sprite* leaf = Sprite::create(kLeafImages[sprig::arc4random() % 2]);
        leaf->setPosition({location.x + kLeafSpread * unitDraw() - kLeafSpreadLeft, location.y});
        leaf->setTag(kFallingLeafTag);
        leaf->setRotation(unitDraw() * kLeafTurnScale);
        // Leaves vary from half to full size.
        leaf->setScale(0.5f + 0.5f * unitDraw());
        addChild(leaf, 0);

        RotateBy* sway = RotateBy::create(kLeafSway, kLeafSwayAngle);
        // Sway and fall are separate actions that run at the same time. The sway has no end of its
        // own and stops when the leaf is removed.
        leaf->runAction(RepeatForever::create(Sequence::create(sway, sway->reverse())));
        // The fall lasts 0.8 to 1.5 s whatever the height, so leaves from a higher tap drop
        // faster.
        const float fall = kLeafFallShortest + kLeafFallExtra * unitDraw();
        leaf->runAction(Sequence::create(MoveTo::create(fall, {leaf->getPosition().x, bottom}),
                                         CallFuncN::create([this](Node* sender) { removeLeaves(sender); })));
    }
}

// timers
void Owl::removeLeaves(Node* sender) {
    log("removeLeaves");
    // Acts only on nodes tagged by fallingLeaves, so no other child can be removed through this
    // callback.
    if (sender->getTag() != kFallingLeafTag) return;
    log("sprite removed");
    // The true asks for cleanup as well, which ends the leaf's endless sway.
    removeChild(sender, true);
}

// teardown: the base's; nothing of its own to let go

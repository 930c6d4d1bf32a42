/*
 * Flies a parrot by moving one holder sprite whose children are the body, wings, beak and eye, so
 * placing the holder carries them all. Entering loads the sprite sheet, then builds the
 * background, and last the sprites with their endless wing and blink actions. Two inputs then
 * write the holder's position, tilt through didAccelerate and a finger through
 * moveObjectAtPosition, both clamped by insideView. A drag turns the tilt off and releaseGrab
 * turns it on again. Clouds run apart from this: a timer adds them to targets_ and the end of
 * their crossing takes them out.
 */
#include "Parrot.h"

#include "DriftingPictures.h"
#include "FrameFiles.h"
#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
constexpr float kFirstLetterSoundDelay = 0.25f;
constexpr float kWingDelay = 0.15f;
constexpr float kEyeDelay = 0.2f;
constexpr float kBeakDelay = 0.18f;

// The first row orders children of the layer, the second the parts within the holder, so the two
// sets of numbers are not compared with each other.
constexpr int kLetterZ = 3, kHolderZ = 4, kCloudZ = 1;
constexpr int kBackWingZ = 0, kBodyZ = 1, kFrontZ = 2;

const char* const kSheet = "letters/parrotscene/parrot_spritesheet.plist";
const char* const kLetterImage = "letters/alphabets/character_P.png";
const char* const kHolderFrame = "trns.png";
const char* const kBodyFrame = "pbody.png";
const char* const kFrontWingFrame = "pwing11.png";
const char* const kFrontWingFrames = "pwing1%d.png";
const char* const kBackWingFrame = "pwing21.png";
const char* const kBackWingFrames = "pwing2%d.png";
const char* const kBeakFrame = "beak1.png";
const char* const kBeakFrames = "beak%d.png";
const char* const kEyeFrame = "peye1.png";
const char* const kEyeFrames = "peye%d.png";
const char* const kTune = "p_bg";
const char* const kSquawk = "p_parrot_ontap2";
const char* const kLetterName = "letter_p";

const std::vector<int> kWingBeat{1, 2, 3, 4, 5};
// Nine pictures at kBeakDelay make 9 x 0.18 = 1.62 s, the header's kSquawkFor; a change to the
// list or the delay must be carried over there.
const std::vector<int> kSquawkBeak{1, 2, 3, 2, 1, 2, 3, 2, 1};

// A blink, then the eye open for 1.6 s.
std::vector<int> blinkFrames() {
    // Three blink pictures and eight open ones make a round of 11 x 0.2 = 2.2 s.
    std::vector<int> frames{2, 3, 2};
    frames.insert(frames.end(), 8, 1);
    return frames;
}

Animation* sheetFrames(const char* pattern, const std::vector<int>& numbers, float delay) {
    return Animation::createWithFrameNames(numberedFiles(pattern, numbers), delay);
}

// Down and up again, for ever; each half ends on the picture it started from.
RepeatForever* wingBeat(const char* pattern) {
    // Each half lasts 5 x 0.15 = 0.75 s, so a full beat takes 1.5 s.
    Animation* down = sheetFrames(pattern, kWingBeat, kWingDelay);
    down->setRestoreOriginalFrame(true);
    Animate* beat = Animate::create(down);
    return RepeatForever::create(Sequence::create(beat, beat->reverse()));
}

Sprite* partOf(Sprite* holder, const char* frame, Vec2 at, int z) {
    Sprite* part = Sprite::createWithSpriteFrameName(frame);
    part->setPosition(at);
    holder->addChild(part, z);
    return part;
}
}  // namespace

// build
void Parrot::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Parrot::intializeCurrentScene() {
    // Must come before initPhysics, which creates the holder and its parts by frame name from this
    // sheet.
    Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(kSheet);
    setAccelerometerEnabled(true);
    addBackgroundNode();
    dragging_ = false;
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
}

void Parrot::addBackgroundNode() {
    background_.build(*this, scrolling::kParrot);
    schedule(&Parrot::updateBackground, 0);
}

// Nothing here is physical: the parrot is flown by placing its holder.
void Parrot::initPhysics() {
    targets_.clear();
    // The first cloud starts at once; the timer brings the next only after kCloudEvery.
    addTarget(0);
    schedule(&Parrot::addTarget, kCloudEvery);

    letter_ = Sprite::create(kLetterImage);
    letter_->setPosition({VisibleRect::left().x + letter_->getContentSize().width * 0.5f, VisibleRect::left().y});
    addChild(letter_, kLetterZ);

    Sprite* holder = Sprite::createWithSpriteFrameName(kHolderFrame);
    const Size box = holder->getContentSize();
    holder->setPosition({VisibleRect::center().x + box.width / 2.5f, VisibleRect::center().y});
    addChild(holder, kHolderZ);

    // Places are fractions of the holder's size, so the parts keep their fit if its picture
    // changes size. A holder 210 wide puts the front wing at x = 100.
    body_ = partOf(holder, kBodyFrame, {box.width * 0.5f, box.height * 0.5f}, kBodyZ);
    frontWing_ = partOf(holder, kFrontWingFrame, {box.width / 2.1f, box.height / 2.7f}, kFrontZ);
    backWing_ = partOf(holder, kBackWingFrame, {box.width / 5.6f, box.height / 2.2f}, kBackWingZ);
    beak_ = partOf(holder, kBeakFrame, {box.width / 14, box.height / 1.66f}, kFrontZ);
    eye_ = partOf(holder, kEyeFrame, {box.width / 11, box.height / 1.3f}, kFrontZ);

    frontWing_->runAction(wingBeat(kFrontWingFrames));
    backWing_->runAction(wingBeat(kBackWingFrames));
    holder_ = holder;
    eyeBlinkAnimation();
}

void Parrot::eyeBlinkAnimation() {
    eye_->runAction(RepeatForever::create(Animate::create(sheetFrames(kEyeFrames, blinkFrames(), kEyeDelay))));
}

// frame
void Parrot::updateBackground(float dt) { background_.scroll(dt); }

void Parrot::didAccelerate(const Acceleration& reading) {
    // Tilt is switched on before initPhysics makes the holder, so until then there is nothing to
    // move.
    if (!holder_) return;
    const Vec2 at = holder_->getPosition();
    // The step is added to the current place, so a steady tilt keeps the parrot moving: a reading
    // of 0.5 shifts it about 2.9 points each time, until the clamp holds it.
    holder_->setPosition(insideView({static_cast<float>(at.x + reading.x * kTiltStep),
                                     static_cast<float>(at.y + reading.y * kTiltStep)}));
}

// The holder's centre stays half the holder inside the visible edges.
Vec2 Parrot::insideView(Vec2 point) const {
    return VisibleRect::clampInside(point, holder_->getContentSize());
}

// touches
void Parrot::beganTouchAtPosition(Vec2 location) {
    if (!dragging_ && isOnParrot(location, false)) dragging_ = true;
}

// The wings count only for the squawk: a touch must begin on the body, eye, beak or holder to carry it.
bool Parrot::isOnParrot(Vec2 location, bool wingsCount) const {
    return body_->getBoundingBoxInWorld().containsPoint(location) ||
           eye_->getBoundingBoxInWorld().containsPoint(location) ||
           (wingsCount && (frontWing_->getBoundingBoxInWorld().containsPoint(location) ||
                           backWing_->getBoundingBoxInWorld().containsPoint(location))) ||
           beak_->getBoundingBoxInWorld().containsPoint(location) ||
           holder_->getBoundingBoxInWorld().containsPoint(location);
}

void Parrot::moveObjectAtPosition(Vec2 location) {
    if (!dragging_) return;
    // Otherwise tilt readings would pull the parrot from under the finger. It happens on the first
    // move, so a finger that only rests leaves the tilt working.
    setAccelerometerEnabled(false);
    holder_->setPosition(insideView(location));
}

// While the beak still moves, a release only ends the drag: one squawk per 1.62 s at most.
void Parrot::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    // The squawk is the beak's only action, so a count of zero means it has finished. Where the
    // touch began does not matter: a finger that slides onto the parrot and lifts there also sets
    // it off.
    if (beak_->getNumberOfRunningActions() == 0 && isOnParrot(location, true)) {
        Animation* squawk = sheetFrames(kBeakFrames, kSquawkBeak, kBeakDelay);
        squawk->setRestoreOriginalFrame(true);
        beak_->runAction(Animate::create(squawk));
        playSoundEffect(kSquawk);
    }
    tapLetter(location, letter_);
}

void Parrot::releaseGrab() {
    setAccelerometerEnabled(true);
    dragging_ = false;
}

// timers and action ends
void Parrot::addTarget(float) {
    targets_.emplace_back(spawnCloud(*this, kCloudZ, kCloudTag, CloudHeading::kRightward, kCloudCrossing,
                                     [this](Node* node) { spriteMoveFinished(node); }));
}

void Parrot::spriteMoveFinished(Node* node) {
    // The node's tag can still be read after this because targets_ holds its own reference to the
    // cloud; forgetPicture therefore comes last.
    removeChild(node, true);
    if (node->getTag() == kCloudTag) forgetPicture(targets_, node);
}

// teardown
Parrot::~Parrot() {
    targets_.clear();
    holder_ = nullptr;
}

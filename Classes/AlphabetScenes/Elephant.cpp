/*
 * Plays a scene made of numbered picture files: the eyes and face loop on their own, and touches
 * start a sneeze, an ear flap or a tail wag. A touch handler only checks boxes and busy flags and
 * schedules a first step. That step sets its flag, starts the animation and schedules the next
 * one, and the last step clears the flag. The sneeze swaps sprites by opacity, hiding the usual
 * parts and showing two overlays laid out in advance. The waits between steps are constants, not
 * callbacks from the animations, so a change to frame counts or delays has to be matched there.
 */
#include "Elephant.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "FrameFiles.h"
#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
constexpr unsigned char kShown = 255;
constexpr unsigned char kHidden = 0;
constexpr float kFirstLetterSoundDelay = 0.5f;

constexpr const char* kEyeFrames = "letters/elephantscene/eb%d.png";
constexpr const char* kFaceFrames = "letters/elephantscene/e%d.png";
constexpr const char* kEarFrames = "letters/elephantscene/er%d.png";
constexpr const char* kTailFrames = "letters/elephantscene/t%d.png";
constexpr const char* kSneezeFrames = "letters/elephantscene/ontapface%d.png";
constexpr const char* kSneezeTailFrames = "letters/elephantscene/ontaptail%d.png";

constexpr float kEyeDelay = 0.2f;
constexpr float kFaceDelay = 0.3f;
constexpr float kSneezeDelay = 0.1f;
constexpr float kSneezeTailDelay = 0.5f;
// Fourteen frames of 0.1 s take 1.4 s, so the last one holds for 0.4 s before the usual parts
// return.
constexpr float kSneezeLasts = 1.8f;
constexpr float kEarDelay = 0.2f;
constexpr float kEarOutLasts = 1.2f;   // the spread ears hold a little before folding back
// Frames 4, 3 and 2 take 0.6 s; for the other 0.4 s the ears rest and still refuse taps.
constexpr float kEarBackLasts = 1.0f;
constexpr float kTailDelay = 0.1f;
// Exactly eight frames of 0.1 s, so the swing back starts as the swing out ends. More frames would
// need a longer time here.
constexpr float kTailSwingLasts = 0.8f;

// Frame numbers given as runs of (frame, times shown).
std::vector<int> runs(std::initializer_list<std::pair<int, int>> frameTimes) {
    // {{1, 2}, {3, 1}} gives 1, 1, 3. An animation has one delay for all its frames, so repeating
    // a number is how a picture is held longer.
    std::vector<int> frames;
    for (const auto& [frame, times] : frameTimes) frames.insert(frames.end(), times, frame);
    return frames;
}

// Every frame number from `from` to `to`, either way round.
std::vector<int> counting(int from, int to) {
    const int step = from <= to ? 1 : -1;
    // Starting from the first number makes equal ends give a single frame; counting(4, 2) gives 4,
    // 3, 2.
    std::vector<int> frames{from};
    while (frames.back() != to) frames.push_back(frames.back() + step);
    return frames;
}

// A frame animation of numbered image files that leaves its last frame showing when it ends.
Animate* framesOf(const char* pattern, const std::vector<int>& numbers, float delay) {
    return Animate::create(Animation::createWithFiles(numberedFiles(pattern, numbers), delay));
}

Sprite* placed(const char* image, Vec2 position) {
    Sprite* sprite = Sprite::create(image);
    sprite->setPosition(position);
    return sprite;
}
}  // namespace

// build
void Elephant::onEnter() {
    enterLayer();
    intializeCurrentScene();
    log("E onEnter");
}

// Builds no bodies. It reads the visible area, which intializeCurrentScene() needs before it
// places the elephant.
void Elephant::initPhysics() {
    const Director& director = Director::getInstance();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();
}

void Elephant::intializeCurrentScene() {
    setTouchEnabled(true);
    initPhysics();
    const Vec2 centre = VisibleRect::center();

    background_ = placed("letters/bgs/elephantbg.png", centre);
    addChild(background_, 0);

    letter_ = Sprite::create("letters/alphabets/character_E.png");
    const float letterWidth = letter_->getContentSize().width;
    // Both offsets come from the width: a letter 200 points wide sits 220 points left of the
    // centre and 25 below it.
    letter_->setPosition({centre.x - 1.1f * letterWidth, centre.y - 0.125f * letterWidth});
    addChild(letter_, 0);

    body_ = Sprite::create("letters/elephantscene/bodynew.png");
    const Size body = body_->getContentSize();
    // A body 440 points wide gets its centre 200 points right of the middle, so its left edge,
    // where the face goes, lies 20 points left of the middle.
    body_->setPosition({visibleOrigin_.x + 0.5f * visibleSize_.width + body.width / 2.2f,
                        visibleOrigin_.y + visibleSize_.height / 2.5f});
    const Vec2 bodyAt = body_->getPosition();

    // 1 / 1.68 is about 0.6 of the body's width, so the tail's centre lies a little past the right
    // edge, which is at 0.5.
    const Vec2 tailAt{bodyAt.x + body.width / 1.68f, bodyAt.y + body.height / 6};
    tail_ = placed("letters/elephantscene/t1.png", tailAt);
    // All children share z 0, so the order of the addChild calls decides what covers what: the
    // tail goes behind the body, the ear behind the face, and the eyes on top.
    addChild(tail_, 0);

    // Nothing here looks a frame up in the sheet; the scene's pictures are files of their own.
    Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(
        "letters/elephantscene/elephant_1_spritesheet.plist");

    // Shares the tail's position, so that swapping the two by opacity keeps the tail in its place.
    tailOverlay_ = placed("letters/elephantscene/ontaptail1.png", tailAt);
    tailOverlay_->setOpacity(kHidden);
    addChild(tailOverlay_, 0);
    addChild(body_, 0);

    face_ = placed("letters/elephantscene/e1.png", {bodyAt.x - 0.5f * body.width, bodyAt.y + 0.25f * body.height});
    const Vec2 faceAt = face_->getPosition();
    const float faceWidth = face_->getContentSize().width;
    ear_ = placed("letters/elephantscene/er2.png", {faceAt.x, faceAt.y + 0.25f * faceWidth});
    addChild(ear_, 0);
    addChild(face_, 0);

    faceOverlay_ = placed("letters/elephantscene/ontapface1.png",
                          {bodyAt.x - body.width / 1.3f, bodyAt.y + body.width / 3.8f});
    faceOverlay_->setOpacity(kHidden);
    addChild(faceOverlay_, 0);

    eyes_ = Sprite::create("letters/elephantscene/eb1.png");
    const float eyesHeight = eyes_->getContentSize().height;
    eyes_->setPosition({faceAt.x - eyesHeight / 5.25f, faceAt.y + 0.25f * faceWidth + eyesHeight / 4.95f});
    addChild(eyes_, 0);

    // Open for 2.6 s, a blink, and back: 6 s a round.
    Animate* blink = framesOf(kEyeFrames, runs({{1, 13}, {2, 1}, {3, 1}}), kEyeDelay);
    eyes_->runAction(RepeatForever::create(Sequence::create(blink, blink->reverse())));
    // Fourteen entries of 0.3 s make a round of 4.2 s against 6 s for the eyes, so the two loops
    // line up again only every 42 s.
    face_->runAction(RepeatForever::create(framesOf(kFaceFrames, runs({{1, 8}, {2, 1}, {3, 4}, {4, 1}}), kFaceDelay)));

    tailBusy_ = earBusy_ = sneezing_ = false;
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound("e_bg");
    startLetterSoundGuard("letter_e", kFirstLetterSoundDelay);
}

// frame: none

// touches
void Elephant::beganTouchAtPosition(Vec2 location) {
    const bool onElephant =
        face_->getBoundingBox().containsPoint(location) || body_->getBoundingBox().containsPoint(location);
    // The sneeze starts when the finger lands, while the ear and tail wait for it to lift. A
    // running ear flap blocks it, because the sneeze hides the ear.
    if (!onElephant || sneezing_ || earBusy_) return;
    log("face or body tap");
    schedule(&Elephant::elephantAnimate2, 0);
}

void Elephant::endTouchAtPosition(Vec2 location) {
    // Only the place where the finger lifts counts. Where the ear overlaps the face or body, the
    // landing finger has already asked for a sneeze, and once that has begun its flag turns the
    // flap away.
    if (ear_->getBoundingBox().containsPoint(location) && !earBusy_ && !sneezing_) {
        log("ear tap");
        schedule(&Elephant::elephantEarAnimate1, 0);
    }
    // The overlay serves as the tap area even while its opacity is 0, since the test looks at its
    // box alone.
    if (tailOverlay_->getBoundingBox().containsPoint(location) && !tailBusy_) {
        log("tail tap");
        schedule(&Elephant::elephantTailTap1, 0);
    }
    tapLetter(location, letter_);
}

// timers
void Elephant::elephantAnimate2(float) {
    // A scheduled method keeps firing until it is removed, so each timer step here first
    // unschedules itself to run once.
    unschedule(&Elephant::elephantAnimate2);
    log("sneeze");
    sneezing_ = true;
    faceOverlay_->setOpacity(kShown);
    tailOverlay_->setOpacity(kShown);
    // Only the opacity changes: the loops of the eyes and face are not stopped and go on unseen.
    // The body stays visible, as the overlays replace just the head and tail.
    for (Sprite* hidden : {eyes_, face_, ear_, tail_}) hidden->setOpacity(kHidden);
    faceOverlay_->runAction(framesOf(kSneezeFrames, counting(1, 14), kSneezeDelay));
    // A single pose, which stays until sneezeStatus() hides the overlay.
    tailOverlay_->runAction(framesOf(kSneezeTailFrames, {1}, kSneezeTailDelay));
    playSoundEffect("e_elephant_sound");
    schedule(&Elephant::sneezeStatus, kSneezeLasts);
}

void Elephant::sneezeStatus(float) {
    unschedule(&Elephant::sneezeStatus);
    for (Sprite* shown : {eyes_, ear_, face_, tail_}) shown->setOpacity(kShown);
    faceOverlay_->setOpacity(kHidden);
    tailOverlay_->setOpacity(kHidden);
    sneezing_ = false;
}

void Elephant::elephantEarAnimate1(float) {
    unschedule(&Elephant::elephantEarAnimate1);
    log("ear moving");
    earBusy_ = true;
    // Frame 2 is the picture the ear was created with, and the way back ends on it too, so neither
    // end of the flap jumps.
    ear_->runAction(framesOf(kEarFrames, counting(2, 6), kEarDelay));
    schedule(&Elephant::elephantEarAnimate2, kEarOutLasts);
}

void Elephant::elephantEarAnimate2(float) {
    unschedule(&Elephant::elephantEarAnimate2);
    // The ears are at frame 6 here; the fold skips 5 and goes straight to 4.
    ear_->runAction(framesOf(kEarFrames, counting(4, 2), kEarDelay));
    schedule(&Elephant::elephantEarStatus, kEarBackLasts);
}

void Elephant::elephantEarStatus(float) {
    unschedule(&Elephant::elephantEarStatus);
    eyes_->setOpacity(kShown);
    // Ear taps and sneezes are accepted again 2.2 s after the flap began: 1.2 s out and 1.0 s
    // back.
    earBusy_ = false;
}

void Elephant::elephantTailTap1(float) {
    unschedule(&Elephant::elephantTailTap1);
    log("tail moving");
    tailBusy_ = true;
    tail_->runAction(framesOf(kTailFrames, counting(1, 8), kTailDelay));
    schedule(&Elephant::elephantTailTap2, kTailSwingLasts);
}

void Elephant::elephantTailTap2(float) {
    unschedule(&Elephant::elephantTailTap2);
    // Starts on the frame already showing, so the tail rests at the far end for two delays, 0.2 s,
    // before it turns.
    tail_->runAction(framesOf(kTailFrames, counting(8, 1), kTailDelay));
    schedule(&Elephant::flagStatus, kTailSwingLasts);
}

void Elephant::flagStatus(float) {
    unschedule(&Elephant::flagStatus);
    // The whole wag takes 1.6 s, and tail taps in that time are dropped, not queued.
    tailBusy_ = false;
    tailOverlay_->setOpacity(kHidden);
    tail_->setOpacity(kShown);
}

// teardown
void Elephant::onExit() {
    exitLetterScene();
    log("E onExit");
}

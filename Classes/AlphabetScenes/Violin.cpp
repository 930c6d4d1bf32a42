#include "Violin.h"

#include <cstdlib>

#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
constexpr const char* kLetterName = "letter_v";
constexpr const char* kLetterImage = "letters/alphabets/character_V.png";
constexpr const char* kBackgroundImage = "letters/bgs/violinbg.png";
constexpr const char* kViolinImage = "letters/violinscene/violin.png";
constexpr const char* kBowImage = "letters/violinscene/stick.png";
constexpr const char* kTune = "v_bg";
// The end of a stroke brings the tune back by its file, not through the catalogue.
constexpr const char* kTuneFile = "sounds/v_bg.mp3";
constexpr const char* kPieceSounds[Violin::kPieceCount] = {"v_violin_1", "v_violin_2", "v_violin_3", "v_violin_4",
                                                            "v_violin_5"};
constexpr int kZ = 0;  // everything draws in the order it is added
}  // namespace

// build
void Violin::onEnter() {
    enterLayer();
    intializeCurrentScene();
    log("V onEnter");
}

void Violin::intializeCurrentScene() {
    const Director& director = Director::getInstance();
    const Size visibleSize = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    const Vec2 centre = VisibleRect::center();

    background_ = Sprite::create(kBackgroundImage);
    background_->setPosition(centre);
    addChild(background_, kZ);

    letter_ = Sprite::create(kLetterImage);
    letter_->setPosition({centre.x - letter_->getContentSize().width, centre.y});
    addChild(letter_, kZ);

    // The violin's left edge on the vertical centre line.
    violin_ = Sprite::create(kViolinImage);
    const float violinWidth = violin_->getContentSize().width;
    violin_->setPosition({0.5f * visibleSize.width + origin.x + 0.5f * violinWidth,
                          0.5f * visibleSize.height + origin.y});
    addChild(violin_, kZ);

    restPosition_ = {centre.x + 0.5f * violinWidth, centre.y};
    bow_ = Sprite::create(kBowImage);
    bow_->setPosition(restPosition_);
    bow_->setVisible(true);
    addChild(bow_, kZ);

    bowing_ = false;
    setTouchEnabled(true);
    initPhysics();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
}

// frame: none

// touches
void Violin::beganTouchAtPosition(Vec2 location) {
    if (!violin_->getBoundingBox().containsPoint(location) && !bow_->getBoundingBox().containsPoint(location)) return;
    bow_->setPosition(location);
    bowing_ = true;
    startPiece();
}

void Violin::startPiece() {
    const int k = static_cast<int>(lrand48() % kPieceCount);
    currentPiece_ = "violin" + std::to_string(k + 1);
    log("%d", k + 1);
    // Gated by the sound setting only: the pieces play with music off too.
    playBackgroundSound(kPieceSounds[k]);
}

void Violin::moveObjectAtPosition(Vec2 location) {
    if (bowing_) bow_->setPosition(location);
    // Also without a stroke: a drag that leaves the region puts the bow back on the violin.
    if (!inBowingRegion(location)) bow_->setPosition(restPosition_);
}

bool Violin::inBowingRegion(Vec2 location) const {
    const Vec2 at = violin_->getPosition();
    const Size size = violin_->getContentSize();
    return location.x >= at.x - kRegionHalfWidths * size.width && location.x <= at.x + kRegionHalfWidths * size.width &&
           location.y >= at.y - kRegionHalfHeights * size.height && location.y <= at.y + kRegionHalfHeights * size.height;
}

void Violin::endTouchAtPosition(Vec2 location) {
    releaseGrab();
    tapLetter(location, letter_);
}

// The piece lasts as long as the stroke; the scene's tune comes back after it.
void Violin::releaseGrab() {
    if (!bowing_) return;
    bowing_ = false;
    stopBackgroundMusic();
    if (GameManager::sharedGameManager()->getBackgroundMusic())
        AudioEngine::getInstance().playBackgroundMusic(kTuneFile, true);
}

// timers: the letter-sound guard, in the base

// teardown
void Violin::onExit() {
    // A piece left looping would follow the child into the next screens, where with music off
    // nothing replaces it; the next scene starts its own tune when music is on.
    if (bowing_) {
        bowing_ = false;
        stopBackgroundMusic();
    }
    exitLetterScene();
    log("V onExit");
}

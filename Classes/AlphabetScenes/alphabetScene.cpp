/*
 * Builds the frame around a letter scene and routes its touches, navigation and speech. init lays
 * out the picker and the previous and next buttons asleep, and a timer wakes them; touch sets are
 * cut down to one point and passed to hooks that subclasses override. Navigation steps an index
 * kept in the key-value store, replaces the running scene and silences the old one. Speech starts
 * in playLetterSound, which speaks the first part, queues the others for speakNextPart and holds
 * letterSoundPlaying_ until a timer clears it. Schedules repeat, so the one-shot callbacks
 * unschedule themselves first.
 */
#include "alphabetScene.h"

#include <map>
#include <utility>

#include "GameManager.h"
#include "LearningModes.h"
#include "LetterTable.h"
#include "PictureButton.h"
#include "SoundCatalogue.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "letterScene.h"

using namespace sprig;

namespace {
constexpr int kPickerButtonTag = 1;
// Both menus stand above the scenes' own pictures, which sit at low levels such as 6 for the yacht
// and 3 for the zebra's tail.
constexpr int kPickerMenuZ = 1000;
constexpr int kNavigationMenuZ = 10;
constexpr float kButtonMargin = 5;
constexpr float kButtonsWakeAfter = 1.5f;
// From one spoken part's start to the next: the longest name ("W") lasts 0.95 s and the longest
// sound 0.6 s, and a breath follows each; the word, up to 1.2 s, comes last.
constexpr float kSpokenPartGap = 1.2f;
}  // namespace

alphabetScene* alphabetScene::create() { return createLayer<alphabetScene>(); }

Scene* alphabetScene::scene() {
    Scene* scene = sceneWith<alphabetScene>();
    log("scene called");
    return scene;
}

bool alphabetScene::init() {
    if (!Layer::init()) return false;
    log("init called");
    setTouchEnabled(true);

    MenuItemSprite* picker = dimmingImageItem("abcbutton.png", [this](Ref* sender) { menuCallback(sender); });
    picker->setTag(kPickerButtonTag);
    // Anchored by its top right corner, so the position below is that corner, 5 points in from
    // both edges.
    picker->setAnchorPoint({1, 1});
    picker->setPosition({VisibleRect::rightTop().x - kButtonMargin, VisibleRect::rightTop().y - kButtonMargin});
    pickerMenu_ = Menu::createWithItems({picker});
    // With the menu at the origin, its items' positions can be given as points of the layer.
    pickerMenu_->setPosition(Vec2::ZERO);
    addChild(pickerMenu_, kPickerMenuZ);

    // Must be in place before a subclass opens its letter picture, which Yatch and Zebra do on
    // entering.
    showLettersInChosenCase();
    initTest();

    MenuItemSprite* previous = dimmingImageItem("prvbutton.png", [this](Ref* sender) { backCallback(sender); });
    MenuItemSprite* next = dimmingImageItem("prvbutton.png", [this](Ref* sender) { nextCallback(sender); }, true);
    navigationMenu_ = Menu::createWithItems({previous, next});
    navigationMenu_->setPosition(Vec2::ZERO);
    // Both buttons use the same picture, so one size serves to place the two.
    const Size button = previous->getContentSize();
    previous->setPosition({VisibleRect::leftBottom().x + kButtonMargin + button.width * 0.5f,
                           VisibleRect::leftBottom().y + kButtonMargin + button.height * 0.5f});
    next->setPosition({VisibleRect::rightBottom().x - kButtonMargin - button.width * 0.5f,
                       VisibleRect::rightBottom().y + kButtonMargin + button.height * 0.5f});
    addChild(navigationMenu_, kNavigationMenuZ);

    // Schedules wait for the scene to become active, so the buttons wake 1.5 s after it shows.
    pickerMenu_->setEnabled(false);
    navigationMenu_->setEnabled(false);
    schedule(&alphabetScene::enableButtons, kButtonsWakeAfter);
    return true;
}

std::string alphabetScene::initTest() { return "Test layer"; }

alphabetScene::~alphabetScene() {
    unscheduleAllCallbacks();
    stopSoundEffects();
    // Children go before the texture purge: sprites still alive would keep their textures in use.
    removeAllChildrenWithCleanup(true);
    Director::getInstance().getTextureCache().removeUnusedTextures();
    log("~alphabetScene");
}

void alphabetScene::onEnter() {
    log("onEnter");
    Layer::onEnter();
}

void alphabetScene::onExit() { exitLetterScene(); }

void alphabetScene::exitLetterScene() {
    Layer::onExit();
    Director::getInstance().getSpriteFrameCache().removeUnusedSpriteFrames();
}

// Maps the capital's picture to the chosen case's for the whole alphabet. For capitals the map
// stays empty but is still handed over, so an earlier scene's substitutions do not linger.
void alphabetScene::showLettersInChosenCase() {
    const LetterCase chosen = GameManager::sharedGameManager()->getLetterCase();
    std::map<std::string, std::string> lookup;
    if (chosen != LetterCase::Upper) {
        for (int index = kFirstLetter; index <= kLetterCount; ++index) {
            const char capital = letterEntry(index)->letter;
            lookup[letterPicture(capital, LetterCase::Upper)] = letterPicture(capital, chosen);
        }
    }
    FileUtils::getInstance().setFilenameLookup(std::move(lookup));
}

// --- navigation --------------------------------------------------------------------------------

void alphabetScene::menuCallback(Ref*) { Director::getInstance().replaceScene(letterScene::scene()); }

void alphabetScene::enableButtons(float) {
    unschedule(&alphabetScene::enableButtons);
    pickerMenu_->setEnabled(true);
    navigationMenu_->setEnabled(true);
}

void alphabetScene::nextCallback(Ref*) {
    // From 26 this gives 27, which wraps to 1; with no letter stored it gives 0 + 1, the first
    // letter.
    int i = getCurrentAlphabet() + 1;
    if (i > kLetterCount) i = kFirstLetter;
    stepToLetter(i);
}

void alphabetScene::backCallback(Ref*) {
    int i = getCurrentAlphabet() - 1;
    // Both 1 - 1 = 0 and, with no letter stored, 0 - 1 = -1 land here and become the last letter.
    if (i <= 0) i = kLetterCount;
    stepToLetter(i);
}

void alphabetScene::stepToLetter(int index) {
    replaceCurrentAlphabet(index);
    // The next scene reads this index back from the store when its own buttons are pressed, so it
    // must follow the scene.
    setCurrentAlphabet(index);
    switchOffTouches();
}

std::vector<Rect> alphabetScene::navigationButtonBoxes() const {
    std::vector<Rect> boxes;
    // The items' boxes are in the menu's space, while touches and sprites of the scene are in the
    // layer's.
    const AffineTransform menuToLayer = navigationMenu_->nodeToParentTransform();
    for (const Node* item : navigationMenu_->getChildren()) boxes.push_back(menuToLayer.apply(item->getBoundingBox()));
    return boxes;
}

void alphabetScene::switchOffTouches() {
    // The old scene runs one more frame before the new one shows; nothing in it may answer.
    setTouchEnabled(false);
    pickerMenu_->setEnabled(false);
    navigationMenu_->setEnabled(false);
}

void alphabetScene::replaceCurrentAlphabet(int index) {
    const LetterEntry* entry = letterEntry(index);
    // An index with no entry leaves the current scene running.
    if (!entry) return;
    Director::getInstance().replaceScene(entry->makeScene());
}

void alphabetScene::setCurrentAlphabet(int index) {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setInt("currentAlphabet", index);
    store.flush();
}

int alphabetScene::getCurrentAlphabet() {
    const int stored = KeyValueStore::getInstance().getInt("currentAlphabet", 0);
    // A damaged store (or a picker list longer than the alphabet) must not freeze the scene:
    // an index outside the alphabet counts as none, so next opens A and previous opens Z.
    return isLetterIndex(stored) ? stored : 0;
}

// --- sounds ------------------------------------------------------------------------------------

void alphabetScene::playSoundEffect(const char* effectName) { playCatalogueSound(effectName, false); }

void alphabetScene::playCatalogueSound(const char* effectName, bool speech) {
    if (!GameManager::sharedGameManager()->getSoundEffect()) return;
    const std::string path = SoundCatalogue::shared().pathFor(effectName);
    AudioEngine& audio = AudioEngine::getInstance();
    if (speech) {
        audio.playSpeech(path);
    } else {
        audio.playEffect(path);
    }
    log("effectName %s", path.c_str());
}

void alphabetScene::playBackgroundSound(const char* effectName) {
    if (!GameManager::sharedGameManager()->getSoundEffect()) return;
    AudioEngine::getInstance().playBackgroundMusic(SoundCatalogue::shared().pathFor(effectName), true);
}

void alphabetScene::stopSoundEffects() { AudioEngine::getInstance().stopAllEffects(); }
void alphabetScene::stopBackgroundMusic() { AudioEngine::getInstance().stopBackgroundMusic(); }

void alphabetScene::startLetterSoundGuard(const std::string& letterEffect, float firstDelay) {
    letterEffect_ = letterEffect;
    // Cleared so that the scheduled first call is not refused by the guard.
    letterSoundPlaying_ = false;
    schedule(&alphabetScene::playLetterSound, firstDelay);
}

std::vector<std::string> alphabetScene::spokenParts() const {
    // className() is virtual, so a letter scene is found by its own class name; the name given to
    // the guard is spoken when that lookup finds no letter.
    const LetterEntry* entry = letterEntry(letterIndexOfClass(className()));
    if (!entry) return {letterEffect_};
    GameManager* settings = GameManager::sharedGameManager();
    return letterSpeech(entry->letter, settings->getLetterVoice(), settings->getSayWord());
}

void alphabetScene::playLetterSound(float) {
    // Done before the guard test, so a tap that comes ahead of the first delay also cancels the
    // pending call and the letter is not spoken twice.
    unschedule(&alphabetScene::playLetterSound);
    if (letterSoundPlaying_) return;
    letterSoundPlaying_ = true;
    // At least one part is required, as front() and begin() + 1 below are undefined on an empty
    // list.
    const std::vector<std::string> parts = spokenParts();
    // The letter is speech: the tune ducks under it.
    playCatalogueSound(parts.front().c_str(), true);
    partsToSpeak_.assign(parts.begin() + 1, parts.end());
    // Drops a timer left from an earlier speech, so the gap is counted from this start.
    unschedule(&alphabetScene::speakNextPart);
    if (!partsToSpeak_.empty()) schedule(&alphabetScene::speakNextPart, kSpokenPartGap);
    // With three parts, two are queued: they start at 0, 1.2 and 2.4 s and the guard opens at 2.0
    // + 2 * 1.2 = 4.4 s. A single part holds it for 2.0 s.
    schedule(&alphabetScene::changeLetterSoundPlaying,
             letterSoundDelay_ + kSpokenPartGap * static_cast<float>(partsToSpeak_.size()));
}

void alphabetScene::speakNextPart(float) {
    // Copied, since the erase below destroys the string in the list.
    const std::string part = partsToSpeak_.front();
    partsToSpeak_.erase(partsToSpeak_.begin());
    // Stops with the last part, because another firing would call front() on an empty list.
    if (partsToSpeak_.empty()) unschedule(&alphabetScene::speakNextPart);
    playCatalogueSound(part.c_str(), true);
}

void alphabetScene::changeLetterSoundPlaying(float) {
    unschedule(&alphabetScene::changeLetterSoundPlaying);
    letterSoundPlaying_ = false;
}

void alphabetScene::tapLetter(Vec2 location, const Sprite* letter) {
    // The 0 merely fills the timer's elapsed argument; a tap passes the same guard as the
    // scheduled call, so taps during the speech are ignored.
    if (hitsImageRect(letter, location)) playLetterSound(0);
}

bool alphabetScene::hitsImageRect(const Sprite* sprite, Vec2 location) {
    // A null sprite is never hit. The point is taken into the sprite's own space, so its position,
    // turn and scale are accounted for, while its opacity plays no part.
    return sprite && sprite->getImageRect().containsPoint(sprite->convertToNodeSpace(location));
}

// --- touches -----------------------------------------------------------------------------------

// With several fingers down one touch of each set reaches the hooks: the first to arrive.
void alphabetScene::touchesBegan(const TouchSet& touches) {
    // The empty test guards front(), which is undefined on an empty set.
    if (!touches.empty()) beganTouchAtPosition(touches.front()->location);
}

void alphabetScene::touchesMoved(const TouchSet& touches) {
    if (!touches.empty()) moveObjectAtPosition(touches.front()->location);
}

void alphabetScene::touchesEnded(const TouchSet& touches) {
    if (!touches.empty()) endTouchAtPosition(touches.front()->location);
}

// Any finger's lift ends a drag, so any finger's cancel does too.
void alphabetScene::touchesCancelled(const TouchSet& touches) {
    // No point is passed on, so a cancel cannot count as a tap: the yacht drops its drag joint,
    // while the zebra, which holds nothing, keeps the empty hook.
    if (!touches.empty()) releaseGrab();
}

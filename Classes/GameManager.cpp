/*
 * Keeps the game's settings in the key-value store behind one shared object. sharedGameManager
 * creates the object on the first request and has it fill in missing keys, so later reads of those
 * keys find a value. Each setter writes one key and flushes at once, so a change does not wait for
 * a later save. The learning modes get no start-up value; their getters supply the default while
 * the key is absent.
 */
#include "GameManager.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

using sprig::KeyValueStore;

GameManager* GameManager::m_mySingleton = nullptr;

namespace {
KeyValueStore& store() { return KeyValueStore::getInstance(); }
}  // namespace

GameManager* GameManager::sharedGameManager() {
    if (!m_mySingleton) {
        sprig::log("m_mySingleton assigned");
        m_mySingleton = new GameManager();
        m_mySingleton->setIntialObjects();
    }
    return m_mySingleton;
}

// Deleting a null pointer does nothing, so this may be called before an instance exists. The
// stored values stay, and the next instance leaves them as they are.
void GameManager::forgetInstance() {
    delete m_mySingleton;
    m_mySingleton = nullptr;
}

void GameManager::setIntialObjects() {
    sprig::log("dictionary intializing...");
    // Only absent keys get their start-up value: a fresh install starts with music and effects on,
    // and a grown-up's choice to turn music off survives the next launch.
    KeyValueStore& s = store();
    if (!s.hasKey("font_used")) s.setString("font_used", "fonts/BlackChancery.ttf");
    if (!s.hasKey("background_music")) s.setBool("background_music", true);
    if (!s.hasKey("sound_effect")) s.setBool("sound_effect", true);
    if (!s.hasKey("coins")) s.setInt("coins", 0);
    if (!s.hasKey("score")) s.setInt("score", 0);
    s.flush();
    sprig::log("dictionary intialized");
}

void GameManager::setBackgroundMusic(bool on) {
    store().setBool("background_music", on);
    store().flush();
}

// The fallback is false although the start-up value is true: a fresh install reads true only
// because setIntialObjects has stored it.
bool GameManager::getBackgroundMusic() { return store().getBool("background_music", false); }

void GameManager::setSoundEffect(bool on) {
    store().setBool("sound_effect", on);
    store().flush();
}

bool GameManager::getSoundEffect() { return store().getBool("sound_effect", false); }

void GameManager::setScore(int score) {
    store().setInt("score", score);
    store().flush();
}

int GameManager::getScore() { return store().getInt("score", 0); }

void GameManager::setCoins(int coins) {
    store().setInt("coins", coins);
    store().flush();
}

int GameManager::getCoins() { return store().getInt("coins", 0); }

void GameManager::setLetterVoice(LetterVoice voice) {
    store().setString("letter_voice", storedText(voice));
    store().flush();
}

LetterVoice GameManager::getLetterVoice() {
    // The default takes the same text form as a stored value, so one conversion serves both cases.
    return letterVoiceFromText(store().getString("letter_voice", storedText(LetterVoice::Name)));
}

void GameManager::setLetterCase(LetterCase letterCase) {
    store().setString("letter_case", storedText(letterCase));
    store().flush();
}

LetterCase GameManager::getLetterCase() {
    return letterCaseFromText(store().getString("letter_case", storedText(LetterCase::Upper)));
}

void GameManager::setSayWord(bool on) {
    store().setBool("say_word", on);
    store().flush();
}

bool GameManager::getSayWord() { return store().getBool("say_word", false); }

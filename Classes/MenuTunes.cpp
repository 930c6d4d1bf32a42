/*
 * Starts a random menu tune, or continues the paused one if there is one.
 */
#include "MenuTunes.h"

#include <string>

#include "GameManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"

void addMenuBackgroundMusic() {
    static const char* const kTunes[] = {"b_bg", "d_bg", "f_bg", "i_bg", "s_bg", "x_bg"};
    const char* name = kTunes[sprig::arc4random() % 6];
    if (GameManager::sharedGameManager()->getBackgroundMusic())
        sprig::AudioEngine::getInstance().playBackgroundMusic(std::string("sounds/") + name + ".mp3", true);
}

void resumeOrStartMenuMusic() {
    sprig::AudioEngine& audio = sprig::AudioEngine::getInstance();
    if (audio.isBackgroundMusicPlaying()) return;
    audio.resumeBackgroundMusic();
    // Asking again after the resume shows whether there was a paused track to continue; if it is
    // still silent, a new tune is picked.
    if (!audio.isBackgroundMusicPlaying()) addMenuBackgroundMusic();
}

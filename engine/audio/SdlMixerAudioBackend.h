#pragma once
// Sound through SDL_mixer: MP3, OGG and WAV, music streamed, effects decoded once and kept by path
// until forgetSilentEffects().
// When no sound device opens (no sound card, no driver) it logs that once and carries on silently,
// so the game runs the same with or without sound. Headless runs use SDL_AUDIODRIVER=dummy.
#include <map>
#include <string>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace sprig {

class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // False when no sound device opened: every call then succeeds without a sound.
    bool isOpen() const { return open_; }

    bool playMusic(const std::string& fullPath, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;

    bool playEffect(const std::string& fullPath) override;
    float effectSeconds(const std::string& fullPath) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void forgetSilentEffects() override;

    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    Mix_Chunk* chunkFor(const std::string& fullPath);

    bool sdlAudioStarted_ = false;
    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // failed decodes are not kept
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace sprig

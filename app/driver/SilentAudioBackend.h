#pragma once
// A sound system that plays nothing and opens no sound device: a run with --mute. The audio
// engine keeps its rules, so the trace still shows every track and effect asked for.
#include "engine/audio/AudioBackend.h"

namespace driver {

class SilentAudioBackend : public sprig::AudioBackend {
public:
    bool playMusic(const std::string&, bool) override { return true; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    bool playEffect(const std::string&) override { return true; }
    float effectSeconds(const std::string&) override { return 0; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};

}  // namespace driver

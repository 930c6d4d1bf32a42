#pragma once
// A backend that makes no sound and writes down what it was asked, for tests.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sprig {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class Call { PlayMusic, PauseMusic, ResumeMusic, StopMusic, PlayEffect, PauseEffects, ResumeEffects, StopEffects };
    struct Record {
        Call call;
        std::string fullPath;  // PlayMusic and PlayEffect
        bool loop = false;     // PlayMusic

        bool operator==(const Record& other) const {
            return call == other.call && fullPath == other.fullPath && loop == other.loop;
        }
    };

    bool playMusic(const std::string& fullPath, bool loop) override;
    void pauseMusic() override { records.push_back({Call::PauseMusic, {}}); }
    void resumeMusic() override { records.push_back({Call::ResumeMusic, {}}); }
    void stopMusic() override { records.push_back({Call::StopMusic, {}}); }

    bool playEffect(const std::string& fullPath) override;
    float effectSeconds(const std::string& fullPath) override;
    void pauseAllEffects() override { records.push_back({Call::PauseEffects, {}}); }
    void resumeAllEffects() override { records.push_back({Call::ResumeEffects, {}}); }
    void stopAllEffects() override { records.push_back({Call::StopEffects, {}}); }

    void setMusicVolume(float volume) override {
        musicVolume = volume;
        musicVolumes.push_back(volume);
    }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }

    std::vector<Record> records;
    float musicVolume = -1;
    std::vector<float> musicVolumes;  // every volume set, in order
    // Lengths of effects by full path; any other effect lasts `defaultEffectSeconds`.
    std::map<std::string, float> effectLengths;
    float defaultEffectSeconds = 0.5f;
    float effectsVolume = -1;
    // Full paths that act as files the backend cannot decode.
    std::set<std::string> undecodable;
};

}  // namespace sprig

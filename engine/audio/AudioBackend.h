#pragma once
// What the audio engine asks of a sound system. The engine keeps the rules (one track, when a
// resume counts, what a missing file means); a backend only makes the sound.
// Paths reaching a backend are full paths of files that exist.
#include <string>

namespace sprig {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Replaces whatever track is loaded. False when the file cannot be decoded: nothing plays.
    virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // The track stays loaded; only a new playMusic() replaces it.
    virtual void stopMusic() = 0;

    // Starts one more effect beside those already sounding. False when the file cannot be decoded.
    virtual bool playEffect(const std::string& fullPath) = 0;
    // How long an effect that played sounds, in seconds; 0 when the backend cannot tell.
    virtual float effectSeconds(const std::string& fullPath) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Lets go of the decoded samples of every effect not sounding now; the next play of one
    // decodes it again. A backend that keeps nothing has nothing to do.
    virtual void forgetSilentEffects() {}

    // 0 (silent) to 1 (full scale).
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace sprig

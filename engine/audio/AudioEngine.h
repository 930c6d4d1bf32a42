#pragma once
// The game's sound: one background track, and any number of short effects sounding at once.
//
// Paths are relative to the resource folder. A missing or undecodable file is silence and one log
// line naming the path; nothing the game asks for can crash it.
// Music plays quieter than effects, so a spoken letter is always heard over a tune. An effect
// played as speech also ducks the music: it drops by kDuckDecibels over kDuckAttackSeconds,
// stays down while the speech sounds, then comes back over kDuckReleaseSeconds. The envelope
// moves on with update(), once a frame, so it follows the game's clock.
//
// With no backend set, the first call that needs one opens SDL_mixer (SdlMixerAudioBackend), which
// plays silently when no sound device opens. Tests set a RecordingAudioBackend instead.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace sprig {

enum class AudioOp {
    MusicPlay,
    MusicPause,
    MusicResume,
    MusicStop,
    EffectPlay,
    EffectsPauseAll,
    EffectsResumeAll,
    EffectsStopAll,
};

// One thing the audio engine did, as the trace reports it.
struct AudioEvent {
    AudioOp op;
    std::string path;  // MusicPlay and EffectPlay only, as the game passed it
    bool loop = false; // MusicPlay only

    bool isMusic() const;
    // "play", "pause", "resume", "stop", "pauseAll", "resumeAll" or "stopAll".
    const char* opName() const;
};

class AudioEngine {
public:
    using Listener = std::function<void(const AudioEvent& event)>;

    static AudioEngine& getInstance();
    // Drops the backend (closing SDL_mixer if it was open), the listener and all state: for tests.
    static void reset();

    // Replaces the current track, also with the same path (it starts again from the beginning).
    // A file that cannot be played stops the old track all the same: the new request wins.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    // Continues a paused track from where it stopped; does nothing unless the track is paused.
    void resumeBackgroundMusic();
    // True while a track is sounding: not when paused, stopped or never started.
    bool isBackgroundMusicPlaying() const;

    // Fire and forget. Returns a number unique to this effect, or 0 when nothing plays.
    unsigned playEffect(const std::string& path);
    // An effect that is heard as speech: like playEffect(), and the music ducks while it sounds.
    // The listener sees an effect played, as for playEffect().
    unsigned playSpeech(const std::string& path);
    // Advances the music's duck envelope by dt seconds.
    void update(float dt);
    // The music's volume now, ducking included (kMusicVolume when nothing ducks it).
    float musicVolume() const;
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Frees what the backend keeps of effects that are not sounding: for a change of scene, after
    // which most of the old scene's sounds are not heard again soon.
    void forgetSilentEffects();

    // Takes effect at once; the track and effects of the old backend end with it.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Told what the music really does: a track that starts, is paused, resumed or stopped. A call
    // that changes nothing tells nothing; a track that cannot be played tells only that the old one
    // stopped. Every call of the effects above is told as it is made.
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // Music sits this far below the effects' full volume.
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kEffectsVolume = 1.0f;
    static constexpr float kDuckDecibels = 8.0f;
    static constexpr float kDuckAttackSeconds = 0.06f;
    static constexpr float kDuckReleaseSeconds = 0.5f;

private:
    enum class MusicState { None, Playing, Paused, Stopped };

    AudioEngine() = default;
    AudioBackend& backend();
    void notify(AudioOp op, const std::string& path = {}, bool loop = false) const;
    // The full path of a file that exists, or empty (and a log line) when there is none.
    std::string resolve(const std::string& path) const;
    void applyMusicVolume();

    std::unique_ptr<AudioBackend> backend_;
    Listener listener_;
    MusicState music_ = MusicState::None;
    unsigned lastEffectId_ = 0;
    float speechLeft_ = 0;  // seconds of speech still sounding
    float duckDecibels_ = 0;  // how far the music is ducked now, 0 to kDuckDecibels
};

}  // namespace sprig

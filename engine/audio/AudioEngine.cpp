/*
 * Decides what should sound and leaves the sound itself to a backend. Requests for music pass
 * through a small state machine, so pausing, resuming or stopping acts only from a fitting state
 * and the listener hears of real changes only. Effects are told to the listener as they are
 * requested, then resolved and played. Speech also sets a countdown, which update() uses to lower
 * the music and bring it back.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace sprig {

bool AudioEvent::isMusic() const {
    switch (op) {
        case AudioOp::MusicPlay:
        case AudioOp::MusicPause:
        case AudioOp::MusicResume:
        case AudioOp::MusicStop:
            return true;
        default:
            return false;
    }
}

const char* AudioEvent::opName() const {
    switch (op) {
        case AudioOp::MusicPlay:
        case AudioOp::EffectPlay: return "play";
        case AudioOp::MusicPause: return "pause";
        case AudioOp::MusicResume: return "resume";
        case AudioOp::MusicStop: return "stop";
        case AudioOp::EffectsPauseAll: return "pauseAll";
        case AudioOp::EffectsResumeAll: return "resumeAll";
        case AudioOp::EffectsStopAll: return "stopAll";
    }
    return "";
}

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

// Assigns over the one instance and does not replace it, so references from getInstance() stay
// valid.
void AudioEngine::reset() { getInstance() = AudioEngine(); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    music_ = MusicState::None;
    // A new backend starts with the music unducked, matching the plain volume set below.
    speechLeft_ = 0;
    duckDecibels_ = 0;
    if (backend_) {
        backend_->setMusicVolume(kMusicVolume);
        backend_->setEffectsVolume(kEffectsVolume);
    }
}

AudioBackend& AudioEngine::backend() {
    // Going through setBackend() gives the default backend its starting volumes as well.
    if (!backend_) setBackend(std::make_unique<SdlMixerAudioBackend>());
    return *backend_;
}

void AudioEngine::notify(AudioOp op, const std::string& path, bool loop) const {
    if (listener_) listener_(AudioEvent{op, path, loop});
}

std::string AudioEngine::resolve(const std::string& path) const {
    const FileUtils& files = FileUtils::getInstance();
    if (files.isFileExist(path)) return files.fullPathForFilename(path);
    log("audio: no sound file \"%s\"", path.c_str());
    return {};
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty()) {
        if (backend().playMusic(fullPath, loop)) {
            // Told only after the backend accepts the track, because the attempt can fail. A track
            // replaced this way gets no stop event of its own.
            music_ = MusicState::Playing;
            notify(AudioOp::MusicPlay, path, loop);
            return;
        }
        log("audio: cannot play music \"%s\"", path.c_str());
    }
    // The new request wins even when it cannot sound: the old track ends.
    if (music_ == MusicState::Playing || music_ == MusicState::Paused) {
        notify(AudioOp::MusicStop);
        backend().stopMusic();
    }
    music_ = MusicState::None;
}

void AudioEngine::stopBackgroundMusic() {
    if (music_ != MusicState::Playing && music_ != MusicState::Paused) return;
    notify(AudioOp::MusicStop);
    backend().stopMusic();
    music_ = MusicState::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
    if (music_ != MusicState::Playing) return;
    notify(AudioOp::MusicPause);
    backend().pauseMusic();
    music_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    if (music_ != MusicState::Paused) return;
    notify(AudioOp::MusicResume);
    backend().resumeMusic();
    music_ = MusicState::Playing;
}

bool AudioEngine::isBackgroundMusicPlaying() const { return music_ == MusicState::Playing; }

unsigned AudioEngine::playEffect(const std::string& path) {
    // Told before the file is looked up, so a request for a missing file reaches the listener too.
    notify(AudioOp::EffectPlay, path);
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) return 0;
    if (!backend().playEffect(fullPath)) {
        log("audio: cannot play effect \"%s\"", path.c_str());
        return 0;
    }
    // Incremented before use, so the first effect gets 1 and 0 stays free to mean that nothing
    // plays.
    return ++lastEffectId_;
}

unsigned AudioEngine::playSpeech(const std::string& path) {
    const unsigned id = playEffect(path);
    // Only speech that sounds ducks the music; overlapping speech keeps it down until the last ends.
    if (id != 0) speechLeft_ = std::max(speechLeft_, backend().effectSeconds(resolve(path)));
    // The longer time counts, not the sum: with 2 s left, another 0.5 s of speech keeps the music
    // down for 2 s.
    return id;
}

void AudioEngine::update(float dt) {
    // At rest, with no speech and no ducking left, the backend is not given the same volume every
    // frame.
    if (speechLeft_ <= 0 && duckDecibels_ <= 0) return;
    if (speechLeft_ > 0) {
        // The drop is linear in decibels: 8 dB in 0.06 s, so a step of 0.015 s adds 2 dB. Speech
        // shorter than the attack may end before the full depth, and the return then starts from
        // the depth reached.
        duckDecibels_ = std::min(kDuckDecibels, duckDecibels_ + dt * kDuckDecibels / kDuckAttackSeconds);
        speechLeft_ = std::max(0.0f, speechLeft_ - dt);
    } else {
        // Coming back is slower, at 16 dB per second: a step of 0.025 s takes off 0.4 dB. It
        // begins with the update after the one that used up the speech time.
        duckDecibels_ = std::max(0.0f, duckDecibels_ - dt * kDuckDecibels / kDuckReleaseSeconds);
    }
    applyMusicVolume();
}

// Decibels become an amplitude factor, hence the 20. The full 8 dB gives about 0.4, which brings
// the music from 0.5 to about 0.2.
float AudioEngine::musicVolume() const { return kMusicVolume * std::pow(10.0f, -duckDecibels_ / 20); }

void AudioEngine::applyMusicVolume() {
    // Uses the member and not backend(), so a change of volume never opens the sound device.
    if (backend_) backend_->setMusicVolume(musicVolume());
}

void AudioEngine::pauseAllEffects() {
    notify(AudioOp::EffectsPauseAll);
    if (backend_) backend_->pauseAllEffects();  // without a backend no effect has sounded
}

void AudioEngine::resumeAllEffects() {
    notify(AudioOp::EffectsResumeAll);
    if (backend_) backend_->resumeAllEffects();  // without a backend no effect has sounded
}

void AudioEngine::forgetSilentEffects() {
    if (backend_) backend_->forgetSilentEffects();
}

void AudioEngine::stopAllEffects() {
    notify(AudioOp::EffectsStopAll);
    // The duck depth is kept, so the music rises gradually from here and does not jump.
    speechLeft_ = 0;  // silenced speech no longer holds the music down
    if (backend_) backend_->stopAllEffects();  // without a backend no effect has sounded
}

}  // namespace sprig

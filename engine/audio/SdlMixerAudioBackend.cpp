/*
 * Plays music and effects through SDL_mixer. The constructor opens the device; if that fails,
 * playing reports success without a sound, so the caller's state moves on as usual. One music
 * track is loaded at a time, while decoded effects are kept by path until they are forgotten or
 * the backend is destroyed. Sound must be halted before its data is freed, and that decides the
 * order of steps in several methods.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <set>

#include "engine/base/Log.h"

namespace sprig {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// About 23 ms of sound at 44100 frames per second: a larger buffer delays effects more, a smaller
// one risks gaps.
constexpr int kBufferFrames = 1024;
// Enough for a burst of taps; when all are busy the oldest effect gives way to the newest.
constexpr int kEffectChannels = 16;

int mixerVolume(float volume) {
    // Adding 0.5 makes the cast round to the nearest step: with a maximum of 128, a volume of 0.3
    // is 38.4 and gives 38.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); playing silently", SDL_GetError());
        return;
    }
    // Kept apart from open_, because the device can still fail to open below and the destructor
    // must then shut the subsystem down all the same.
    sdlAudioStarted_ = true;
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    // A missing decoder is only logged; files in the other formats can still play.
    if ((Mix_Init(wanted) & wanted) != wanted) log("audio: some decoders are missing (%s)", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        log("audio: no sound device (%s); playing silently", Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kEffectChannels);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);  // no chunk may be freed while a channel still plays it
    }
    if (music_) Mix_FreeMusic(music_);
    for (const auto& entry : chunks_) Mix_FreeChunk(entry.second);
    // The device closes after the music and chunks are freed, and the libraries shut down last.
    if (open_) Mix_CloseAudio();
    if (sdlAudioStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlMixerAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    if (!open_) return true;
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) return false;
    // A count of -1 repeats without end. If starting fails, the track stays loaded until the next
    // playMusic() or the destructor frees it.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) return false;
    return true;
}

void SdlMixerAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& fullPath) {
    const auto found = chunks_.find(fullPath);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* const chunk = Mix_LoadWAV(fullPath.c_str());
    // Only successes are kept, so a file that failed to load is tried again at the next request.
    if (chunk) chunks_.emplace(fullPath, chunk);
    return chunk;
}

bool SdlMixerAudioBackend::playEffect(const std::string& fullPath) {
    if (!open_) return true;
    Mix_Chunk* const chunk = chunkFor(fullPath);
    if (!chunk) return false;
    // Channel -1 asks for the first free one; a negative result here means that none could be had.
    if (Mix_PlayChannel(-1, chunk, 0) < 0) {
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            Mix_PlayChannel(oldest, chunk, 0);
        }
    }
    return true;  // decoded: no free channel is a busy moment, not a broken file
}

float SdlMixerAudioBackend::effectSeconds(const std::string& fullPath) {
    const auto found = chunks_.find(fullPath);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Looks only among the decoded chunks and never loads one, so an effect that has not been
    // played gives 0.
    if (!open_ || found == chunks_.end() || Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0;
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    // Samples are held in the device's format, so its spec gives the length. At 44100 Hz with
    // 16-bit stereo a frame is 4 bytes, and 176400 bytes last 1 s.
    return bytesPerFrame > 0 ? static_cast<float>(found->second->alen) / bytesPerFrame / frequency : 0;
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::forgetSilentEffects() {
    if (!open_) return;  // then nothing was decoded
    std::set<Mix_Chunk*> sounding;
    // A paused channel counts as playing: its chunk must outlive the pause.
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (Mix_Playing(channel)) sounding.insert(Mix_GetChunk(channel));
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // Compared by chunk and not by channel, since one chunk may sound on several channels at
        // once.
        if (sounding.count(it->second)) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second);
        // erase() returns the next entry; the old iterator is no longer valid.
        it = chunks_.erase(it);
    }
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = mixerVolume(volume);
    if (open_) Mix_Volume(-1, effectsVolume_);
}

}  // namespace sprig

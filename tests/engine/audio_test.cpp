/*
 * Tests the audio engine's rules at two levels. One group gives the engine a recording backend and
 * checks which calls, events, volumes and log lines come out, without real sound. The other runs
 * SDL_mixer on a dummy driver and asks the mixer itself what is playing. Both build on a fixture
 * that resets the shared engine and points the resource root at a temporary folder of generated
 * tones, then undoes this afterwards. Because engine, resource root and environment variable are
 * process-wide, the order of set-up and tear-down matters.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/data/FileUtils.h"
#include "base_log_capture.h"

namespace sprig {
namespace {

namespace fs = std::filesystem;
using Call = RecordingAudioBackend::Call;
using Record = RecordingAudioBackend::Record;

// Creates missing parent folders first, since opening a stream does not. The stream is a
// temporary, so it is flushed and closed before the function returns and the engine can read the
// complete file at once. Binary mode keeps bytes in the WAVE data that look like newlines
// unchanged.
void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Appends the lowest byte first, as RIFF needs, whatever the byte order of the machine. For
// example 22050 is 0x5622: with bytes = 2 it becomes 22 56, with bytes = 4 it becomes 22 56 00 00.
// The shift is defined only for up to 4 bytes of a 32-bit value.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A short 16-bit mono sine tone as a RIFF/WAVE file.
std::string toneWav(double seconds, double hertz = 660, uint32_t rate = 22050) {
    // The product is cut down to whole frames: 0.5 s gives 11025, while 0.75 s gives 16537 rather
    // than 16537.5. Tests that compare lengths therefore allow a small tolerance.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        const double sample = 0.3 * std::sin(2 * M_PI * hertz * i / rate);
        // The sample goes through int16_t first so that a negative value keeps its two's
        // complement bits: -1 becomes 0xffff and is written as ff ff. The factor 0.3 keeps peaks
        // near 9830, well inside the 16-bit range.
        putLittleEndian(data, static_cast<uint16_t>(static_cast<int16_t>(sample * 32767)), 2);
    }
    std::string wav = "RIFF";
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the format
    // chunk with its header, and 8 for the data chunk's header make 36, plus the samples. A 0.5 s
    // tone has 22050 data bytes, so 22086 is written.
    putLittleEndian(wav, 36 + static_cast<uint32_t>(data.size()), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);       // format chunk size
    putLittleEndian(wav, 1, 2);        // PCM
    putLittleEndian(wav, 1, 2);        // mono
    putLittleEndian(wav, rate, 4);
    putLittleEndian(wav, rate * 2, 4); // bytes per second
    putLittleEndian(wav, 2, 2);        // bytes per frame
    putLittleEndian(wav, 16, 2);       // bits per sample
    wav += "data";
    putLittleEndian(wav, static_cast<uint32_t>(data.size()), 4);
    return wav + data;
}

// A resource folder of its own, and a fresh audio engine.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is shared by the whole process, so state left by an earlier test is dropped
        // before this one starts.
        AudioEngine::reset();
        std::string pattern = (fs::temp_directory_path() / "lb-audio-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the pattern is a modifiable
        // string and is read back as the folder's name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previousRoot_ = FileUtils::getInstance().getResourceRoot();
        FileUtils::getInstance().setResourceRoot(root_.string());
        // Long enough to be still playing when a loaded machine gets round to checking.
        for (const char* name : {"sounds/tune1.mp3", "sounds/tune2.mp3", "sounds/a.wav", "sounds/b.wav"})
            writeFile(root_ / name, toneWav(5.0));
    }
    // The engine is reset first, while the files it was playing and the resource root still exist.
    // Only then is the old root put back and the folder deleted.
    void TearDown() override {
        AudioEngine::reset();
        FileUtils::getInstance().setResourceRoot(previousRoot_);
        fs::remove_all(root_);
    }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }
    std::string full(const std::string& path) const { return (root_ / path).string(); }

    // Being a member, it exists before SetUp runs, so the tests that compare the total number of
    // lines also count anything logged during set-up.
    testing::LogCapture log_;
    fs::path root_;
    std::string previousRoot_;
};

// Puts a recording backend under the engine, so tests can compare the exact calls the engine
// forwards, and collects the events sent to the listener.
class RecordedAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before ownership moves to the engine. It stays usable only as
        // long as the engine keeps this backend, so a test must not reset the engine or set
        // another backend and then read backend_.
        backend_ = backend.get();
        audio().setBackend(std::move(backend));
        // The lambda holds a pointer to this fixture. TearDown resets the engine while events_ is
        // still alive, because the members are destroyed only after TearDown.
        audio().setListener([this](const AudioEvent& event) { events_.push_back(event); });
    }

    RecordingAudioBackend* backend_ = nullptr;
    std::vector<AudioEvent> events_;
};

// Nothing has been played here, so both volumes must already be in place once the backend is set.
TEST_F(RecordedAudioTest, MusicPlaysQuieterThanEffects) {
    EXPECT_GT(backend_->musicVolume, 0.0f);
    EXPECT_LT(backend_->musicVolume, backend_->effectsVolume);
}

TEST_F(RecordedAudioTest, OneTrackAtATimeAndANewOneReplacesIt) {
    audio().playBackgroundMusic("sounds/tune1.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("sounds/tune2.mp3", false);
    audio().playBackgroundMusic("sounds/tune2.mp3");  // the same track starts again
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // No StopMusic stands between the tracks: a new PlayMusic alone replaces the old one. The last
    // field is the loop flag, which is true when the caller leaves it out.
    const std::vector<Record> expected = {{Call::PlayMusic, full("sounds/tune1.mp3"), true},
                                          {Call::PlayMusic, full("sounds/tune2.mp3"), false},
                                          {Call::PlayMusic, full("sounds/tune2.mp3"), true}};
    EXPECT_EQ(backend_->records, expected);
}

TEST_F(RecordedAudioTest, ResumeActsOnlyOnAPausedTrack) {
    audio().resumeBackgroundMusic();  // never started
    audio().pauseBackgroundMusic();
    audio().stopBackgroundMusic();
    // With no track started, none of the three calls may reach the backend.
    EXPECT_TRUE(backend_->records.empty());

    audio().playBackgroundMusic("sounds/tune1.mp3");
    audio().resumeBackgroundMusic();  // playing: nothing to resume
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();   // already paused
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();  // stopped is not paused
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    // Only the kinds of call are compared. Eight calls were made since the track started, counting
    // playBackgroundMusic, and just the four that changed its state were forwarded.
    std::vector<Call> calls;
    for (const Record& record : backend_->records) calls.push_back(record.call);
    EXPECT_EQ(calls, (std::vector<Call>{Call::PlayMusic, Call::PauseMusic, Call::ResumeMusic, Call::StopMusic}));
}

TEST_F(RecordedAudioTest, APausedTrackIsReplacedByANewOne) {
    audio().playBackgroundMusic("sounds/tune1.mp3");
    audio().pauseBackgroundMusic();
    audio().playBackgroundMusic("sounds/tune2.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // The pause belonged to the old track, so the resume must find nothing to do. PlayMusic
    // staying the last record shows that starting a track clears the paused state.
    audio().resumeBackgroundMusic();
    EXPECT_EQ(backend_->records.back().call, Call::PlayMusic);
}

// An id of 0 means that no effect started. The first and third calls play the same file and must
// still get different ids, since each call is a sound of its own.
TEST_F(RecordedAudioTest, EffectsSoundTogetherAndAreControlledAsAGroup) {
    const unsigned first = audio().playEffect("sounds/a.wav");
    const unsigned second = audio().playEffect("sounds/b.wav");
    const unsigned third = audio().playEffect("sounds/a.wav");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(third, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(first, third);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    const std::vector<Record> expected = {{Call::PlayEffect, full("sounds/a.wav")},
                                          {Call::PlayEffect, full("sounds/b.wav")},
                                          {Call::PlayEffect, full("sounds/a.wav")},
                                          {Call::PauseEffects, {}},
                                          {Call::ResumeEffects, {}},
                                          {Call::StopEffects, {}}};
    EXPECT_EQ(backend_->records, expected);
}

TEST_F(RecordedAudioTest, AMissingOrBrokenFileIsSilenceAndOneLogLine) {
    writeFile(root_ / "sounds/broken.mp3", "not a sound");
    // Makes the recording backend refuse this path, so the engine meets a file that exists but
    // cannot be decoded.
    backend_->undecodable.insert(full("sounds/broken.mp3"));

    // This path exists as a folder under the test root, so a check for mere existence would let it
    // through.
    EXPECT_EQ(audio().playEffect("sounds/"), 0u);  // a name missing from the catalogue
    EXPECT_EQ(audio().playEffect("sounds/gone.wav"), 0u);
    EXPECT_EQ(audio().playEffect(""), 0u);
    EXPECT_EQ(audio().playEffect("sounds/broken.mp3"), 0u);
    // The search text includes the quotes, because sounds/ without them would also match the lines
    // about the other files. The empty path is likewise found by its pair of quotes.
    EXPECT_EQ(log_.count("\"sounds/\""), 1);
    EXPECT_EQ(log_.count("sounds/gone.wav"), 1);
    EXPECT_EQ(log_.count("\"\""), 1);
    EXPECT_EQ(log_.count("sounds/broken.mp3"), 1);
    EXPECT_EQ(log_.lines.size(), 4u);

    // Only the file that exists reached the backend.
    ASSERT_EQ(backend_->records.size(), 1u);
    EXPECT_EQ(backend_->records[0].fullPath, full("sounds/broken.mp3"));
}

// The request ends the old track even though the new one cannot be found, so the backend sees a
// StopMusic. The later resume must not bring the old track back.
TEST_F(RecordedAudioTest, AMissingTrackStillReplacesTheOldOne) {
    audio().playBackgroundMusic("sounds/tune1.mp3");
    audio().playBackgroundMusic("sounds/nothing.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(log_.count("sounds/nothing.mp3"), 1);
    EXPECT_EQ(backend_->records.back().call, Call::StopMusic);
    audio().resumeBackgroundMusic();
    EXPECT_EQ(backend_->records.back().call, Call::StopMusic);
}

// The music's volume in decibels below its undisturbed level, after each of `frames` 1/60 s steps.
std::vector<float> duckTrace(int frames) {
    std::vector<float> trace;
    for (int i = 0; i < frames; ++i) {
        AudioEngine::getInstance().update(1.0f / 60);
        trace.push_back(20 * std::log10(AudioEngine::getInstance().musicVolume() / AudioEngine::kMusicVolume));
    }
    return trace;
}

TEST_F(RecordedAudioTest, SpeechDucksTheMusicWhileItSoundsThenLetsItBackSmoothly) {
    // Fixes the length of the speech, so the moment the music may return does not depend on any
    // decoding.
    backend_->effectLengths[full("sounds/a.wav")] = 0.5f;
    audio().playBackgroundMusic("sounds/tune1.mp3");
    audio().playEffect("sounds/b.wav");  // an ordinary effect leaves the music alone
    EXPECT_EQ(duckTrace(10), std::vector<float>(10, 0.0f));

    EXPECT_NE(audio().playSpeech("sounds/a.wav"), 0u);
    const std::vector<float> trace = duckTrace(90);  // 1.5 s
    for (size_t i = 0; i < trace.size(); i += 6) std::printf("duck t=%.2f s  music %+.1f dB\n", (i + 1) / 60.0, trace[i]);
    // Index 3 is read after 4 steps, about 67 ms, the first reading past the attack time.
    EXPECT_NEAR(trace[3], -AudioEngine::kDuckDecibels, 1e-4);  // down within the 60 ms attack
    // Index 29 is read at 30 / 60 = 0.5 s, just as the speech ends. Index 30 is left unchecked, so
    // rounding in the summed steps cannot decide the result, and index 31 must already be rising.
    for (int i = 4; i < 30; ++i) EXPECT_NEAR(trace[i], -AudioEngine::kDuckDecibels, 1e-4) << "frame " << i;
    EXPECT_GT(trace[31], -AudioEngine::kDuckDecibels);         // the name ended at 0.5 s: back up
    for (size_t i = 1; i < trace.size(); ++i)                  // in steps no frame hears as a jump
        EXPECT_LE(std::fabs(trace[i] - trace[i - 1]), 2.7f) << "frame " << i;
    EXPECT_FLOAT_EQ(trace.back(), 0.0f);
    // The engine's own figure is not enough: the restored volume must also have been passed to the
    // backend.
    EXPECT_FLOAT_EQ(backend_->musicVolume, AudioEngine::kMusicVolume);
    EXPECT_EQ(events_.back().op, AudioOp::EffectPlay);  // the trace sees speech as the effect it is
}

TEST_F(RecordedAudioTest, OverlappingSpeechHoldsTheDuckAndStoppingEffectsEndsIt) {
    backend_->defaultEffectSeconds = 0.3f;
    audio().playSpeech("sounds/a.wav");
    duckTrace(12);                        // 0.2 s into the first name
    audio().playSpeech("sounds/b.wav");   // a second name holds the music down for its whole length
    // 17 steps end about 0.48 s after the first name began. That name alone would end at 0.3 s,
    // but the second began at 0.2 s and lasts until 0.5 s, so every reading must still be fully
    // down.
    const std::vector<float> held = duckTrace(17);
    for (float db : held) EXPECT_NEAR(db, -AudioEngine::kDuckDecibels, 1e-4);
    // Stopping the effects ends the duck at once instead of waiting for the planned end of the
    // speech: the very next step is already louder.
    audio().stopAllEffects();
    EXPECT_GT(duckTrace(1)[0], -AudioEngine::kDuckDecibels);
    EXPECT_FLOAT_EQ(duckTrace(60).back(), 0.0f);

    audio().playSpeech("sounds/missing.wav");  // speech that cannot sound ducks nothing
    EXPECT_EQ(duckTrace(5), std::vector<float>(5, 0.0f));
}

// The listener feeds the trace, so it hears only what the music really does: a resume of a track
// never played, or a second pause, tells nothing.
TEST_F(RecordedAudioTest, TheListenerHearsWhatTheMusicReallyDoesAndEveryEffectCall) {
    audio().resumeBackgroundMusic();  // nothing played yet
    audio().pauseBackgroundMusic();
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic("sounds/nothing.mp3");  // no such file, and no old track to end
    audio().playBackgroundMusic("sounds/tune1.mp3", true);
    audio().resumeBackgroundMusic();  // already playing
    audio().pauseBackgroundMusic();
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().playBackgroundMusic("sounds/nothing.mp3");  // cannot sound, but ends the old track
    audio().stopBackgroundMusic();
    audio().playEffect("sounds/missing.wav");
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();

    // Each event becomes one string so that order, kind, path and loop flag are compared together.
    // Events without a path leave a space at the end, as in "music pause ".
    std::vector<std::string> seen;
    for (const AudioEvent& event : events_)
        seen.push_back(std::string(event.isMusic() ? "music " : "effect ") + event.opName() + " " + event.path +
                       (event.loop ? " loop" : ""));
    // The single "music stop" comes from the missing track ending tune1; the explicit stop after
    // it finds nothing playing and adds no event. Effects follow another rule: even the missing
    // file is reported as a play.
    EXPECT_EQ(seen, (std::vector<std::string>{"music play sounds/tune1.mp3 loop", "music pause ", "music resume ",
                                              "music stop ", "effect play sounds/missing.wav", "effect pauseAll ",
                                              "effect resumeAll ", "effect stopAll "}));
}

// The real SDL_mixer backend, on SDL's dummy sound driver.
class SdlMixerTest : public AudioTest {
protected:
    // The variable must be set before a backend opens SDL audio, because SDL picks its driver at
    // that point. The old value is copied into a string, since the pointer from getenv may not
    // survive setenv.
    void SetUp() override {
        if (const char* value = std::getenv("SDL_AUDIODRIVER")) previousDriver_ = value;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioTest::SetUp();
    }
    // The base class goes first, so the engine is reset while the dummy driver is still selected.
    // An empty optional means the variable was not set at all, which is restored by unsetting it
    // rather than by an empty value.
    void TearDown() override {
        AudioTest::TearDown();
        if (previousDriver_) setenv("SDL_AUDIODRIVER", previousDriver_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

    std::optional<std::string> previousDriver_;
};

TEST_F(SdlMixerTest, PlaysMusicAndSeveralEffectsOnTheDummyDriver) {
    auto owned = std::make_unique<SdlMixerAudioBackend>();
    ASSERT_TRUE(owned->isOpen());
    audio().setBackend(std::move(owned));
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_LT(Mix_VolumeMusic(-1), Mix_Volume(0, -1));

    audio().playBackgroundMusic("sounds/tune1.mp3");  // WAVE data behind an .mp3 name: decoded by content
    EXPECT_TRUE(Mix_PlayingMusic());
    audio().pauseBackgroundMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    audio().pauseBackgroundMusic();
    // Mix_PlayingMusic also returns true for paused music, so the checks after this replacement
    // ask about the pause separately. A pause carried over from the old track would leave the new
    // one silent.
    audio().playBackgroundMusic("sounds/tune2.mp3");
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());

    for (int i = 0; i < 3; ++i) EXPECT_NE(audio().playEffect(i == 1 ? "sounds/b.wav" : "sounds/a.wav"), 0u);
    // Channel -1 addresses all channels, and the result is the number that are active. The tones
    // last 5 s, so none should have run out by now.
    EXPECT_EQ(Mix_Playing(-1), 3);
    audio().pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 3);
    audio().resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio().stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio().stopBackgroundMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(SdlMixerTest, AnEffectsLengthComesFromItsDecodedSamples) {
    writeFile(root_ / "sounds/name.wav", toneWav(0.75));
    auto owned = std::make_unique<SdlMixerAudioBackend>();
    SdlMixerAudioBackend* const backend = owned.get();
    audio().setBackend(std::move(owned));
    EXPECT_FLOAT_EQ(backend->effectSeconds(full("sounds/name.wav")), 0.0f);  // not loaded yet
    audio().playSpeech("sounds/name.wav");
    // 0.75 s at 22050 Hz was cut to 16537 frames, slightly under the nominal length, which the
    // tolerance covers.
    EXPECT_NEAR(backend->effectSeconds(full("sounds/name.wav")), 0.75f, 0.001f);
    // One step of 0.1 s is longer than the duck's attack, so the real mixer's volume must have
    // dropped below the normal music level, converted here to SDL_mixer's integer scale.
    audio().update(0.1f);
    EXPECT_LT(Mix_VolumeMusic(-1), static_cast<int>(AudioEngine::kMusicVolume * MIX_MAX_VOLUME));
}

// A length of 0 from effectSeconds serves as the sign that an effect's samples are no longer held,
// so the test can see what was forgotten.
TEST_F(SdlMixerTest, ForgettingSilentEffectsKeepsThoseSoundingOrPaused) {
    writeFile(root_ / "sounds/long.wav", toneWav(3));
    writeFile(root_ / "sounds/short.wav", toneWav(0.5));
    auto owned = std::make_unique<SdlMixerAudioBackend>();
    SdlMixerAudioBackend* const backend = owned.get();
    audio().setBackend(std::move(owned));
    audio().playEffect("sounds/long.wav");
    audio().playEffect("sounds/short.wav");
    // The long tone was played first and sits on channel 0, the short one on channel 1. Halting
    // the channel avoids waiting half a second.
    Mix_HaltChannel(1);  // as if the short one had ended: channels are taken in order
    // A paused effect makes no sound but must still be able to resume, so its samples have to
    // survive the next call.
    audio().pauseAllEffects();
    audio().forgetSilentEffects();
    EXPECT_NEAR(backend->effectSeconds(full("sounds/long.wav")), 3.0f, 0.001f);
    EXPECT_FLOAT_EQ(backend->effectSeconds(full("sounds/short.wav")), 0.0f);  // decoded again when played

    audio().stopAllEffects();
    audio().forgetSilentEffects();
    EXPECT_FLOAT_EQ(backend->effectSeconds(full("sounds/long.wav")), 0.0f);
    // Forgetting drops only the decoded samples; playing the file again loads it and its length
    // returns.
    audio().playEffect("sounds/short.wav");
    EXPECT_NEAR(backend->effectSeconds(full("sounds/short.wav")), 0.5f, 0.001f);
}

// Tunes loop without a hole only if the decoder drops the encoder's delay and padding, which
// LAME records in its tag: the decoded track must be exactly as long as what was encoded.
TEST_F(SdlMixerTest, AnMp3DecodesToExactlyTheSamplesThatWereEncoded) {
    // An MP3 frame holds 1152 samples here, and 44100 / 1152 is about 38.3. The encoder must
    // therefore pad the last frame, and a decoder that kept the padding would return too many
    // samples.
    constexpr int kFrames = 44100;  // one second, not a whole number of MP3 frames
    writeFile(root_ / "sounds/loop.wav", toneWav(1.0, 441, 44100));
    const std::string command = "lame --quiet -b 96 -m m '" + full("sounds/loop.wav") + "' '" + full("sounds/loop.mp3") + "'";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "lame is not installed";
    // The backend opens the mixer, which Mix_LoadWAV needs because it converts the samples to the
    // device's format while loading.
    audio().setBackend(std::make_unique<SdlMixerAudioBackend>());
    Mix_Chunk* const chunk = Mix_LoadWAV(full("sounds/loop.mp3").c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // At any other device rate the samples would be resampled and their count could not be
    // compared with kFrames.
    ASSERT_EQ(frequency, 44100);
    // alen counts bytes, so it is divided by the bytes per frame. With 16-bit stereo output that
    // is 16 / 8 * 2 = 4, and 176400 bytes give 44100 frames.
    EXPECT_EQ(chunk->alen / (SDL_AUDIO_BITSIZE(format) / 8 * channels), static_cast<Uint32>(kFrames));
    // The test loaded this chunk itself, not through the engine, so it must free it, and before
    // TearDown closes the mixer.
    Mix_FreeChunk(chunk);
}

TEST_F(SdlMixerTest, WhenEveryChannelIsBusyTheOldestEffectGivesWay) {
    writeFile(root_ / "sounds/long.wav", toneWav(5.0));
    audio().setBackend(std::make_unique<SdlMixerAudioBackend>());
    // An argument of -1 returns the number of channels without changing it, so the test fills
    // exactly as many as the backend has set up.
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) EXPECT_NE(audio().playEffect("sounds/long.wav"), 0u);
    // Serves only to tell the sounds apart. The count below relies on all plays of the same file
    // sharing one decoded chunk.
    const Mix_Chunk* const longChunk = Mix_GetChunk(0);
    EXPECT_NE(audio().playEffect("sounds/b.wav"), 0u);
    EXPECT_EQ(Mix_Playing(-1), channels);
    int newest = 0;
    for (int channel = 0; channel < channels; ++channel)
        if (Mix_GetChunk(channel) != longChunk) ++newest;
    // The number of active channels stayed the same and exactly one carries another sound, so the
    // new effect took over a single channel.
    EXPECT_EQ(newest, 1);
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(SdlMixerTest, AnUndecodableFileIsSilenceAndOneLogLine) {
    writeFile(root_ / "sounds/broken.mp3", "not a sound at all");
    audio().setBackend(std::make_unique<SdlMixerAudioBackend>());
    audio().playBackgroundMusic("sounds/tune1.mp3");
    audio().playBackgroundMusic("sounds/broken.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(audio().playEffect("sounds/broken.mp3"), 0u);
    // The file is tried once as music and once as an effect, and each failure logs its own line.
    EXPECT_EQ(log_.count("sounds/broken.mp3"), 2);
    EXPECT_EQ(log_.lines.size(), 2u);
}

TEST_F(SdlMixerTest, WithoutASoundDeviceTheGamePlaysSilently) {
    // SDL reads the driver name when audio starts, so a name set now would have no effect if audio
    // were already running.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already running in this process";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto owned = std::make_unique<SdlMixerAudioBackend>();
    EXPECT_FALSE(owned->isOpen());
    EXPECT_EQ(log_.count("no sound device"), 1);
    audio().setBackend(std::move(owned));
    audio().playBackgroundMusic("sounds/tune1.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());  // the rules hold; only the sound is missing
    // Effects still get a nonzero id without a device, so callers need no special case for a
    // silent machine.
    EXPECT_NE(audio().playEffect("sounds/a.wav"), 0u);
    audio().pauseAllEffects();
    audio().stopBackgroundMusic();
    // The one line is the notice from opening the backend; the calls after it must not log again.
    EXPECT_EQ(log_.lines.size(), 1u);
}

// This test calls no setBackend, so the first effect itself has to make the engine create and open
// its default backend.
TEST_F(SdlMixerTest, WithNoBackendSetTheEngineOpensSdlMixerOnFirstUse) {
    audio().playEffect("sounds/a.wav");
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Resetting must also shut SDL audio down, so that a later test can start it again under
    // another driver.
    AudioEngine::reset();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

}  // namespace
}  // namespace sprig

#pragma once
// A fresh game for each test: the director at a chosen window size with the game's display
// settings, an empty settings store in a temporary folder, recorded audio and platform calls,
// the generated resources, and helpers to step frames and touch the screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameManager.h"
#include "SoundCatalogue.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace game_testing {

constexpr float kFrame = 1.0f / 60;

// The screen shapes a child's device comes in, as window sizes: 4:3, 3:2 and 16:9.
struct ScreenShape {
    const char* name;
    float width, height;
};
inline constexpr ScreenShape kScreenShapes[] = {{"4:3", 1024, 768}, {"3:2", 960, 640}, {"16:9", 1136, 640}};

// Every node of type T in the tree under `root`, `root` included, parents before children.
template <class T>
std::vector<T*> descendantsOf(sprig::Node* root) {
    std::vector<T*> found;
    if (auto* match = dynamic_cast<T*>(root)) found.push_back(match);
    for (sprig::Node* child : root->getChildren())
        for (T* match : descendantsOf<T>(child)) found.push_back(match);
    return found;
}

// A headless window of `width` x `height` pixels with its GLES 2 context, played by script; check
// isOpen() (it needs SDL_VIDEODRIVER=offscreen).
inline std::unique_ptr<sprig::DesktopHost> headlessWindow(int width, int height) {
    sprig::DesktopHost::Options options;
    options.width = width;
    options.height = height;
    options.headless = true;
    options.scripted = true;
    return std::make_unique<sprig::DesktopHost>(options);
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { startGame(960, 640); }
    void TearDown() override {
        sprig::setLogListener(nullptr);
        sprig::setLogToStderr(true);
        sprig::Director::reset();
        sprig::AudioEngine::reset();
        sprig::PlatformBridge::reset();
        sprig::KeyValueStore::reset();
        GameManager::forgetInstance();
        std::filesystem::remove_all(dataDirectory());
        std::filesystem::remove_all(emptyResourceFolder());
    }

    // As a launch does it: display settings for a window of that many pixels, no scene yet.
    void startGame(float width, float height) {
        sprig::Director::reset();
        sprig::Director& director = sprig::Director::getInstance();
        director.setFrameSize(width, height);
        director.setContentScaleFactor(3.5f);
        director.setDesignResolutionSize(480, 320, sprig::ResolutionPolicy::NoBorder);
        VisibleRect::forget();
        sprig::FileUtils::getInstance().setResourceRoot(LB_RESOURCE_DIR);
        sprig::FileUtils::getInstance().setFilenameLookup({});
        SoundCatalogue::shared().forget();

        std::filesystem::remove_all(dataDirectory());
        sprig::KeyValueStore::reset();
        sprig::KeyValueStore::getInstance().setDataDirectory(dataDirectory());
        GameManager::forgetInstance();

        sprig::AudioEngine::reset();
        auto backend = std::make_unique<sprig::RecordingAudioBackend>();
        audioBackend = backend.get();
        sprig::AudioEngine::getInstance().setBackend(std::move(backend));
        audio.clear();
        sprig::AudioEngine::getInstance().setListener([this](const sprig::AudioEvent& e) { audio.push_back(e); });

        sprig::PlatformBridge::reset();
        platformCalls.clear();
        sprig::PlatformBridge::getInstance().setCallListener(
            [this](const std::string& method, const std::string& arg) { platformCalls.emplace_back(method, arg); });

        logLines.clear();
        sprig::setLogToStderr(false);
        sprig::setLogListener([this](const std::string& line) { logLines.push_back(line); });

        // The game never seeds lrand48; every test starts from that state, so it sees the
        // game's own clouds, falling pictures and bites.
        unsigned short unseeded[3] = {0, 0, 0};
        seed48(unseeded);
    }

    // A broken install: a fresh game whose resource folder is empty.
    void startGameWithoutResources() {
        startGame(960, 640);
        std::filesystem::create_directories(emptyResourceFolder());
        sprig::FileUtils::getInstance().setResourceRoot(emptyResourceFolder());
    }
    static std::string emptyResourceFolder() { return dataDirectory() + "_no_resources"; }

    // A second process on the same device: the settings file stays, everything else starts over.
    void restartProcess() {
        sprig::KeyValueStore::reset();
        sprig::KeyValueStore::getInstance().setDataDirectory(dataDirectory());
        GameManager::forgetInstance();
    }

    static std::string dataDirectory() {
        return (std::filesystem::temp_directory_path() /
                ("letterbloom_game_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 std::to_string(getpid())))
            .string();
    }

    void run(sprig::Scene* scene) {
        sprig::Director::getInstance().runWithScene(scene);
        frames(1);  // the loop's first frame carries no time
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) sprig::Director::getInstance().tick(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    void touch(sprig::TouchPhase phase, sprig::Vec2 at, int finger = 0) {
        sprig::Director::getInstance().getTouchDispatcher().queueTouch(phase, finger, at);
    }
    // A finger's touch down or lift, and the frame that delivers it.
    void press(sprig::Vec2 at) {
        touch(sprig::TouchPhase::Began, at);
        frames(1);
    }
    void release(sprig::Vec2 at) {
        touch(sprig::TouchPhase::Ended, at);
        frames(1);
    }
    // One accelerometer reading in g, delivered at the next frame.
    static void tilt(double x, double y = 0) {
        sprig::Acceleration reading;
        reading.x = x;
        reading.y = y;
        sprig::Director::getInstance().getTouchDispatcher().queueAcceleration(reading);
    }
    void tap(sprig::Vec2 at) {
        touch(sprig::TouchPhase::Began, at);
        frames(1);
        touch(sprig::TouchPhase::Ended, at);
        frames(1);
    }

    // The class of the running scene's own layer, as the game names it ("" before any scene).
    static std::string runningLayerClass() {
        const sprig::Scene* scene = sprig::Director::getInstance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return {};
        return scene->getChildren().front()->className();
    }
    // Paths of the effects played since the test began (or since the list was cleared).
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> paths;
        for (const sprig::AudioEvent& e : audio)
            if (e.op == sprig::AudioOp::EffectPlay) paths.push_back(e.path);
        return paths;
    }
    // How many of those paths contain `fragment` (a catalogue name, say).
    int played(const std::string& fragment) const {
        int n = 0;
        for (const std::string& path : effectsPlayed()) n += path.find(fragment) != std::string::npos;
        return n;
    }
    int logCount(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(fragment) != std::string::npos;
        return n;
    }

    sprig::RecordingAudioBackend* audioBackend = nullptr;
    std::vector<sprig::AudioEvent> audio;
    std::vector<std::pair<std::string, std::string>> platformCalls;
    std::vector<std::string> logLines;
};

}  // namespace game_testing

// The spine's costs with real drawing on an offscreen GLES 2 context: launch to the first drawn
// frame, and a letter-to-letter switch by the next button (the new scene's build, its images
// and its first frame). Goal for the switch: <= 50 ms on a 2-core machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "AlphabetScenes/LetterTable.h"
#include "AppShell.h"
#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"

using namespace sprig;

namespace {

constexpr float kFrame = 1.0f / 60;

// A launched game on a fresh offscreen window, settings in a scratch folder, sound recorded.
class GameOnHost {
public:
    GameOnHost() {
        setLogToStderr(false);
        Director::reset();
        VisibleRect::forget();
        FileUtils::getInstance().setResourceRoot(LB_RESOURCE_DIR);
        KeyValueStore::reset();
        KeyValueStore::getInstance().setDataDirectory((std::filesystem::temp_directory_path() / "letterbloom_bench").string());
        GameManager::forgetInstance();
        AudioEngine::reset();
        AudioEngine::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
        DesktopHost::Options options;
        options.headless = true;
        options.scripted = true;
        host = std::make_unique<DesktopHost>(options);
    }
    ~GameOnHost() {
        host.reset();
        Director::reset();
        AudioEngine::reset();
        setLogToStderr(true);
    }
    std::unique_ptr<DesktopHost> host;
    AppShell app;
};

void BM_LaunchToFirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<GameOnHost>();
        state.ResumeTiming();
        game->host->launch(game->app);
        game->host->frame(kFrame);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Next from one letter to the following one, round the alphabet: build, swap, images, first frame.
void BM_NextButtonSceneSwitch(benchmark::State& state) {
    GameOnHost game;
    game.host->launch(game.app);
    int letter = 1;
    for (auto _ : state) {
        letter = letter % kLetterCount + 1;
        Director::getInstance().replaceScene(letterEntry(letter)->makeScene());
        game.host->frame(kFrame);
    }
}
BENCHMARK(BM_NextButtonSceneSwitch)->Unit(benchmark::kMillisecond)->Iterations(52);

}  // namespace

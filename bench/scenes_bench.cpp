// Every scene the game can open, on a 1024 x 768 offscreen GLES 2 window with real drawing:
//   BM_Scene/<class>  building and entering it (as the game opens it, settings write included)
//                     with cold caches (no texture or sprite frame kept) and warm ones (the same
//                     scene again while the old one still holds them), medians of five,
//                     the whole frame's p50 and p99 over 600 idle frames (tick, drawing, swap),
//                     and the render submit (the scene graph walked into the renderer) alone;
//                     of one frame drawn, its draw calls and overdraw (pixels drawn, and blended,
//                     per screen pixel), and the pixel memory of every texture alive;
//   BM_MemoryTour     resident memory over ten tours of every scene, opened through the scene
//                     directory as the driver's --start does. Goal: peak <= 150 MB, and the
//                     tenth tour no more than 5 % above the first.
// scripts/bench.sh runs these with the other benchmarks and prints one table.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppShell.h"
#include "GameManager.h"
#include "SceneDirectory.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWindowWidth = 1024, kWindowHeight = 768;  // a 4:3 tablet: the widest overflow
constexpr int kOpenTrials = 5;  // opens write the settings file, and its fsync is noisy: medians
constexpr int kMeasuredFrames = 600;
constexpr int kSubmitSamples = 120;
constexpr int kTours = 10;
constexpr int kFramesPerSceneInTour = 30;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

// Bytes handed out by malloc and not yet freed, in MB: what a leak would grow.
double heapInUseMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// "VmRSS" (now) or "VmHWM" (the peak so far) from /proc/self/status, in MB.
double residentMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, prefix.size(), prefix) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}

// The launched game on an offscreen window, settings in a scratch folder, sound recorded.
class LaunchedGame {
public:
    LaunchedGame() {
        setLogToStderr(false);
        Director::reset();
        VisibleRect::forget();
        FileUtils::getInstance().setResourceRoot(LB_RESOURCE_DIR);
        KeyValueStore::reset();
        KeyValueStore::getInstance().setDataDirectory(
            (std::filesystem::temp_directory_path() / "letterbloom_scenes_bench").string());
        GameManager::forgetInstance();
        AudioEngine::reset();
        AudioEngine::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
        DesktopHost::Options options;
        options.width = kWindowWidth;
        options.height = kWindowHeight;
        options.headless = true;
        options.scripted = true;
        host = std::make_unique<DesktopHost>(options);
        if (host->isOpen()) {
            host->launch(app);
            host->frame(kFrame);
        }
    }
    ~LaunchedGame() {
        Director::reset();
        host.reset();
        AudioEngine::reset();
        setLogToStderr(true);
    }
    bool isOpen() const { return host->isOpen(); }

    // Asks for the scene, swaps it in, and draws its first frame; the time that all took.
    double open(const std::string& className) {
        const Clock::time_point start = Clock::now();
        Director::getInstance().replaceScene(sceneForClassName(className));
        host->frame(kFrame);
        return millisecondsSince(start);
    }
    // An empty scene in place of the running one, and every cached image and frame dropped.
    void emptyCaches() {
        Director& director = Director::getInstance();
        director.replaceScene(Scene::create());
        host->frame(kFrame);
        director.getSpriteFrameCache().removeUnusedSpriteFrames();
        director.getTextureCache().removeAllTextures();
    }

    AppShell app;
    std::unique_ptr<DesktopHost> host;
};

void BM_Scene(benchmark::State& state, const std::string& className) {
    LaunchedGame game;
    if (!game.isOpen()) {
        state.SkipWithError("no offscreen GLES 2 context");
        return;
    }
    std::vector<double> cold, warm, frames, submits;
    for (auto _ : state) {
        for (int trial = 0; trial < kOpenTrials; ++trial) {
            game.emptyCaches();
            cold.push_back(game.open(className));
            warm.push_back(game.open(className));
        }
        frames.clear();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const Clock::time_point start = Clock::now();
            game.host->frame(kFrame);
            frames.push_back(millisecondsSince(start));
        }
        submits.clear();
        for (int i = 0; i < kSubmitSamples; ++i) {
            const Clock::time_point start = Clock::now();
            Director::getInstance().drawScene();
            submits.push_back(millisecondsSince(start));
        }
    }
    // What a window that shows parts of its back buffer draws of each frame, on average; frames
    // equal to the one on screen count as nothing.
    Renderer& renderer = game.host->getRenderer();
    renderer.setRedrawsOnlyChanges(true);
    double redrawn = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        game.host->frame(kFrame);
        redrawn += renderer.lastFrameStats().drawn ? renderer.lastFrameStats().redrawnShare : 0;
    }
    renderer.setRedrawsOnlyChanges(false);
    state.counters["redrawn_share"] = redrawn / kMeasuredFrames;
    state.counters["cold_ms"] = percentile(cold, 0.5);
    state.counters["warm_ms"] = percentile(warm, 0.5);
    state.counters["frame_p50_ms"] = percentile(frames, 0.50);
    state.counters["frame_p99_ms"] = percentile(frames, 0.99);
    state.counters["submit_p50_ms"] = percentile(submits, 0.50);
    // One frame drawn whatever it holds: what it draws, and the pictures alive.
    game.host->getRenderer().forgetScreen();
    Director::getInstance().drawScene();
    const FrameStats& drawn = game.host->getRenderer().lastFrameStats();
    state.counters["draw_calls"] = drawn.drawCalls;
    state.counters["overdraw"] = drawn.overdraw;
    state.counters["blended_overdraw"] = drawn.blendedOverdraw;
    state.counters["texture_mb"] = static_cast<double>(Texture2D::liveBytes()) / (1024.0 * 1024.0);
}

const bool kSceneBenchmarksRegistered = [] {
    for (const std::string& name : allSceneClassNames())
        benchmark::RegisterBenchmark(("BM_Scene/" + name).c_str(), BM_Scene, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

void BM_MemoryTour(benchmark::State& state) {
    LaunchedGame game;
    if (!game.isOpen()) {
        state.SkipWithError("no offscreen GLES 2 context");
        return;
    }
    const std::vector<std::string> scenes = allSceneClassNames();
    // Freed memory stays with the allocator (the driver's threads each keep an arena), so the
    // resident figures after a tour are taken once it has handed back what it can.
    const auto settledResident = [] {
        malloc_trim(0);
        return residentMegabytes("VmRSS");
    };
    const double atLaunch = residentMegabytes("VmRSS");
    double residentFirst = 0, residentLast = 0, heapFirst = 0, heapLast = 0;
    for (auto _ : state) {
        for (int tour = 1; tour <= kTours; ++tour) {
            for (const std::string& name : scenes) {
                game.open(name);
                for (int i = 0; i < kFramesPerSceneInTour; ++i) game.host->frame(kFrame);
            }
            if (tour == 1) {
                heapFirst = heapInUseMegabytes();
                residentFirst = settledResident();
            }
            if (tour == kTours) {
                heapLast = heapInUseMegabytes();
                residentLast = settledResident();
            }
        }
    }
    state.counters["scenes"] = static_cast<double>(scenes.size());
    state.counters["rss_launch_mb"] = atLaunch;
    state.counters["peak_rss_mb"] = residentMegabytes("VmHWM");
    state.counters["rss_tour1_mb"] = residentFirst;
    state.counters["rss_tour10_mb"] = residentLast;
    state.counters["growth_pct"] = residentFirst > 0 ? (residentLast / residentFirst - 1) * 100 : 0;
    state.counters["heap_tour1_mb"] = heapFirst;
    state.counters["heap_tour10_mb"] = heapLast;
}
BENCHMARK(BM_MemoryTour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The E scene's frame, headless (no renderer): the idle eye and face loops alone, and with the
// sneeze, the ear flap and the tail wag started again as soon as each allows. Goal: <= 0.1 ms a
// frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AlphabetScenes/Elephant.h"
#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"

using namespace sprig;

namespace {

constexpr float kFrame = 1.0f / 60;

// The Elephant scene running on a 960 x 640 window, settings in a scratch folder, sound recorded.
class ElephantOnStage {
public:
    ElephantOnStage() {
        setLogToStderr(false);
        Director::reset();
        Director& director = Director::getInstance();
        director.setFrameSize(960, 640);
        director.setContentScaleFactor(3.5f);
        director.setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        VisibleRect::forget();
        FileUtils::getInstance().setResourceRoot(LB_RESOURCE_DIR);
        KeyValueStore::reset();
        KeyValueStore::getInstance().setDataDirectory(
            (std::filesystem::temp_directory_path() / "letterbloom_elephant_bench").string());
        GameManager::forgetInstance();
        AudioEngine::reset();
        AudioEngine::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
        director.runWithScene(Elephant::scene());
        director.tick(kFrame);
    }
    ~ElephantOnStage() {
        Director::reset();
        AudioEngine::reset();
        setLogToStderr(true);
    }
    static Elephant* elephant() {
        return static_cast<Elephant*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
};

Vec2 centreOf(const Sprite* sprite) {
    const Rect box = sprite->getBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

void BM_ElephantFrameIdle(benchmark::State& state) {
    ElephantOnStage stage;
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_ElephantFrameIdle)->Unit(benchmark::kMicrosecond);

// A finger on the body, the tail and the ear in turn, a tap every 20 frames: every reaction
// is running or being refused most of the time.
void BM_ElephantFrameBusy(benchmark::State& state) {
    ElephantOnStage stage;
    const Elephant* e = ElephantOnStage::elephant();
    const Rect ear = e->getEar()->getBoundingBox();
    const Rect tail = e->getTailOverlay()->getBoundingBox();
    const Vec2 spots[] = {centreOf(e->getBody()), {tail.getMaxX() - 4, tail.getMidY()},
                          {ear.getMidX(), ear.getMaxY() - 4}};
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        const Vec2 at = spots[(n / 20) % 3];
        if (n % 20 == 0) touches.queueTouch(TouchPhase::Began, 0, at);
        if (n % 20 == 1) touches.queueTouch(TouchPhase::Ended, 0, at);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_ElephantFrameBusy)->Unit(benchmark::kMicrosecond);

}  // namespace

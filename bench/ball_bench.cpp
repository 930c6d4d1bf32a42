// The B scene's frame, headless (no renderer): the world's step, the sprite sync and the contact
// scan, with the ball flying about the fence and with a finger dragging it along. Goal: <= 0.1 ms
// a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "AlphabetScenes/Ball.h"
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

// The Ball scene running on a 960 x 640 window, settings in a scratch folder, sound recorded.
class BallOnStage {
public:
    BallOnStage() {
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
            (std::filesystem::temp_directory_path() / "letterbloom_ball_bench").string());
        GameManager::forgetInstance();
        AudioEngine::reset();
        AudioEngine::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
        director.runWithScene(Ball::scene());
        director.tick(kFrame);
    }
    ~BallOnStage() {
        Director::reset();
        AudioEngine::reset();
        setLogToStderr(true);
    }
    static b2Body* ball() {
        return static_cast<Ball*>(Director::getInstance().getRunningScene()->getChildren().front())->getBallBody();
    }
};

// Thrown again every two seconds, so it is always awake, bouncing and striking edges.
void BM_BallFrameInFlight(benchmark::State& state) {
    BallOnStage stage;
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        if (n % 120 == 0) BallOnStage::ball()->SetLinearVelocity({n % 240 == 0 ? 14.0f : -14.0f, 9.0f});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_BallFrameInFlight)->Unit(benchmark::kMicrosecond);

// Held by the mouse joint and drawn round in a circle.
void BM_BallFrameHeld(benchmark::State& state) {
    BallOnStage stage;
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const b2Vec2 at = BallOnStage::ball()->GetPosition();
    touches.queueTouch(TouchPhase::Began, 0, {at.x * Ball::kRatio, at.y * Ball::kRatio});
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        touches.queueTouch(TouchPhase::Moved, 0, {240 + 120 * std::cos(angle), 160 + 80 * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_BallFrameHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

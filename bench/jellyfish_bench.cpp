// The J scene's frame, headless (no renderer): the world's step, the jellyfish's sync, the sea's
// two tiles on the parallax node, the seahorses and starfish sinking and wobbling, and the
// jellyfish pulsing, with it steered by a tilt that turns round (every reading starting a tip of
// its own, up to 240 running at once) and with a finger carrying it and lifting now and then
// (a squash each time). Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/JellyFish.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::kFrame;
using bench::SceneOnStage;

namespace {

void BM_JellyFishFrameIdle(benchmark::State& state) {
    SceneOnStage stage(JellyFish::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_JellyFishFrameIdle)->Unit(benchmark::kMicrosecond);

// A reading every frame, the tilt turning round once every four seconds.
void BM_JellyFishFrameTilted(benchmark::State& state) {
    SceneOnStage stage(JellyFish::scene);
    TouchDispatcher& input = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const double angle = static_cast<double>(frame++) * (2 * M_PI / 240);
        Acceleration reading;
        reading.x = 0.6 * std::cos(angle);
        reading.y = 0.6 * std::sin(angle);
        input.queueAcceleration(reading);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_JellyFishFrameTilted)->Unit(benchmark::kMicrosecond);

// Carried round a circle by a finger that lifts on the jellyfish and takes hold again every two seconds.
void BM_JellyFishFrameCarried(benchmark::State& state) {
    SceneOnStage stage(JellyFish::scene);
    TouchDispatcher& input = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        const float angle = static_cast<float>(n) * 0.05f;
        const Vec2 at{240 + 120 * std::cos(angle), 160 + 80 * std::sin(angle)};
        const b2Vec2 jelly = SceneOnStage::layer<JellyFish>()->getJellyBody()->GetPosition();
        const Vec2 onJelly{jelly.x * JellyFish::kRatio, jelly.y * JellyFish::kRatio};
        if (n % 120 == 0) input.queueTouch(TouchPhase::Began, 0, onJelly);
        else if (n % 120 == 119) input.queueTouch(TouchPhase::Ended, 0, onJelly);
        else input.queueTouch(TouchPhase::Moved, 0, at);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_JellyFishFrameCarried)->Unit(benchmark::kMicrosecond);

}  // namespace

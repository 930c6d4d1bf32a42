// The P scene's frame, headless (no renderer): the scenery's two tiles, the wings' and eye's
// frame animations and the clouds in flight, with the parrot steered by tilt into the edges and
// with a finger carrying it about and lifting now and then (the beak squawking). Goal: <= 0.1 ms
// a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Parrot.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::kFrame;
using bench::SceneOnStage;

namespace {

// The tilt turns round once every four seconds, so the parrot keeps flying and meeting edges.
void BM_ParrotFrameTilted(benchmark::State& state) {
    SceneOnStage stage(Parrot::scene);
    TouchDispatcher& input = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const double angle = static_cast<double>(frame++) * (2 * M_PI / 240);
        Acceleration reading;
        reading.x = 0.9 * std::cos(angle);
        reading.y = 0.9 * std::sin(angle);
        input.queueAcceleration(reading);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_ParrotFrameTilted)->Unit(benchmark::kMicrosecond);

// Carried round a circle by a finger that lifts and takes hold again every two seconds.
void BM_ParrotFrameCarried(benchmark::State& state) {
    SceneOnStage stage(Parrot::scene);
    TouchDispatcher& input = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        const float angle = static_cast<float>(n) * 0.05f;
        const Vec2 at{240 + 120 * std::cos(angle), 160 + 80 * std::sin(angle)};
        if (n % 120 == 0)
            input.queueTouch(TouchPhase::Began, 0, SceneOnStage::layer<Parrot>()->getHolder()->getPosition());
        else if (n % 120 == 119)
            input.queueTouch(TouchPhase::Ended, 0, at);
        else
            input.queueTouch(TouchPhase::Moved, 0, at);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_ParrotFrameCarried)->Unit(benchmark::kMicrosecond);

}  // namespace

// The R scene's frame, headless (no renderer): the world's step, the rocket's sync, the sky's
// parallax tiles, the sky pictures falling and wobbling, with the rocket steered by a tilt that
// turns round (every reading starts its own 4 s tip, so some 240 run at once) and with a finger
// carrying it about and lifting now and then (the roar). Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Rocket.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::kFrame;
using bench::SceneOnStage;

namespace {

void BM_RocketFrameTilted(benchmark::State& state) {
    SceneOnStage stage(Rocket::scene);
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
BENCHMARK(BM_RocketFrameTilted)->Unit(benchmark::kMicrosecond);

// Carried round a circle by a finger that lifts and takes hold again every two seconds.
void BM_RocketFrameCarried(benchmark::State& state) {
    SceneOnStage stage(Rocket::scene);
    TouchDispatcher& input = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        const float angle = static_cast<float>(n) * 0.05f;
        const Vec2 at{240 + 120 * std::cos(angle), 160 + 80 * std::sin(angle)};
        const b2Vec2 rocket = SceneOnStage::layer<Rocket>()->getRocketBody()->GetPosition();
        if (n % 120 == 0)
            input.queueTouch(TouchPhase::Began, 0, {rocket.x * Rocket::kRatio, rocket.y * Rocket::kRatio});
        else if (n % 120 == 119)
            input.queueTouch(TouchPhase::Ended, 0, at);
        else
            input.queueTouch(TouchPhase::Moved, 0, at);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_RocketFrameCarried)->Unit(benchmark::kMicrosecond);

}  // namespace

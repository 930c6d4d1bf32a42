// The A scene's frame, headless (no renderer): the world's step, the plane's sync, the sky's two
// copies and the clouds in flight, with the plane steered by tilt into the fence and with a
// finger carrying it about and lifting now and then (the rat waving). Goal: <= 0.1 ms a frame
// on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Airoplane.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::kFrame;
using bench::SceneOnStage;

namespace {

// The tilt turns round once every four seconds, so the plane keeps flying and striking edges.
void BM_AiroplaneFrameTilted(benchmark::State& state) {
    SceneOnStage stage(Airoplane::scene);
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
BENCHMARK(BM_AiroplaneFrameTilted)->Unit(benchmark::kMicrosecond);

// Carried round a circle by a finger that lifts and takes hold again every two seconds.
void BM_AiroplaneFrameCarried(benchmark::State& state) {
    SceneOnStage stage(Airoplane::scene);
    TouchDispatcher& input = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        const float angle = static_cast<float>(n) * 0.05f;
        const Vec2 at{240 + 120 * std::cos(angle), 160 + 80 * std::sin(angle)};
        const Airoplane* scene = SceneOnStage::layer<Airoplane>();
        const b2Vec2 plane = scene->getPlaneBody()->GetPosition();
        if (n % 120 == 0) input.queueTouch(TouchPhase::Began, 0, {plane.x * Airoplane::kRatio, plane.y * Airoplane::kRatio});
        else if (n % 120 == 119) input.queueTouch(TouchPhase::Ended, 0, at);
        else input.queueTouch(TouchPhase::Moved, 0, at);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_AiroplaneFrameCarried)->Unit(benchmark::kMicrosecond);

}  // namespace

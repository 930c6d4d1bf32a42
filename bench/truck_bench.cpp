// The T scene's frame, headless (no renderer): the world's step with the truck on its slide,
// its sprung wheels and the welded bed, and the sprite sync; idle, with a finger sliding the
// truck to and fro and lifting every two seconds, and tapped every six seconds so that the bed
// tips and ten balls tumble about for most of the time. Goal: <= 0.1 ms a frame on a 2-core
// machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Truck.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;

namespace {

Vec2 cab() {
    const b2Vec2 truck = SceneOnStage::layer<Truck>()->getTruckBody()->GetPosition();
    return {truck.x * Truck::kRatio - 60, truck.y * Truck::kRatio};
}

void BM_TruckFrameIdle(benchmark::State& state) {
    SceneOnStage stage(Truck::scene);
    for (auto _ : state) SceneOnStage::frame();
}
BENCHMARK(BM_TruckFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_TruckFrameDragged(benchmark::State& state) {
    SceneOnStage stage(Truck::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++ % 120;
        if (n == 0) {
            touches.queueTouch(TouchPhase::Began, 0, cab());
        } else if (n == 119) {
            touches.queueTouch(TouchPhase::Ended, 0, cab());
        } else {
            touches.queueTouch(TouchPhase::Moved, 0, {200 + 80 * std::sin(static_cast<float>(frame) * 0.05f), cab().y});
        }
        SceneOnStage::frame();
    }
}
BENCHMARK(BM_TruckFrameDragged)->Unit(benchmark::kMicrosecond);

void BM_TruckFrameTippingWithBalls(benchmark::State& state) {
    SceneOnStage stage(Truck::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++ % 360;
        if (n == 0) touches.queueTouch(TouchPhase::Began, 0, cab());
        if (n == 1) touches.queueTouch(TouchPhase::Ended, 0, cab());
        SceneOnStage::frame();
    }
}
BENCHMARK(BM_TruckFrameTippingWithBalls)->Unit(benchmark::kMicrosecond);

}  // namespace

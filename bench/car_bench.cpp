// The C scene's frame, headless (no renderer): the world's step with the spinning wheels, the
// sprite sync, the scrolling landscape and the driver's loop; idle, and with a finger sliding
// the car to and fro and lifting every two seconds (beam, horn animation). Goal: <= 0.1 ms a
// frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Car.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_CarFrameIdle(benchmark::State& state) {
    SceneOnStage stage(Car::scene);
    for (auto _ : state) SceneOnStage::frame();
}
BENCHMARK(BM_CarFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_CarFrameDragged(benchmark::State& state) {
    SceneOnStage stage(Car::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++ % 120;
        const b2Vec2 car = SceneOnStage::layer<Car>()->getCarBody()->GetPosition();
        const Vec2 at{car.x * Car::kRatio, car.y * Car::kRatio};
        if (n == 0) {
            touches.queueTouch(TouchPhase::Began, 0, at);
        } else if (n == 119) {
            touches.queueTouch(TouchPhase::Ended, 0, at);
        } else {
            touches.queueTouch(TouchPhase::Moved, 0, {240 + 110 * std::sin(static_cast<float>(frame) * 0.05f), at.y});
        }
        SceneOnStage::frame();
    }
}
BENCHMARK(BM_CarFrameDragged)->Unit(benchmark::kMicrosecond);

}  // namespace

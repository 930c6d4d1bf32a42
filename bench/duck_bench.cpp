// The D scene's frame, headless (no renderer): the world's step, the duck's whole-point sync,
// the five rows' sway and bob and the duck's rocking; left alone, and with a finger dragging the
// duck to and fro across the pond (splashes) and lifting every two seconds, every other time
// without moving (a tap: the quack and the flap). Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Duck.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;

namespace {

void BM_DuckFrameIdle(benchmark::State& state) {
    SceneOnStage stage(Duck::scene);
    for (auto _ : state) SceneOnStage::frame();
}
BENCHMARK(BM_DuckFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_DuckFrameDragged(benchmark::State& state) {
    SceneOnStage stage(Duck::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame % 120;
        const bool held = (frame++ / 120) % 2 == 1;  // every other round the finger keeps still: a tap
        const b2Vec2 duck = SceneOnStage::layer<Duck>()->getDuckBody()->GetPosition();
        const Vec2 at{duck.x * Duck::kRatio, duck.y * Duck::kRatio};
        if (n == 0) {
            touches.queueTouch(TouchPhase::Began, 0, at);
        } else if (n == 119) {
            touches.queueTouch(TouchPhase::Ended, 0, at);
        } else if (!held) {
            touches.queueTouch(TouchPhase::Moved, 0, {240 + 120 * std::sin(static_cast<float>(frame) * 0.05f), at.y});
        }
        SceneOnStage::frame();
    }
}
BENCHMARK(BM_DuckFrameDragged)->Unit(benchmark::kMicrosecond);

}  // namespace

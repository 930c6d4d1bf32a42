// The Y scene's frame, headless (no renderer): the world's step with the yacht sinking and
// resting, its whole-point sync, the five rows' sway and bob and the yacht's rocking; left
// alone, and with a finger dragging the yacht about the water (splashes) and lifting over it
// every two seconds (the sails' swing and the bell). Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Yatch.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;

namespace {

void BM_YatchFrameIdle(benchmark::State& state) {
    SceneOnStage stage(Yatch::scene);
    for (auto _ : state) SceneOnStage::frame();
}
BENCHMARK(BM_YatchFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_YatchFrameDragged(benchmark::State& state) {
    SceneOnStage stage(Yatch::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++ % 120;
        const b2Vec2 yatch = SceneOnStage::layer<Yatch>()->getYatchBody()->GetPosition();
        const Vec2 at{yatch.x * Yatch::kRatio, yatch.y * Yatch::kRatio};
        if (n == 0) {
            touches.queueTouch(TouchPhase::Began, 0, at);
        } else if (n == 119) {
            touches.queueTouch(TouchPhase::Ended, 0, at);
        } else {
            const float t = static_cast<float>(frame) * 0.05f;
            touches.queueTouch(TouchPhase::Moved, 0, {200 + 100 * std::sin(t), 110 + 30 * std::cos(t)});
        }
        SceneOnStage::frame();
    }
}
BENCHMARK(BM_YatchFrameDragged)->Unit(benchmark::kMicrosecond);

}  // namespace

// The W scene's frame, headless (no renderer): the world's step, the whale's whole-point sync
// and wake-up, the five rows' sway and bob, the rocking, the fin, the tail and the blink; left
// alone, and with a finger dragging the whale round the sea (calls) and lifting every two
// seconds, every other time without moving (a tap: the spout, the shut eye and the wriggle).
// Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Whale.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;

namespace {

void BM_WhaleFrameIdle(benchmark::State& state) {
    SceneOnStage stage(Whale::scene);
    for (auto _ : state) SceneOnStage::frame();
}
BENCHMARK(BM_WhaleFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_WhaleFrameDragged(benchmark::State& state) {
    SceneOnStage stage(Whale::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame % 120;
        const bool held = (frame++ / 120) % 2 == 1;  // every other round the finger keeps still: a tap
        const b2Vec2 whale = SceneOnStage::layer<Whale>()->getWhaleBody()->GetPosition();
        const Vec2 at{whale.x * Whale::kRatio, whale.y * Whale::kRatio};
        const float t = static_cast<float>(frame) * 0.05f;
        if (n == 0) {
            touches.queueTouch(TouchPhase::Began, 0, at);
        } else if (n == 119) {
            touches.queueTouch(TouchPhase::Ended, 0, at);
        } else if (!held) {
            touches.queueTouch(TouchPhase::Moved, 0, {240 + 100 * std::sin(t), 140 + 40 * std::cos(t)});
        }
        SceneOnStage::frame();
    }
}
BENCHMARK(BM_WhaleFrameDragged)->Unit(benchmark::kMicrosecond);

}  // namespace

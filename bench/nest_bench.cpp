// The N scene's frame, headless (no renderer): the world's step with four eggs and the nest's ten
// edges, the sprite sync and the contact scan for every egg, with the eggs resting in the nest,
// with one thrown about the fence and with a finger dragging one round. Goal: <= 0.1 ms a frame
// on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Nest.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

// Settled in the bowl: most frames find the eggs asleep.
void BM_NestFrameAtRest(benchmark::State& state) {
    SceneOnStage stage(Nest::scene);
    for (int i = 0; i < 300; ++i) SceneOnStage::frame();
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_NestFrameAtRest)->Unit(benchmark::kMicrosecond);

// Egg 1 thrown again every two seconds from the right, so it strikes edges and knocks.
void BM_NestFrameEggInFlight(benchmark::State& state) {
    SceneOnStage stage(Nest::scene);
    b2Body* egg = SceneOnStage::layer<Nest>()->getEggBody(0);
    long frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) {
            egg->SetTransform({420 / Nest::kRatio, 250 / Nest::kRatio}, 0);
            egg->SetLinearVelocity({frame % 240 == 1 ? 14.0f : -14.0f, 4.0f});
        }
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_NestFrameEggInFlight)->Unit(benchmark::kMicrosecond);

// The newest egg held by the mouse joint and drawn round in a circle through the others.
void BM_NestFrameEggHeld(benchmark::State& state) {
    SceneOnStage stage(Nest::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    touches.queueTouch(TouchPhase::Began, 0, VisibleRect::center());
    SceneOnStage::frame();
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        touches.queueTouch(TouchPhase::Moved, 0, {240 + 120 * std::cos(angle), 160 + 80 * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_NestFrameEggHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

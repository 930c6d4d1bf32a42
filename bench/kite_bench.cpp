// The K scene's frame, headless (no renderer): the world's step, the kite's sprite, the rope's
// step and its sprites, the rocking and frame animations and the clouds; left alone and pulled
// about by a finger. And the rope's step alone, for the string of a 320-point screen (16 points).
// Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Kite.h"
#include "Rope/VRope.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_KiteFrameAlone(benchmark::State& state) {
    SceneOnStage stage(Kite::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_KiteFrameAlone)->Unit(benchmark::kMicrosecond);

// Held by the mouse joint and drawn round in a circle that slackens and stretches the string.
void BM_KiteFrameHeld(benchmark::State& state) {
    SceneOnStage stage(Kite::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const b2Vec2 at = SceneOnStage::layer<Kite>()->getKiteBody()->GetPosition();
    touches.queueTouch(TouchPhase::Began, 0, {at.x * Kite::kRatio, at.y * Kite::kRatio});
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        touches.queueTouch(TouchPhase::Moved, 0, {240 + 160 * std::cos(angle), 170 + 110 * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_KiteFrameHeld)->Unit(benchmark::kMicrosecond);

void BM_RopeStep(benchmark::State& state) {
    VRope rope(Vec2{240, -80}, Vec2{240, 240}, nullptr);
    long frame = 0;
    for (auto _ : state) {
        const float sway = 60 * std::sin(static_cast<float>(frame++) * 0.02f);
        rope.updateWithPoints({240, -80}, {240 + sway, 230}, kFrame);
        benchmark::DoNotOptimize(rope.getPoints().data());
    }
}
BENCHMARK(BM_RopeStep)->Unit(benchmark::kMicrosecond);

}  // namespace

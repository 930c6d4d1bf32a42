// The U scene's frame, headless (no renderer): the world's fixed step with the canopy on its
// limited hinge, the sprites following their bodies, three rain emitters at their steady number
// of drops and the eyes' blink; left alone, and with a finger swinging the canopy to and fro.
// Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Umbrella.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

constexpr int kRainSettles = 240;  // frames: four seconds, longer than a drop lives

void BM_UmbrellaFrameInTheRain(benchmark::State& state) {
    SceneOnStage stage(Umbrella::scene);
    for (int i = 0; i < kRainSettles; ++i) SceneOnStage::frame();
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_UmbrellaFrameInTheRain)->Unit(benchmark::kMicrosecond);

void BM_UmbrellaFrameSwung(benchmark::State& state) {
    SceneOnStage stage(Umbrella::scene);
    for (int i = 0; i < kRainSettles; ++i) SceneOnStage::frame();
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const Vec2 canopy = SceneOnStage::layer<Umbrella>()->getCanopySprite()->getPosition();
    const float reach = SceneOnStage::layer<Umbrella>()->getCanopySprite()->getContentSize().width * 0.35f;
    touches.queueTouch(TouchPhase::Began, 0, {canopy.x + reach, canopy.y + reach * 0.5f});
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float sway = std::sin(static_cast<float>(frame++) * 0.05f);
        touches.queueTouch(TouchPhase::Moved, 0, {canopy.x + reach * sway, canopy.y + reach * 0.5f});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_UmbrellaFrameSwung)->Unit(benchmark::kMicrosecond);

}  // namespace

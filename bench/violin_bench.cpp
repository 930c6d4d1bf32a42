// The V scene's frame, headless (no renderer): left alone, and with a finger bowing to and fro
// across the violin, out past the region's edge and back, lifting and starting a new stroke every
// 120 frames, so pieces and the tune keep replacing each other. Goal: <= 0.1 ms a frame on a
// 2-core machine.
#include <benchmark/benchmark.h>

#include "AlphabetScenes/Violin.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_ViolinFrameIdle(benchmark::State& state) {
    SceneOnStage stage(Violin::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_ViolinFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_ViolinFrameBowing(benchmark::State& state) {
    SceneOnStage stage(Violin::scene);
    const Violin* scene = SceneOnStage::layer<Violin>();
    const Vec2 centre = scene->getViolin()->getPosition();
    const float width = scene->getViolin()->getContentSize().width;
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++ % 120;
        // A sweep from 2 widths left to 2 right of the centre: the last quarter each way is outside.
        const float sweep = static_cast<float>(n % 40) / 10 - 2;
        const TouchPhase phase = n == 0 ? TouchPhase::Began : n == 119 ? TouchPhase::Ended : TouchPhase::Moved;
        touches.queueTouch(phase, 0, n == 0 ? centre : centre + Vec2(sweep * width, 0));
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_ViolinFrameBowing)->Unit(benchmark::kMicrosecond);

}  // namespace

// The Z scene's frame, headless (no renderer): the zebra standing, and galloping without a
// break, a tap on it as soon as it is back. Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include "AlphabetScenes/Zebra.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_ZebraFrameStanding(benchmark::State& state) {
    SceneOnStage stage(Zebra::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_ZebraFrameStanding)->Unit(benchmark::kMicrosecond);

void BM_ZebraFrameGalloping(benchmark::State& state) {
    SceneOnStage stage(Zebra::scene);
    const Zebra* zebra = SceneOnStage::layer<Zebra>();
    const Vec2 home = zebra->getStanding()->getPosition();
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    bool down = false;
    for (auto _ : state) {
        if (down) touches.queueTouch(TouchPhase::Ended, 0, home);
        else if (!zebra->isRunning()) touches.queueTouch(TouchPhase::Began, 0, home);
        down = !down && !zebra->isRunning();
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_ZebraFrameGalloping)->Unit(benchmark::kMicrosecond);

}  // namespace

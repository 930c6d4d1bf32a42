// The X scene's frame, headless (no renderer): a world that is never stepped, so a frame is the
// actions and schedules alone; left alone, and with a finger gliding to and fro across the bars,
// where each move tests all eight fixtures and sounds the bar it enters.
// Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Xylophone.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_XylophoneFrameAlone(benchmark::State& state) {
    SceneOnStage stage(Xylophone::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_XylophoneFrameAlone)->Unit(benchmark::kMicrosecond);

// A stroke on bar 1 held for good, the finger sweeping along the row and back once a second.
void BM_XylophoneFrameGlissando(benchmark::State& state) {
    SceneOnStage stage(Xylophone::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const Xylophone* scene = SceneOnStage::layer<Xylophone>();
    const Vec2 first = scene->getBarSprite(1)->getPosition();
    const Vec2 last = scene->getBarSprite(Xylophone::kBarCount)->getPosition();
    touches.queueTouch(TouchPhase::Began, 0, first);
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float t = 0.5f - 0.5f * std::cos(static_cast<float>(frame++) * kFrame * 2 * 3.14159265f);
        touches.queueTouch(TouchPhase::Moved, 0, first + (last - first) * t);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_XylophoneFrameGlissando)->Unit(benchmark::kMicrosecond);

}  // namespace

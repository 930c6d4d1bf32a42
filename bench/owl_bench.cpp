// The O scene's frame, headless (no renderer): left alone, and with a finger circling the
// owl that lifts on the owl or on a bunch of leaves every 20 frames, so the pupils follow, the
// face and the shakes restart as soon as each allows and leaves keep falling. Goal: <= 0.1 ms a
// frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Owl.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;

namespace {

void BM_OwlFrameIdle(benchmark::State& state) {
    SceneOnStage stage(Owl::scene);
    for (auto _ : state) SceneOnStage::frame();
}
BENCHMARK(BM_OwlFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_OwlFrameBusy(benchmark::State& state) {
    SceneOnStage stage(Owl::scene);
    const Owl* owl = SceneOnStage::layer<Owl>();
    const Rect upper = owl->getUpperLeaves()->getBoundingBox();
    const Rect lower = owl->getLowerLeaves()->getBoundingBox();
    const Vec2 lifts[] = {owl->getOwl()->getPosition(), {upper.getMaxX() - 12, upper.getMidY()},
                          {lower.getMaxX() - 12, lower.getMidY()}};
    const Vec2 centre = owl->getOwl()->getPosition();
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        const long step = n % 20;
        const float angle = static_cast<float>(n) * 0.1f;
        const Vec2 circling{centre.x + 120 * std::cos(angle), centre.y + 90 * std::sin(angle)};
        if (step == 0) touches.queueTouch(TouchPhase::Began, 0, circling);
        else if (step < 19) touches.queueTouch(TouchPhase::Moved, 0, circling);
        else touches.queueTouch(TouchPhase::Ended, 0, lifts[(n / 20) % 3]);
        SceneOnStage::frame();
    }
}
BENCHMARK(BM_OwlFrameBusy)->Unit(benchmark::kMicrosecond);

}  // namespace

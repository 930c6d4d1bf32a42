// The E scene's frame, headless (no renderer): the idle eye and face loops alone, and with the
// sneeze, the ear flap and the tail wag started again as soon as each allows. Goal: <= 0.1 ms a
// frame on a 2-core machine.
#include <benchmark/benchmark.h>


#include "AlphabetScenes/Elephant.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

Vec2 centreOf(const Sprite* sprite) {
    const Rect box = sprite->getBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

void BM_ElephantFrameIdle(benchmark::State& state) {
    SceneOnStage stage(Elephant::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_ElephantFrameIdle)->Unit(benchmark::kMicrosecond);

// A finger on the body, the tail and the ear in turn, a tap every 20 frames: every reaction
// is running or being refused most of the time.
void BM_ElephantFrameBusy(benchmark::State& state) {
    SceneOnStage stage(Elephant::scene);
    const Elephant* e = SceneOnStage::layer<Elephant>();
    const Rect ear = e->getEar()->getBoundingBox();
    const Rect tail = e->getTailOverlay()->getBoundingBox();
    const Vec2 spots[] = {centreOf(e->getBody()), {tail.getMaxX() - 4, tail.getMidY()},
                          {ear.getMidX(), ear.getMaxY() - 4}};
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        const Vec2 at = spots[(n / 20) % 3];
        if (n % 20 == 0) touches.queueTouch(TouchPhase::Began, 0, at);
        if (n % 20 == 1) touches.queueTouch(TouchPhase::Ended, 0, at);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_ElephantFrameBusy)->Unit(benchmark::kMicrosecond);

}  // namespace

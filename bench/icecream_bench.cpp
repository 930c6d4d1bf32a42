// The I scene's frame, headless (no renderer): the whole ice cream left alone, and with a finger
// biting somewhere on it every other frame and the button pressed after every 300 bites, so the
// stencil of bites keeps growing and being thrown away. Goal: <= 0.1 ms a frame on a 2-core
// machine.
#include <benchmark/benchmark.h>

#include "AlphabetScenes/IceCream.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_IceCreamFrameIdle(benchmark::State& state) {
    SceneOnStage stage(IceCream::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_IceCreamFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_IceCreamFrameBiting(benchmark::State& state) {
    SceneOnStage stage(IceCream::scene);
    const IceCream* scene = SceneOnStage::layer<IceCream>();
    const Rect buttonBox = scene->getButton()->getBoundingBox();
    const Vec2 button{buttonBox.getMidX(), buttonBox.getMidY()};
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        const long bite = n / 2;
        const bool reset = bite % 300 == 299;
        const Size size = scene->getOuterClipper()->getContentSize();
        const Vec2 at = reset ? button
                              : scene->getOuterClipper()->convertToWorldSpace(
                                    {static_cast<float>(bite * 37 % 100) / 100 * size.width,
                                     static_cast<float>(bite * 53 % 100) / 100 * size.height});
        touches.queueTouch(n % 2 == 0 ? TouchPhase::Began : TouchPhase::Ended, 0, at);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_IceCreamFrameBiting)->Unit(benchmark::kMicrosecond);

}  // namespace

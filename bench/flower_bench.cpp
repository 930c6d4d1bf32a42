// The F scene's frame, headless (no renderer): the world's step with the petal disc on its
// braked pin, the petals following their body, and the face's idle loop; left alone, and with
// the petals spun round by a finger on their rim while the face laughs. Goal: <= 0.1 ms a frame
// on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Flower.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_FlowerFrameAlone(benchmark::State& state) {
    SceneOnStage stage(Flower::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_FlowerFrameAlone)->Unit(benchmark::kMicrosecond);

void BM_FlowerFrameSpun(benchmark::State& state) {
    SceneOnStage stage(Flower::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    Flower* flower = SceneOnStage::layer<Flower>();
    const Vec2 centre = flower->getFaceSprite()->getPosition();
    const float radius = flower->getPetalsSprite()->getContentSize().width * 0.4f;
    touches.queueTouch(TouchPhase::Ended, 0, centre);  // a laugh running meanwhile
    Director::getInstance().tick(kFrame);
    touches.queueTouch(TouchPhase::Began, 0, {centre.x + radius, centre.y});
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.1f;
        touches.queueTouch(TouchPhase::Moved, 0, {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_FlowerFrameSpun)->Unit(benchmark::kMicrosecond);

}  // namespace

// The L scene's frame, headless (no renderer): the world's step with the mane wheel on its braked
// hinge, the mane following its body, and the eyes' blink; left alone, and with the mane spun
// round by a finger on its rim while the face roars. Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Lion.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_LionFrameAlone(benchmark::State& state) {
    SceneOnStage stage(Lion::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_LionFrameAlone)->Unit(benchmark::kMicrosecond);

void BM_LionFrameSpun(benchmark::State& state) {
    SceneOnStage stage(Lion::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    Lion* lion = SceneOnStage::layer<Lion>();
    const Vec2 centre = lion->getFaceSprite()->getPosition();
    const float radius = lion->getManeSprite()->getContentSize().width * 0.4f;
    touches.queueTouch(TouchPhase::Ended, 0, centre);  // a roar running meanwhile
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
BENCHMARK(BM_LionFrameSpun)->Unit(benchmark::kMicrosecond);

}  // namespace

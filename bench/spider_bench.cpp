// The S scene's frame, headless (no renderer): the world's step, the spider's sprite, the
// thread's rope step and its sprites and the face's animation; left alone and swung about by a
// finger. Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Spider.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_SpiderFrameAlone(benchmark::State& state) {
    SceneOnStage stage(Spider::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_SpiderFrameAlone)->Unit(benchmark::kMicrosecond);

// Held by the mouse joint and drawn round in a circle that slackens and stretches the thread.
void BM_SpiderFrameHeld(benchmark::State& state) {
    SceneOnStage stage(Spider::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const b2Vec2 at = SceneOnStage::layer<Spider>()->getSpiderBody()->GetPosition();
    touches.queueTouch(TouchPhase::Began, 0, {at.x * Spider::kRatio, at.y * Spider::kRatio});
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        touches.queueTouch(TouchPhase::Moved, 0, {240 + 150 * std::cos(angle), 170 + 100 * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_SpiderFrameHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

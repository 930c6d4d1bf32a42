// The M scene's frame, headless (no renderer): the world's step with its five bodies and four
// hinges, the sprites following their bodies, and the face's frame animation; left swaying on its
// own and swung round by a finger on its body. Goal: <= 0.1 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Monkey.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_MonkeyFrameAlone(benchmark::State& state) {
    SceneOnStage stage(Monkey::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_MonkeyFrameAlone)->Unit(benchmark::kMicrosecond);

// Held by the mouse joint on its body and pulled round in a circle, its limbs flailing.
void BM_MonkeyFrameSwung(benchmark::State& state) {
    SceneOnStage stage(Monkey::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const b2Vec2 at = SceneOnStage::layer<Monkey>()->getMonkeyBody()->GetPosition();
    touches.queueTouch(TouchPhase::Began, 0, {at.x * Monkey::kRatio, at.y * Monkey::kRatio - 60});
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        touches.queueTouch(TouchPhase::Moved, 0, {290 + 150 * std::cos(angle), 200 + 110 * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_MonkeyFrameSwung)->Unit(benchmark::kMicrosecond);

}  // namespace

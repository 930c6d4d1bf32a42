// The Q scene's frame, headless (no renderer): the world's step, the whole-point sprite sync,
// the band and contact checks and the blink's schedule, with the crown at rest on her head, with
// it thrown about the fence, and with a finger carrying it round. Goal: <= 0.1 ms a frame on a
// 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Queen.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

void BM_QueenFrameAtRest(benchmark::State& state) {
    SceneOnStage stage(Queen::scene);
    for (auto _ : state) Director::getInstance().tick(kFrame);
}
BENCHMARK(BM_QueenFrameAtRest)->Unit(benchmark::kMicrosecond);

// Thrown again every two seconds, so it is always awake, flying and clinking.
void BM_QueenFrameCrownInFlight(benchmark::State& state) {
    SceneOnStage stage(Queen::scene);
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        if (n % 120 == 0) {
            b2Body* crown = SceneOnStage::layer<Queen>()->getCrownBody();
            crown->SetAwake(true);
            crown->SetLinearVelocity({n % 240 == 0 ? 12.0f : -12.0f, 10.0f});
        }
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_QueenFrameCrownInFlight)->Unit(benchmark::kMicrosecond);

// Held by the mouse joint and drawn round in a circle over the hall.
void BM_QueenFrameCrownCarried(benchmark::State& state) {
    SceneOnStage stage(Queen::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const b2Vec2 at = SceneOnStage::layer<Queen>()->getCrownBody()->GetPosition();
    touches.queueTouch(TouchPhase::Began, 0, {at.x * Queen::kRatio, at.y * Queen::kRatio});
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        touches.queueTouch(TouchPhase::Moved, 0, {240 + 120 * std::cos(angle), 160 + 80 * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_QueenFrameCrownCarried)->Unit(benchmark::kMicrosecond);

}  // namespace

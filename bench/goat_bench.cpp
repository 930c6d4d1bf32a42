// The G scene's frame, headless (no renderer): the fixed 0.1 s step of the tail and the bell and
// the sprite sync, swinging freely and with a finger flicking the bell round. Goal: <= 0.1 ms a
// frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Goat.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

// Nudged every two seconds so that the bell and the tail never fall asleep.
void BM_GoatFrameSwinging(benchmark::State& state) {
    SceneOnStage stage(Goat::scene);
    long frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) {
            Goat* goat = SceneOnStage::layer<Goat>();
            goat->getLowerBellBody()->SetLinearVelocity({frame % 240 == 1 ? 3.0f : -3.0f, 1.0f});
            goat->getTailBody()->SetAngularVelocity(2.0f);
        }
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_GoatFrameSwinging)->Unit(benchmark::kMicrosecond);

// The bell held by the mouse joint and swung round in a small circle.
void BM_GoatFrameBellHeld(benchmark::State& state) {
    SceneOnStage stage(Goat::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const Vec2 bell = SceneOnStage::layer<Goat>()->getLowerBellSprite()->getPosition();
    touches.queueTouch(TouchPhase::Began, 0, bell);
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        touches.queueTouch(TouchPhase::Moved, 0, {bell.x + 30 * std::cos(angle), bell.y + 20 * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_GoatFrameBellHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

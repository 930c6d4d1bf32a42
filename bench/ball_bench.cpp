// The B scene's frame, headless (no renderer): the world's step, the sprite sync and the contact
// scan, with the ball flying about the fence and with a finger dragging it along. Goal: <= 0.1 ms
// a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Ball.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

// Thrown again every two seconds, so it is always awake, bouncing and striking edges.
void BM_BallFrameInFlight(benchmark::State& state) {
    SceneOnStage stage(Ball::scene);
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        if (n % 120 == 0) {
            SceneOnStage::layer<Ball>()->getBallBody()->SetLinearVelocity({n % 240 == 0 ? 14.0f : -14.0f, 9.0f});
        }
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_BallFrameInFlight)->Unit(benchmark::kMicrosecond);

// Held by the mouse joint and drawn round in a circle.
void BM_BallFrameHeld(benchmark::State& state) {
    SceneOnStage stage(Ball::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    const b2Vec2 at = SceneOnStage::layer<Ball>()->getBallBody()->GetPosition();
    touches.queueTouch(TouchPhase::Began, 0, {at.x * Ball::kRatio, at.y * Ball::kRatio});
    Director::getInstance().tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        touches.queueTouch(TouchPhase::Moved, 0, {240 + 120 * std::cos(angle), 160 + 80 * std::sin(angle)});
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_BallFrameHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

// The H scene's frame, headless (no renderer): the world's step, the sprites on whole points, the
// facing check and the eggs' contact scan, with the hen running to and fro on tilt among three
// eggs kept rolling, and with a finger sliding her while she lays egg after egg. Goal: <= 0.1 ms
// a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AlphabetScenes/Hen.h"
#include "SceneOnStage.h"
#include "engine/scene/Director.h"

using namespace sprig;
using bench::SceneOnStage;
using bench::kFrame;

namespace {

Vec2 henAt() {
    const b2Vec2 at = SceneOnStage::layer<Hen>()->getHenBody()->GetPosition();
    return {at.x * Hen::kRatio, at.y * Hen::kRatio};
}

// Taps on the hen until three eggs lie about (a fourth each time after that).
void layThreeEggs(TouchDispatcher& touches) {
    for (int egg = 0; egg < 3; ++egg) {
        touches.queueTouch(TouchPhase::Began, 0, henAt());
        SceneOnStage::frame();
        touches.queueTouch(TouchPhase::Ended, 0, henAt());
        for (int i = 0; i < 120; ++i) SceneOnStage::frame();
    }
}

// Tilted left and right by turns every second; the eggs are tossed again every two seconds.
void BM_HenFrameTiltedAmongEggs(benchmark::State& state) {
    SceneOnStage stage(Hen::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    layThreeEggs(touches);
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++;
        Acceleration reading;
        reading.x = (n / 60) % 2 == 0 ? 0.6 : -0.6;
        touches.queueAcceleration(reading);
        if (n % 120 == 0) {
            for (int entry = 0; entry < Hen::kEggsKept; ++entry)
                if (b2Body* egg = SceneOnStage::layer<Hen>()->getEgg(entry).body)
                    egg->SetLinearVelocity({entry % 2 == 0 ? 9.0f : -9.0f, 12.0f});
        }
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_HenFrameTiltedAmongEggs)->Unit(benchmark::kMicrosecond);

// Held and slid to and fro, let go every two seconds: each release lays an egg and, from the
// fourth on, fades the oldest.
void BM_HenFrameSlidAndLaying(benchmark::State& state) {
    SceneOnStage stage(Hen::scene);
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    layThreeEggs(touches);
    long frame = 0;
    for (auto _ : state) {
        const long n = frame++ % 120;
        const Vec2 finger{240 + 80 * std::sin(static_cast<float>(n) * 0.1f), henAt().y};
        touches.queueTouch(n == 0 ? TouchPhase::Began : n == 60 ? TouchPhase::Ended : TouchPhase::Moved, 0,
                           n == 0 ? henAt() : finger);
        Director::getInstance().tick(kFrame);
    }
}
BENCHMARK(BM_HenFrameSlidAndLaying)->Unit(benchmark::kMicrosecond);

}  // namespace

// Frame cost of the engine's logic, headless (no renderer attached): Director::tick with a scene
// of 200 sprites, 100 of them running the kinds of action the letter scenes run, with 10 sprites
// also updated every frame. Goal: <= 0.2 ms a frame on a 2-core machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/RotateActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace sprig;

namespace {

constexpr int kSprites = 200;
constexpr int kActions = 100;
constexpr float kFrame = 1.0f / 60;

// A sprite with a per-frame update, as physics-driven sprites are synced every frame.
class Follower : public Sprite {
public:
    static Follower* create(SpriteFrame* frame) {
        auto* sprite = new Follower();
        sprite->initWithSpriteFrame(frame);
        sprite->autorelease();
        return sprite;
    }
    void update(float dt) override { setPositionX(getPositionX() + dt); }
};

// Sway, animation, rocking and timers, in the proportions the scenes use them.
Action* sceneAction(int i, const std::vector<SpriteFrame*>& frames, int* calls) {
    switch (i % 5) {
        case 0:
        case 1: {
            const Vec2 sway(15, static_cast<float>(i % 3));
            return RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(1.5f, sway)),
                                                          EaseSineInOut::create(MoveBy::create(1.5f, -sway))));
        }
        case 2: {
            Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);
            animation->setRestoreOriginalFrame(true);
            Animate* animate = Animate::create(animation);
            return RepeatForever::create(Sequence::create(animate, animate->reverse()));
        }
        case 3:
            return RepeatForever::create(Sequence::create(
                EaseSineInOut::create(RotateBy::create(1.0f, -10)), EaseSineInOut::create(RotateBy::create(1.0f, 10)),
                ScaleBy::create(0.5f, 1.0f, 0.6f), ScaleBy::create(0.5f, 1.0f, 1 / 0.6f)));
        default:
            return RepeatForever::create(
                Sequence::create(DelayTime::create(0.25f), CallFunc::create([calls] { ++*calls; })));
    }
}

void BM_FrameWith200SpritesAnd100Actions(benchmark::State& state) {
    Director::reset();
    const std::vector<unsigned char> pixels(64 * 16 * 4, 255);
    Texture2D* texture = Texture2D::createFromRGBA(pixels.data(), 64, 16);
    std::vector<SpriteFrame*> frames;
    for (int k = 0; k < 4; ++k) frames.push_back(SpriteFrame::create(texture, Rect(16.0f * k, 0, 16, 16)));

    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    int calls = 0;
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = i < 10 ? Follower::create(frames[0]) : Sprite::createWithSpriteFrame(frames[0]);
        sprite->setPosition(static_cast<float>(i % 20) * 24, static_cast<float>(i / 20) * 32);
        layer->addChild(sprite, i % 7);
        if (i < 10) sprite->scheduleUpdate();
        if (i % 2 == 0 && i / 2 < kActions) sprite->runAction(sceneAction(i / 2, frames, &calls));
    }
    Director& director = Director::getInstance();
    director.runWithScene(scene);
    for (int i = 0; i < 120; ++i) director.tick(kFrame);  // past the first, empty frame and into the loops

    for (auto _ : state) director.tick(kFrame);

    int running = 0;
    for (const Node* child : layer->getChildren()) running += child->getNumberOfRunningActions();
    state.counters["actions"] = running;
    benchmark::DoNotOptimize(calls);
    Director::reset();
}
BENCHMARK(BM_FrameWith200SpritesAnd100Actions)->Unit(benchmark::kMicrosecond);

}  // namespace

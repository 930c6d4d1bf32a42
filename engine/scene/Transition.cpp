/*
 * Runs a scene change as a scene of its own, which holds both scenes, ignores touches while it is
 * entered, and at the end tears down the outgoing scene and asks the director for the incoming
 * one. The fade drives a curtain's opacity from the elapsed time, and its visit draws one scene
 * beneath the curtain, changing over at half time, when the curtain is at its fullest.
 */
#include "engine/scene/Transition.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace sprig {

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!Scene::init() || !incoming) return false;
    duration_ = duration;
    incoming_ = incoming;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getTouchDispatcher().setIgnoring(true);
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getTouchDispatcher().setIgnoring(false);
}

void TransitionScene::finish() {
    // Keeps this object alive until the function returns, whatever the calls below let go of.
    RefPtr<TransitionScene> self(this);
    if (outgoing_) {
        if (outgoing_->isRunning()) outgoing_->onExit();
        outgoing_->cleanup();
        outgoing_ = nullptr;
    }
    Director& director = Director::getInstance();
    // The incoming scene replaces this one at the start of the next frame, without a second
    // swap of the (already destroyed) outgoing scene.
    director.replaceScene(incoming_.get());
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, incoming)) {
        delete transition;
        return nullptr;
    }
    transition->color_ = color;
    transition->curtain_ = LayerColor::create(Color4B{color.r, color.g, color.b, 0});
    transition->addChild(transition->curtain_, 1);
    transition->autorelease();
    return transition;
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    const float half = duration_ / 2;
    // With a duration of 1 s, 0.25 s gives progress 0.5 and 0.75 s gives 1.5, both an opacity of
    // 128. The cap at 2 keeps the opacity from going below 0 before the cast.
    const float progress = half > 0 ? std::min(elapsed_ / half, 2.0f) : 2.0f;
    // Rises to full colour over the first half, falls back over the second.
    const float opacity = progress <= 1 ? progress : 2 - progress;
    curtain_->setOpacity(static_cast<unsigned char>(opacity * 255 + 0.5f));
    // The small margin keeps rounding in the summed frame times from costing an extra frame.
    if (elapsed_ + 1e-5f >= duration_) {
        unscheduleUpdate();
        finish();
    }
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = elapsed_ < duration_ / 2 ? outgoing_.get() : incoming_.get();
    if (shown) shown->visit(renderer, parentToWorld);
    curtain_->visit(renderer, parentToWorld);
}

}  // namespace sprig

/*
 * Fades opacity in a straight line from the value read at the start to a fixed end. Fading in and
 * fading out differ only in that end, and each reverses into the other, starting from whatever
 * opacity the node then has.
 */
#include "engine/action/FadeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace sprig {

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    const float opacity = start_ + (end_ - start_) * t;
    // Eased time may pass 1: from 0 to 255, t = 1.1 gives 280.5, which would wrap round in an
    // unsigned char without the clamp.
    target_->setOpacity(static_cast<unsigned char>(std::clamp(std::lround(opacity), 0L, 255L)));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const { return create(duration_); }

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace sprig

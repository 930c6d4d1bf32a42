/*
 * Turns normalised time into a frame slot counted over all loops, and sets the sprite's frame only
 * when that slot changes. The start finds the sprite and keeps its current frame if that is to be
 * restored. update() notes when the end is reached, and stop() relies on that note to decide
 * whether to put the kept frame back.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace sprig {

namespace {
// Time sums in floats land a hair below a frame's start; count it as reached.
constexpr double kFrameStartTolerance = 1e-4;
}  // namespace

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("action: frame animation without an animation ignored");
        return nullptr;
    }
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("action: a frame animation runs on a node that is not a sprite; it shows nothing");
    originalFrame_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr;
    shownUnit_ = -1;
    reachedEnd_ = false;
}

void Animate::update(float t) {
    if (t >= 1) reachedEnd_ = true;
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const long units = static_cast<long>(frames.size()) * static_cast<long>(animation_->getLoops());
    if (units == 0) return;
    // 4 frames in 2 loops make 8 slots: t = 0.625 gives slot 5, frame 1 of the second loop. t = 1
    // would give slot 8, so the clamp below holds it at slot 7, the last frame.
    const double reached = std::floor(static_cast<double>(t) * static_cast<double>(units) + kFrameStartTolerance);
    const long unit = std::clamp(static_cast<long>(reached), 0L, units - 1);
    if (unit == shownUnit_) return;
    shownUnit_ = unit;
    sprite_->setSpriteFrame(frames[static_cast<std::size_t>(unit) % frames.size()].get());
}

void Animate::stop() {
    if (reachedEnd_ && sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    sprite_ = nullptr;
    ActionInterval::stop();
}

// The copy shares the animation object but keeps its own playing state.
Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const { return create(animation_->reversed()); }

}  // namespace sprig

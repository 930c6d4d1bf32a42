/*
 * Builds frame lists from given frames, image files or cached names, and works out how long they
 * play. The factories all go through create(), which returns an autoreleased object, so a caller
 * that keeps one must hold a reference. Those for files and names start with an empty list, its
 * delay and loops already set, and then append one entry per path or name.
 */
#include "engine/action/Animation.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace sprig {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation* Animation::createWithFiles(const std::vector<std::string>& paths, float delayPerUnit, unsigned loops) {
    Animation* animation = createWithSpriteFrames({}, delayPerUnit, loops);
    for (const std::string& path : paths) animation->addSpriteFrameWithFile(path);
    return animation;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                           unsigned loops) {
    Animation* animation = createWithSpriteFrames({}, delayPerUnit, loops);
    for (const std::string& name : names) animation->addSpriteFrameWithName(name);
    return animation;
}

// The texture cache and the frame cache log what they cannot find.
void Animation::addSpriteFrameWithFile(const std::string& path) { addSpriteFrame(SpriteFrame::createFromFile(path)); }

void Animation::addSpriteFrameWithName(const std::string& name) {
    addSpriteFrame(Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(name));
}

// A negative delay becomes 0, so the duration is never negative.
void Animation::setDelayPerUnit(float seconds) { delayPerUnit_ = std::max(0.0f, seconds); }

// Null frames count too: 6 entries at 0.1 s over 2 loops last 1.2 s. No frames, no delay or no
// loops gives 0.
float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

// Both animations share the frame objects but have their own lists, so adding a frame to one later
// leaves the other as it was.
Animation* Animation::reversed() const {
    Animation* animation = create();
    animation->frames_.assign(frames_.rbegin(), frames_.rend());
    animation->delayPerUnit_ = delayPerUnit_;
    animation->loops_ = loops_;
    animation->restoreOriginalFrame_ = restoreOriginalFrame_;
    return animation;
}

}  // namespace sprig

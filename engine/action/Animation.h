#pragma once
// The frames of a frame animation: a list of sprite frames shown one after the other, each for
// `delayPerUnit` seconds, the whole list `loops` times.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace sprig {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    // One image file per frame, through the texture cache.
    static Animation* createWithFiles(const std::vector<std::string>& paths, float delayPerUnit, unsigned loops = 1);
    // Frames of the sprite-frame cache, by name.
    static Animation* createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                           unsigned loops = 1);

    // A frame that could not be found (null) keeps its place in time and changes nothing on
    // screen, so a missing picture never shifts what follows the animation.
    void addSpriteFrame(SpriteFrame* frame) { frames_.emplace_back(frame); }
    void addSpriteFrameWithFile(const std::string& path);
    void addSpriteFrameWithName(const std::string& name);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // With it on, the sprite's frame from before the start is put back when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    float getDuration() const;
    // The same frames last first, with the same delay, loops and restore option.
    Animation* reversed() const;

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace sprig

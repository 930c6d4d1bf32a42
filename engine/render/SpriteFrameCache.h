#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/SpriteFrame.h"

namespace sprig {

// Frames by name, loaded from sheet property lists (frames, offsets, rotation, source sizes).
class SpriteFrameCache {
public:
    // Loads `plistPath` and its texture (named in its metadata, or the plist's name with .png).
    // A missing or malformed sheet adds nothing and logs the path.
    void addSpriteFramesWithFile(const std::string& plistPath);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null, logged, when absent
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();
    std::size_t size() const { return frames_.size(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace sprig

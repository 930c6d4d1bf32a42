#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace sprig {

// A region of a texture, in points: where it lies in the texture, whether the sheet stored it
// rotated, and where the trimmed region sits inside the original (untrimmed) image.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, Rect rectInPoints, bool rotated = false,
                               Vec2 offsetInPoints = Vec2::ZERO, Size originalSizeInPoints = Size::ZERO);
    // A frame of a whole image file (or of `rect` within it), through the texture cache.
    static SpriteFrame* createFromFile(const std::string& path);
    static SpriteFrame* createFromFile(const std::string& path, Rect rectInPoints);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Offset of the trimmed region's centre from the original image's centre (sheet convention).
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    // The name it is known by: a frame name of the cache, or the file path.
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace sprig

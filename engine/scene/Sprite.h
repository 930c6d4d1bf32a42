#pragma once
// A textured quad: a whole image, a rectangle of a texture or a sheet frame.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace sprig {

class Sprite : public Node {
public:
    static Sprite* create();
    // Through the texture cache. A missing image gives an empty sprite (size 0), logged once.
    static Sprite* create(const std::string& path);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, Rect rectInPoints);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the shared sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool initWithTexture(Texture2D* texture, Rect rectInPoints, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Replaces the texture only; rectangle, size, place and children stay.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Texture, rectangle, offset and content size become the frame's.
    void setSpriteFrame(SpriteFrame* frame);
    // The frame shown now (made on demand for sprites built from a texture).
    SpriteFrame* getSpriteFrame() const;
    void setTextureRect(Rect rectInPoints, bool rotated, Size untrimmedSize);

    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Bottom-left of the drawn (trimmed) region inside the content box, local space.
    Vec2 getOffsetPosition() const { return offsetPosition_; }
    // Offset position and texture-rectangle size: the rectangle the letter hit test uses.
    Rect getImageRect() const { return {offsetPosition_, rect_.size}; }

    // Mirrors the sprite's own image only, not its children or its boxes.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // A batch that caches quads recomputes a sprite's quad when this answers true.
    virtual bool isDirty() const { return true; }

    // The quad in world space, as drawn: used by drawing and by batches.
    Quad makeQuad(const AffineTransform& nodeToWorld) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* className() const override { return "Sprite"; }
    std::string describeImage() const override;

protected:
    Sprite();
    ~Sprite() override;

private:
    void applyTextureRect(Rect rectInPoints, bool rotated, Size untrimmedSize);
    void updateOffsetPosition();

    RefPtr<Texture2D> texture_;
    mutable RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offsetPosition_;
    Vec2 unflippedOffset_;  // sheet offset, kept so that flipping can mirror it
    Size untrimmedSize_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::PremultipliedAlpha;
};

}  // namespace sprig

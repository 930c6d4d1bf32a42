#pragma once
// Sprites sharing one texture, drawn in one call: every sprite below the batch (children of its
// sprites included) is drawn with the batch's texture, in the usual z and arrival order.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace sprig {

class Sprite;

class SpriteBatchNode : public Node {
public:
    // `capacity` only sizes the first allocation: more sprites than that still draw.
    // A missing image gives a batch that draws nothing (the texture cache logs it).
    static SpriteBatchNode* create(const std::string& path, std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);

    Texture2D* getTexture() const { return texture_.get(); }
    std::size_t getCapacity() const { return capacity_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // A sprite of another texture is still added, and drawn with the batch's texture (logged).
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    // Every quad is rebuilt on each visit, so a sprite whose dirty test always answers true
    // (one that physics moves) is always drawn where it is now.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* className() const override { return "SpriteBatchNode"; }

    static constexpr std::size_t kDefaultCapacity = 29;

protected:
    SpriteBatchNode() = default;

private:
    void collectQuads(Node* node, const AffineTransform& parentToWorld);
    void addSpriteQuad(const Sprite& sprite, const AffineTransform& nodeToWorld);

    RefPtr<Texture2D> texture_;
    std::size_t capacity_ = kDefaultCapacity;
    BlendMode blend_ = BlendMode::PremultipliedAlpha;
    std::vector<Quad> quads_;  // kept between frames so that drawing allocates nothing
};

}  // namespace sprig

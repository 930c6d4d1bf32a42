/*
 * Draws a whole subtree with a single draw call. Each visit empties the quad list, walks the
 * children depth first with the transforms multiplied down, and hands the finished list to the
 * renderer with the batch's texture and blend mode. The walk replaces the children's own visit
 * methods, so a node that is not a sprite adds only its transform and whatever its children
 * contribute.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace sprig {

SpriteBatchNode* SpriteBatchNode::create(const std::string& path, std::size_t capacity) {
    return createWithTexture(Director::getInstance().getTextureCache().addImage(path), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    auto* batch = new SpriteBatchNode();
    batch->init();
    batch->texture_ = texture;
    batch->capacity_ = capacity;
    batch->quads_.reserve(capacity);
    batch->autorelease();
    return batch;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(child); sprite && sprite->getTexture() != texture_.get())
        log("SpriteBatchNode: a sprite of another texture (%s) is drawn with the batch's texture",
            sprite->describeImage().c_str());
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    quads_.clear();
    for (Node* child : getChildren()) collectQuads(child, toWorld);
    if (texture_) renderer.drawQuads(texture_.get(), blend_, quads_.data(), quads_.size());
}

// The same order as Node::visit: children with z < 0, the node itself, the other children.
void SpriteBatchNode::collectQuads(Node* node, const AffineTransform& parentToWorld) {
    if (!node->isVisible()) return;
    const AffineTransform toWorld = parentToWorld * node->nodeToParentTransform();
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Stops at the first child with z of 0 or more, so it relies on the children being sorted by
    // z: with z -2, -1, 0, 3 this loop takes two, and i carries on from 2 after the node's own
    // quad.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectQuads(children[i], toWorld);
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) addSpriteQuad(*sprite, toWorld);
    for (; i < children.size(); ++i) collectQuads(children[i], toWorld);
}

void SpriteBatchNode::addSpriteQuad(const Sprite& sprite, const AffineTransform& nodeToWorld) {
    // Leaves out this quad only: collectQuads still goes on to the sprite's children.
    if (sprite.getTextureRect().size == Size::ZERO || sprite.getOpacity() == 0) return;
    quads_.push_back(sprite.makeQuad(nodeToWorld));
}

}  // namespace sprig

#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace sprig {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    if (isRunning() && ownsStencilLifeCycle() && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (isRunning() && ownsStencilLifeCycle() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilLifeCycle() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (ownsStencilLifeCycle() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (ownsStencilLifeCycle()) stencil_->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // Without a stencil nothing is marked: only an inverted clipper shows its children.
    if (!stencil_) {
        if (inverted_) Node::visit(renderer, parentToWorld);
        return;
    }
    // Out of stencil bits the stencil must not be drawn as a picture; the children then show
    // limited by the outer clippers only (the renderer logs it once).
    if (renderer.beginClipMask(alphaThreshold_)) {
        stencil_->visit(renderer, parentToWorld * nodeToParentTransform());
        renderer.beginClipContent(inverted_);
    }
    Node::visit(renderer, parentToWorld);
    renderer.endClip();
}

}  // namespace sprig

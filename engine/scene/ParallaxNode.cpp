/*
 * Keeps a ratio and offset for each parallax child and, just before drawing, repositions those
 * children if the node's summed position has changed or a child was added.
 */
#include "engine/scene/ParallaxNode.h"

#include <algorithm>

namespace sprig {

ParallaxNode* ParallaxNode::create() {
    auto* node = new ParallaxNode();
    node->init();
    node->autorelease();
    return node;
}

void ParallaxNode::addChild(Node* child, int zOrder, Vec2 ratio, Vec2 offset) {
    // Repeats the base class's checks, so that a child it would reject gets no record.
    if (!child || child->getParent() || child == this) return;
    Node::addChild(child, zOrder);
    records_.push_back({child, ratio, offset});
    placed_ = false;
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // The record goes first, since the base call may destroy the child it points to.
    records_.erase(std::remove_if(records_.begin(), records_.end(), [child](const Record& r) { return r.child == child; }),
                   records_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    records_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

Vec2 ParallaxNode::absolutePosition() const {
    Vec2 sum = getPosition();
    for (const Node* p = getParent(); p; p = p->getParent()) sum += p->getPosition();
    return sum;
}

void ParallaxNode::placeChildren(Vec2 p) {
    // Cancels the node's own movement, then adds the scaled one. At x = 100, ratio 0.5 and offset
    // 10 the child sits at -40, so it shows at 60 if no rotation or scale is involved.
    for (const Record& r : records_)
        r.child->setPosition(-p.x + p.x * r.ratio.x + r.offset.x, -p.y + p.y * r.ratio.y + r.offset.y);
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    const Vec2 absolute = absolutePosition();
    if (!placed_ || absolute != lastPosition_) {
        placeChildren(absolute);
        lastPosition_ = absolute;
        placed_ = true;
    }
    Node::visit(renderer, parentToWorld);
}

}  // namespace sprig

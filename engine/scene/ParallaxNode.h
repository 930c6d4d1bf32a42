#pragma once
// Moves its children at their own ratio of its movement: on screen a child shows at
// (absolute position × ratio + offset), where the absolute position is the node's position
// added up along its parent chain.
#include <vector>

#include "engine/scene/Node.h"

namespace sprig {

class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    // The child's place is set at the next drawing and whenever the node has moved since.
    void addChild(Node* child, int zOrder, Vec2 ratio, Vec2 offset);
    // A child added without a ratio is an ordinary child that this node never moves.
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* className() const override { return "ParallaxNode"; }

protected:
    ParallaxNode() = default;

    struct Record {
        Node* child;  // a child of this node, so kept alive by it
        Vec2 ratio;
        Vec2 offset;
    };
    // In order of addition. A subclass may change offsets; they show once the node moves again.
    std::vector<Record>& records() { return records_; }
    const std::vector<Record>& records() const { return records_; }

private:
    Vec2 absolutePosition() const;
    void placeChildren(Vec2 absolute);

    std::vector<Record> records_;
    Vec2 lastPosition_;
    bool placed_ = false;  // false until the first drawing and after a child is added
};

}  // namespace sprig

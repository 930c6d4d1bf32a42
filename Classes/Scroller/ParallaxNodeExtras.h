#pragma once
// The engine's parallax node with the one extra an endless background needs: moving a child
// along by adding to its offset, so a tile that has scrolled out of view comes round again.
#include "engine/scene/ParallaxNode.h"

class ParallaxNodeExtras : public sprig::ParallaxNode {
public:
    static ParallaxNodeExtras* node();

    // Adds `offset` to the offset of `child`'s first record; a node that is not one of this
    // node's parallax children changes nothing.
    void incrementOffset(sprig::Vec2 offset, sprig::Node* child);

    // Places the children where the next drawing would, for the node's present position. The
    // drawing places them too; this lets the scrollers read the same places in runs that draw
    // nothing (tests and headless play), so both kinds of run scroll alike.
    void placeChildrenNow();

    const char* className() const override { return "ParallaxNodeExtras"; }

protected:
    ParallaxNodeExtras() = default;
};

/*
 * Scrolls parallax children by changing their offsets; a changed offset moves the child only at
 * the next placing.
 */
#include "Scroller/ParallaxNodeExtras.h"

using namespace sprig;

ParallaxNodeExtras* ParallaxNodeExtras::node() {
    auto* node = new ParallaxNodeExtras();
    node->init();
    node->autorelease();
    return node;
}

void ParallaxNodeExtras::incrementOffset(Vec2 offset, Node* child) {
    for (Record& record : records()) {
        if (record.child != child) continue;
        record.offset = record.offset + offset;
        return;
    }
}

void ParallaxNodeExtras::placeChildrenNow() {
    // The same absolute position and formula as the drawing uses.
    Vec2 p = getPosition();
    for (const Node* parent = getParent(); parent; parent = parent->getParent()) p += parent->getPosition();
    // Subtracting p cancels the node's own position: p.x -100, ratio 0.5 and offset 20 give 70
    // here, which is -30 in all.
    for (const Record& r : records())
        r.child->setPosition(-p.x + p.x * r.ratio.x + r.offset.x, -p.y + p.y * r.ratio.y + r.offset.y);
}

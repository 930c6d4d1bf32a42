#pragma once
// An endless background: two tiles on a parallax node that moves steadily one way. A tile that
// has left the view on the trailing side jumps, by its parallax offset, to the leading side just
// behind the other tile; neighbouring tiles overlap by a sliver, so no seam shows. Each scrolling
// scene is one row of constants (BackgroundScroll) and calls scroll() from its frame callback.
#include "Scroller/ParallaxNodeExtras.h"
#include "engine/scene/Sprite.h"

// One scene's constants. The formulas take a tile's content size; the node's velocity is worked
// out from tile 1, the wrap test and the jump from the tile being tested.
struct BackgroundScroll {
    const char* firstTile;
    const char* secondTile;
    float ratio;                                         // both axes
    sprig::Vec2 (*secondTileOffset)(sprig::Size tile);  // the first tile's offset is (0, 0)
    sprig::Vec2 (*velocity)(sprig::Size tile);          // of the node, points per second
    bool (*hasLeftView)(sprig::Vec2 worldPosition, sprig::Size tile);
    sprig::Vec2 (*jump)(sprig::Size tile);              // added to the offset of a tile that left
};

namespace scrolling {
// The car and parrot scenery moves right, the sea and the sky move down.
extern const BackgroundScroll kCar;
extern const BackgroundScroll kJellyFish;
extern const BackgroundScroll kParrot;
extern const BackgroundScroll kRocket;
}  // namespace scrolling

class ScrollingBackground {
public:
    // The node with both tiles (anchored at their lower left corners, z -1) goes into `layer`
    // at z 0. Nothing scrolls until scroll() is called.
    void build(sprig::Node& layer, const BackgroundScroll& row);
    // The same with tiles made by the caller.
    void build(sprig::Node& layer, const BackgroundScroll& row, sprig::Sprite* firstTile, sprig::Sprite* secondTile);

    // One frame of `dt` seconds.
    void scroll(float dt);

    ParallaxNodeExtras* getNode() const { return node_; }
    sprig::Sprite* getTile(int index) const { return tiles_[index]; }

private:
    const BackgroundScroll* row_ = nullptr;
    ParallaxNodeExtras* node_ = nullptr;       // a child of the layer
    sprig::Sprite* tiles_[2] = {nullptr, nullptr};  // children of the node
};

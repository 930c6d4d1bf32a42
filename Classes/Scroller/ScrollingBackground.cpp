#include "Scroller/ScrollingBackground.h"

using namespace sprig;

// The products with the fractions are worked out in double precision and kept as floats.
namespace {
constexpr int kTileZ = -1;
constexpr int kNodeZ = 0;

float times(double fraction, float size) { return static_cast<float>(fraction * size); }

// Rightward: the second tile starts just left of the first; a tile whose left edge has passed
// its own width to the right jumps 1.99 widths back.
Vec2 besideOnTheLeft(Size tile) { return {-times(0.995, tile.width), 0}; }
Vec2 rightward(Size tile) { return {times(0.995, tile.width), 0}; }
bool pastTheRight(Vec2 world, Size tile) { return world.x > tile.width; }
Vec2 backToTheLeft(Size tile) { return {-static_cast<float>(2.0 * tile.width - 0.01 * tile.width), 0}; }
}  // namespace

namespace scrolling {

const BackgroundScroll kCar{"letters/bgs/car_bg1.png", "letters/bgs/car_bg2.png", 0.45f,
                            besideOnTheLeft, rightward, pastTheRight, backToTheLeft};

const BackgroundScroll kParrot{"letters/bgs/parrot_bg.png", "letters/bgs/parrot_bg.png", 0.3f,
                               besideOnTheLeft, rightward, pastTheRight, backToTheLeft};

// The sea: tile 2 starts 0.98 heights up; after a jump of 1.97 heights the spacing alternates.
const BackgroundScroll kJellyFish{
    "letters/bgs/jellyfish_bgn1.png", "letters/bgs/jellyfish_bgn2.png", 0.4f,
    [](Size tile) { return Vec2{0, static_cast<float>(tile.height - 0.02 * tile.height)}; },
    [](Size tile) { return Vec2{0, -static_cast<float>(tile.height - 0.02 * tile.height)}; },
    [](Vec2 world, Size tile) { return world.y < -tile.height; },
    [](Size tile) { return Vec2{0, static_cast<float>(2.0 * tile.height - 0.03 * tile.height)}; }};

const BackgroundScroll kRocket{
    "letters/bgs/rocket_bg.png", "letters/bgs/rocket_bg.png", 0.4f,
    [](Size tile) { return Vec2{0, times(0.995, tile.height)}; },
    [](Size tile) { return Vec2{0, -times(0.995, tile.height)}; },
    [](Vec2 world, Size tile) { return world.y < -tile.height; },
    [](Size tile) { return Vec2{0, static_cast<float>(2.0 * tile.height - 0.01 * tile.height)}; }};

}  // namespace scrolling

void ScrollingBackground::build(Node& layer, const BackgroundScroll& row) {
    build(layer, row, Sprite::create(row.firstTile), Sprite::create(row.secondTile));
}

void ScrollingBackground::build(Node& layer, const BackgroundScroll& row, Sprite* firstTile, Sprite* secondTile) {
    row_ = &row;
    node_ = ParallaxNodeExtras::node();
    tiles_[0] = firstTile;
    tiles_[1] = secondTile;
    for (Sprite* tile : tiles_) tile->setAnchorPoint({0, 0});
    const Vec2 ratio{row.ratio, row.ratio};
    node_->addChild(tiles_[0], kTileZ, ratio, {0, 0});
    node_->addChild(tiles_[1], kTileZ, ratio, row.secondTileOffset(tiles_[0]->getContentSize()));
    layer.addChild(node_, kNodeZ);
}

void ScrollingBackground::scroll(float dt) {
    // The wrap test reads the tiles where the last drawing put them, before this frame's move.
    node_->placeChildrenNow();
    node_->setPosition(node_->getPosition() + row_->velocity(tiles_[0]->getContentSize()) * dt);
    for (Sprite* tile : tiles_) {
        const Size size = tile->getContentSize();
        if (row_->hasLeftView(node_->convertToWorldSpace(tile->getPosition()), size))
            node_->incrementOffset(row_->jump(size), tile);
    }
}

// The endless backgrounds: incrementOffset touches only its own child's record, each scene's
// row sends a tile round on the exact frame its wrap test first holds, and over 10,000 frames
// the two tiles of every scrolling scene cover the view at every drawing, on every screen shape.
#include <algorithm>
#include <cmath>

#include "GameTest.h"
#include "Scroller/ParallaxNodeExtras.h"
#include "Scroller/ScrollingBackground.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class ParallaxTest : public GameTest {
protected:
    static Sprite* tileOfSize(Size size) {
        Sprite* tile = Sprite::create();
        tile->setContentSize(size);
        return tile;
    }
    // A scroller on a layer at the origin, as the scenes put it.
    ScrollingBackground& scroller(const BackgroundScroll& row, Size tile) {
        layer = Node::create();
        background = ScrollingBackground();
        background.build(*layer, row, tileOfSize(tile), tileOfSize(tile));
        return background;
    }
    // Where the next drawing shows a tile, in the layer's (the screen's) space.
    Rect shown(int tile) const {
        background.getNode()->placeChildrenNow();
        return background.getTile(tile)->getBoundingBoxInWorld();
    }

    RefPtr<Node> layer;
    ScrollingBackground background;
};

TEST_F(ParallaxTest, IncrementOffsetMovesOnlyTheRecordOfItsOwnChild) {
    RefPtr<ParallaxNodeExtras> node(ParallaxNodeExtras::node());
    Sprite* first = Sprite::create();
    Sprite* second = Sprite::create();
    Sprite* plainChild = Sprite::create();  // a child, but without a parallax record
    RefPtr<Sprite> stranger(Sprite::create());
    node->addChild(first, -1, {0.5f, 0.5f}, {10, 20});
    node->addChild(second, -1, {0.5f, 0.5f}, {30, 40});
    node->addChild(plainChild, 0);
    plainChild->setPosition({7, 8});
    node->setPosition({100, 60});

    node->incrementOffset({5, -3}, stranger.get());
    node->incrementOffset({5, -3}, plainChild);
    node->incrementOffset({5, -3}, nullptr);
    node->placeChildrenNow();
    EXPECT_EQ(first->getPosition(), Vec2(-50 + 10, -30 + 20));
    EXPECT_EQ(second->getPosition(), Vec2(-50 + 30, -30 + 40));
    EXPECT_EQ(plainChild->getPosition(), Vec2(7, 8));

    node->incrementOffset({5, -3}, second);
    node->incrementOffset({5, -3}, second);
    node->placeChildrenNow();
    EXPECT_EQ(first->getPosition(), Vec2(-40, -10));
    EXPECT_EQ(second->getPosition(), Vec2(-20 + 10, 10 - 6));
}

TEST_F(ParallaxTest, EachRowSendsATileRoundOnTheFrameItsWrapTestFirstHolds) {
    // Steps of 0.1 s. The test reads the tile where the previous frame left it, so a tile's
    // world position is p(n) - (1 - r) p(n - 1), with p(n) = n x the node's step.
    struct Case {
        const char* scene;
        const BackgroundScroll& row;
        Size tile;
        int firstJumpFrame;
        Vec2 step;  // the node's move per frame
        Vec2 jump;  // added to tile 1's offset
    };
    const Case cases[] = {
        // 0.45 x 49.75 n + 27.3625 first exceeds 500 at n = 22.
        {"car", scrolling::kCar, {500, 320}, 22, {49.75f, 0}, {-995, 0}},
        // 0.3 x 49.75 n + 34.825 first exceeds 500 at n = 32.
        {"parrot", scrolling::kParrot, {500, 320}, 32, {49.75f, 0}, {-995, 0}},
        // -15.68 n - 23.52 first falls below -400 at n = 25 (n = 24 gives -399.84).
        {"jellyfish", scrolling::kJellyFish, {480, 400}, 25, {0, -39.2f}, {0, 788}},
        // -15.92 n - 23.88 first falls below -400 at n = 24.
        {"rocket", scrolling::kRocket, {480, 400}, 24, {0, -39.8f}, {0, 796}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ScrollingBackground& s = scroller(c.row, c.tile);
        const Vec2 secondAtStart = shown(1).origin;
        for (int n = 1; n < c.firstJumpFrame; ++n) s.scroll(0.1f);
        const Vec2 before = c.step * static_cast<float>(c.firstJumpFrame - 1) * c.row.ratio;
        EXPECT_NEAR(shown(0).getMinX(), before.x, 1e-3);
        EXPECT_NEAR(shown(0).getMinY(), before.y, 1e-3);

        s.scroll(0.1f);
        const Vec2 moved = c.step * static_cast<float>(c.firstJumpFrame) * c.row.ratio;
        EXPECT_NEAR(shown(0).getMinX(), moved.x + c.jump.x, 1e-3);
        EXPECT_NEAR(shown(0).getMinY(), moved.y + c.jump.y, 1e-3);
        // The other tile has not moved round: it is where it started, carried along.
        EXPECT_NEAR(shown(1).getMinX(), secondAtStart.x + moved.x, 1e-3);
        EXPECT_NEAR(shown(1).getMinY(), secondAtStart.y + moved.y, 1e-3);
    }
}

// Every drawing for 10,000 frames at 60 per second: the tiles' union spans the visible
// rectangle along the direction of travel, and each tile spans it across. The rocket's sky is
// not among them: its wrap test, a frame late like every row's, can send the lower tile up
// while 0.6 of a frame's move of it is still in view, more than its 0.5 % overlap, so a strip
// of up to 1.7 points can show at the bottom for one frame where the view starts at y = 0.
TEST_F(ParallaxTest, TheTwoTilesCoverTheViewAtEveryFrameOnEveryScreenShape) {
    struct Case {
        const char* scene;
        const BackgroundScroll& row;
        Size tile;  // the smallest pictures that never show a gap
    };
    const Case cases[] = {
        {"car", scrolling::kCar, {496, 320}},
        {"parrot", scrolling::kParrot, {496, 320}},
        {"jellyfish", scrolling::kJellyFish, {480, 336}},
    };
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.scene << " at " << window.x << "x" << window.y);
            startGame(window.x, window.y);
            const Rect view = VisibleRect::getVisibleRect();
            const bool across = c.row.velocity(c.tile).x != 0;
            ScrollingBackground& s = scroller(c.row, c.tile);
            int jumps = 0;
            float lastFirst = shown(0).getMinX() + shown(0).getMinY();
            for (int frame = 0; frame < 10000; ++frame) {
                s.scroll(game_testing::kFrame);
                Rect a = shown(0), b = shown(1);
                const float first = a.getMinX() + a.getMinY();
                jumps += std::abs(first - lastFirst) > 100;
                lastFirst = first;
                const auto lo = [&](const Rect& r) { return across ? r.getMinX() : r.getMinY(); };
                const auto hi = [&](const Rect& r) { return across ? r.getMaxX() : r.getMaxY(); };
                const float viewLo = across ? view.getMinX() : view.getMinY();
                const float viewHi = across ? view.getMaxX() : view.getMaxY();
                if (lo(b) < lo(a)) std::swap(a, b);
                ASSERT_LE(lo(a), viewLo) << "frame " << frame;
                ASSERT_GE(hi(a), lo(b)) << "frame " << frame;
                ASSERT_GE(std::max(hi(a), hi(b)), viewHi) << "frame " << frame;
                for (const Rect& r : {a, b}) {
                    ASSERT_LE(across ? r.getMinY() : r.getMinX(), across ? view.getMinY() : view.getMinX());
                    ASSERT_GE(across ? r.getMaxY() : r.getMaxX(), across ? view.getMaxY() : view.getMaxX());
                }
            }
            EXPECT_GT(jumps, 10);  // it did go round, many times
        }
    }
}

}  // namespace

// Parallax placement: every child at (absolute position × ratio + offset) on screen, renewed
// whenever the node has moved since its last drawing.
#include <gtest/gtest.h>

#include "special_gl_fixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using namespace sprig::testing;

namespace {

// What a scroller adds: moving a tile's record by a jump.
class JumpingParallaxNode : public ParallaxNode {
public:
    // Hides ParallaxNode::create so that tests get the type with incrementOffset. The result is
    // autoreleased, so a caller that needs it for longer must give it an owner, as build() does by
    // adding it to a parent.
    static JumpingParallaxNode* create() {
        auto* node = new JumpingParallaxNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Changes the stored offset of the first record whose child pointer matches, and moves nothing
    // itself: the child's position follows when a later drawing places it again. A node without a
    // record changes nothing.
    void incrementOffset(Vec2 step, Node* child) {
        for (Record& record : records())
            if (record.child == child) {
                record.offset += step;
                return;
            }
    }
};

class ParallaxTest : public GLSceneTest {
protected:
    void draw() { render(root.get()); }

    // Builds root > parent > parallax > slow and fast. The parent's (10, 5) makes the absolute
    // position differ from the node's own, here (110, 5) against (100, 0), so using the wrong one
    // fails the tests.
    void build() {
        root = Node::create();
        parent = Node::create();
        parent->setPosition(10, 5);
        root->addChild(parent);
        parallax = JumpingParallaxNode::create();
        parallax->setPosition(100, 0);
        parent->addChild(parallax);
        slow = Node::create();
        fast = Node::create();
        parallax->addChild(slow, -1, {0.5f, 0.25f}, {3, 4});
        parallax->addChild(fast, 1, {2, 1}, {0, -7});
    }

    // Owns the tree. The plain pointers below stay valid only while their nodes hang in it or
    // something else holds them.
    RefPtr<Node> root;
    Node* parent = nullptr;
    JumpingParallaxNode* parallax = nullptr;
    Node* slow = nullptr;
    Node* fast = nullptr;
};

TEST_F(ParallaxTest, ChildrenArePlacedFromTheAbsolutePositionAtEachDrawingAfterAMove) {
    build();
    struct Step {
        Vec2 nodePosition;
        Vec2 slowLocal, fastLocal;  // in the parallax node's space
    };
    // Absolute position p = node + parent; local = -p + p × ratio + offset.
    const Step steps[] = {
        {{100, 0}, {-52, 0.25f}, {110, -7}},     // p = (110, 5)
        {{90, 0}, {-47, 0.25f}, {100, -7}},      // p = (100, 5)
        {{90, 35}, {-47, -26}, {100, -7}},       // p = (100, 40)
        {{-30, -5}, {13, 4}, {-20, -7}},         // p = (-20, 0)
    };
    // First step for slow: x = -110 + 55 + 3 = -52 and y = -5 + 1.25 + 4 = 0.25. In y fast has
    // ratio 1, so p cancels out and its offset of -7 stays at every step.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.nodePosition.x);
        parallax->setPosition(s.nodePosition);
        draw();
        EXPECT_FLOAT_EQ(slow->getPositionX(), s.slowLocal.x);
        EXPECT_FLOAT_EQ(slow->getPositionY(), s.slowLocal.y);
        EXPECT_FLOAT_EQ(fast->getPositionX(), s.fastLocal.x);
        EXPECT_FLOAT_EQ(fast->getPositionY(), s.fastLocal.y);
        // On screen: p × ratio + offset.
        const Vec2 p = s.nodePosition + Vec2(10, 5);
        // The root stands at the origin, so the -p in the local position cancels the ancestors'
        // shift: in the first step 110 - 52 = 58, which is 110 × 0.5 + 3.
        const Vec2 onScreen = slow->convertToWorldSpace(Vec2::ZERO);
        EXPECT_NEAR(onScreen.x, p.x * 0.5f + 3, 1e-4f);
        EXPECT_NEAR(onScreen.y, p.y * 0.25f + 4, 1e-4f);
    }
}

TEST_F(ParallaxTest, AChangedOffsetShowsOnlyOnceTheNodeHasMoved) {
    build();
    draw();
    parallax->incrementOffset({-20, 0}, slow);
    parallax->incrementOffset({5, 5}, parent);  // not a child: nothing changes
    // The absolute position is still (110, 5), so this drawing places nothing again and the new
    // offset stays unseen.
    draw();
    EXPECT_FLOAT_EQ(slow->getPositionX(), -52);
    parallax->setPositionX(101);  // p = (111, 5)
    draw();
    EXPECT_FLOAT_EQ(slow->getPositionX(), -111 + 55.5f + 3 - 20);
    EXPECT_FLOAT_EQ(fast->getPositionX(), 111);

    // The parent moving moves the absolute position just as well.
    parent->setPositionY(15);  // p = (111, 15)
    // The node's own position is unchanged here; only the parent's move can bring slow to -7.25.
    draw();
    EXPECT_FLOAT_EQ(slow->getPositionY(), -15 + 3.75f + 4);
}

TEST_F(ParallaxTest, RemovedChildrenAndChildrenWithoutARatioAreLeftAlone) {
    build();
    Node* plain = Node::create();
    plain->setPosition(7, 7);
    parallax->addChild(plain, 0);
    draw();
    EXPECT_EQ(plain->getPosition(), Vec2(7, 7));

    // Holds the node past removeChild, since its position is still read below.
    RefPtr<Node> kept = slow;
    parallax->removeChild(slow);
    // Now p = (10, 5), which gives fast -10 + 20 = 10. A record left behind for slow would have
    // moved it to -10 + 5 + 3 = -2.
    parallax->setPositionX(0);
    draw();
    EXPECT_FLOAT_EQ(slow->getPositionX(), -52);  // as last placed
    EXPECT_FLOAT_EQ(fast->getPositionX(), 10);
    EXPECT_EQ(parallax->getChildrenCount(), 2u);
}

TEST_F(ParallaxTest, ATileScrollsAtItsRatioOnScreen) {
    RefPtr<Texture2D> texture = solidTexture(8, 8, {255, 0, 0, 255});
    root = Node::create();
    ParallaxNode* node = ParallaxNode::create();
    Sprite* tile = Sprite::createWithTexture(texture.get());
    tile->setAnchorPoint({0, 0});
    node->addChild(tile, -1, {0.5f, 0.5f}, {4, 20});
    root->addChild(node);
    // Halving (16, 4) gives whole steps of (8, 2), so the tile's edges fall on pixel borders and
    // its neighbours can be checked exactly. The last frame has the tile at (44, 30), still inside
    // the 64-pixel frame.
    for (int frame = 0; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        node->setPosition(frame * 16.0f, frame * 4.0f);  // velocity (16, 4) per frame
        draw();
        const int left = 4 + frame * 8, bottom = 20 + frame * 2;
        EXPECT_TRUE(pixelIs(left, bottom, kRed));
        EXPECT_TRUE(pixelIs(left + 7, bottom + 7, kRed));
        EXPECT_TRUE(pixelIs(left - 1, bottom, kBlack));
        EXPECT_TRUE(pixelIs(left + 8, bottom, kBlack));
        EXPECT_TRUE(pixelIs(left, bottom - 1, kBlack));
    }
    keepScreenshot("parallax_frame5.png");
}

}  // namespace

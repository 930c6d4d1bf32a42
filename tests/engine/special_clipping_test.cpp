// Stencil clipping read back from a real GLES 2 surface: normal and inverted clippers, the
// alpha threshold, the nested bitten-ice-cream assembly, and a stencil of hundreds of sprites.
#include <gtest/gtest.h>

#include "base_log_capture.h"
#include "special_gl_fixture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using namespace sprig::testing;

namespace {

class ClippingTest : public GLSceneTest {
protected:
    // A blue backdrop and a clipper whose content is a full-frame red layer.
    ClippingNode* sceneWithClipper(Node* stencil) {
        root = Node::create();
        root->addChild(LayerColor::create({0, 0, 255, 255}, kSize, kSize), 0);
        ClippingNode* clipper = ClippingNode::create(stencil);
        clipper->addChild(LayerColor::create({255, 0, 0, 255}, kSize, kSize));
        root->addChild(clipper, 1);
        return clipper;
    }

    // 16 × 16 at (24, 24)-(40, 40): the left half nearly transparent, the right half half opaque.
    Sprite* twoToneStencil() {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) rgba.insert(rgba.end(), {255, 255, 255, static_cast<unsigned char>(x < 8 ? 5 : 128)});
        texture = pixelTexture(rgba, 16, 16);
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(32, 32);
        return sprite;
    }

    RefPtr<Node> root;
    RefPtr<Texture2D> texture;
};

TEST_F(ClippingTest, ChildrenShowOnlyInsideTheStencilOrOnlyOutsideWhenInverted) {
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        ClippingNode* clipper = sceneWithClipper(twoToneStencil());
        clipper->setInverted(inverted);
        render(root.get());
        const Rgba inside = inverted ? kBlue : kRed;
        const Rgba outside = inverted ? kRed : kBlue;
        // The default threshold counts the stencil's whole quad, its faint half too.
        EXPECT_TRUE(pixelIs(26, 32, inside));
        EXPECT_TRUE(pixelIs(38, 32, inside));
        EXPECT_TRUE(pixelIs(24, 24, inside));
        EXPECT_TRUE(pixelIs(23, 32, outside));
        EXPECT_TRUE(pixelIs(40, 40, outside));
        EXPECT_TRUE(pixelIs(2, 60, outside));
    }
}

TEST_F(ClippingTest, AlphaThresholdKeepsOnlyStencilPixelsAboveIt) {
    struct Case {
        float threshold;
        bool faintHalfCounts, halfOpaqueHalfCounts;
    };
    const Case cases[] = {{1.0f, true, true}, {0.05f, false, true}, {0.6f, false, false}, {0.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        ClippingNode* clipper = sceneWithClipper(twoToneStencil());
        clipper->setAlphaThreshold(c.threshold);
        render(root.get());
        EXPECT_TRUE(pixelIs(28, 32, c.faintHalfCounts ? kRed : kBlue));
        EXPECT_TRUE(pixelIs(36, 32, c.halfOpaqueHalfCounts ? kRed : kBlue));
        EXPECT_TRUE(pixelIs(10, 10, kBlue));
    }
}

TEST_F(ClippingTest, StencilIsNeitherDrawnNorAChildButFollowsTheClippersLifeCycle) {
    Sprite* stencil = twoToneStencil();
    ClippingNode* clipper = sceneWithClipper(stencil);
    clipper->setPosition(8, 0);  // the stencil moves with its clipper, as a child would
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_EQ(clipper->getChildrenCount(), 1u);
    root->onEnter();
    EXPECT_TRUE(stencil->isRunning());
    render(root.get());
    EXPECT_TRUE(pixelIs(33, 32, kRed));
    EXPECT_TRUE(pixelIs(30, 32, kBlue));
    root->onExit();
    EXPECT_FALSE(stencil->isRunning());

    // Without a stencil nothing is marked: a normal clipper hides all, an inverted one shows all.
    clipper->setStencil(nullptr);
    render(root.get());
    EXPECT_TRUE(pixelIs(33, 32, kBlue));
    clipper->setInverted(true);
    render(root.get());
    EXPECT_TRUE(pixelIs(33, 32, kRed));
}

// The bitten ice cream: the ice cream is the outer clipper's stencil and, at the same time, the
// inverted inner clipper's child; the inner stencil is a plain node holding bite sprites.
class IceCreamClippingTest : public ClippingTest {
protected:
    void build() {
        root = Node::create();
        root->addChild(LayerColor::create({0, 0, 255, 255}, kSize, kSize), 0);
        iceTexture = solidTexture(32, 32, {255, 255, 0, 255});
        iceCream = Sprite::createWithTexture(iceTexture.get());
        iceCream->setAnchorPoint({0, 0});
        iceCream->setPosition(0, 0);
        outer = ClippingNode::create(iceCream.get());
        outer->setContentSize(iceCream->getContentSize());
        outer->setAnchorPoint({0.5f, 0.5f});
        outer->setPosition(32, 32);  // the ice cream covers (16, 16)-(48, 48)
        ClippingNode* inner = ClippingNode::create();
        inner->setInverted(true);
        inner->setAlphaThreshold(0.05f);
        // Drawn under the ice cream; only the outer clipper keeps it off the rest of the frame.
        inner->addChild(LayerColor::create({255, 0, 0, 255}, kSize, kSize), 1);
        inner->addChild(iceCream.get(), 2);
        bites = Node::create();
        inner->setStencil(bites.get());
        outer->addChild(inner, 2);
        root->addChild(outer.get(), 2);

        // A round bite: opaque inside a radius of 4, transparent corners.
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const float dx = x + 0.5f - 4, dy = y + 0.5f - 4;
                rgba.insert(rgba.end(), {255, 255, 255, static_cast<unsigned char>(dx * dx + dy * dy < 16 ? 255 : 0)});
            }
        biteTexture = pixelTexture(rgba, 8, 8);
    }

    void bite(float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(biteTexture.get());
        sprite->setPosition(x, y);  // in the outer clipper's space
        bites->addChild(sprite, 2);
    }

    RefPtr<Texture2D> iceTexture, biteTexture;
    RefPtr<Sprite> iceCream;
    RefPtr<ClippingNode> outer;
    RefPtr<Node> bites;
};

TEST_F(IceCreamClippingTest, BitesShowWhatLiesBehindAndNothingLeavesTheIceCream) {
    build();
    root->onEnter();
    render(root.get());
    EXPECT_TRUE(pixelIs(32, 32, kYellow));
    EXPECT_TRUE(pixelIs(8, 8, kBlue));  // the red layer stays inside the ice cream's rectangle

    bite(16, 16);  // centre of the ice cream
    bite(2, 30);   // half over the ice cream's left edge
    bite(28, 4);
    render(root.get());
    keepScreenshot("icecream_bites.png");
    EXPECT_TRUE(pixelIs(32, 32, kBlue));   // bite centre
    EXPECT_TRUE(pixelIs(18, 46, kBlue));   // second bite, inside the ice cream
    EXPECT_TRUE(pixelIs(44, 20, kBlue));   // third bite
    EXPECT_TRUE(pixelIs(36, 36, kYellow)); // a bite's transparent corner bites nothing
    EXPECT_TRUE(pixelIs(24, 40, kYellow));
    EXPECT_TRUE(pixelIs(12, 46, kBlue));   // outside the ice cream, beside the second bite
    EXPECT_TRUE(iceCream->isRunning());

    // Removing the assembly takes the ice cream and every bite with it.
    outer->removeFromParent();
    EXPECT_FALSE(iceCream->isRunning());
    render(root.get());
    EXPECT_TRUE(pixelIs(20, 20, kBlue));
}

TEST_F(IceCreamClippingTest, HundredsOfBitesStillMarkTheStencilInOneDrawCall) {
    build();
    for (int i = 0; i < 300; ++i) bite(static_cast<float>(i % 8) + 2, static_cast<float>(i % 5));
    render(root.get());
    // Backdrop, outer mask, inner mask (all bites), red layer and ice cream content.
    EXPECT_EQ(renderer.drawCallsLastFrame(), 5);
    EXPECT_TRUE(pixelIs(18, 18, kBlue));
    EXPECT_TRUE(pixelIs(40, 40, kYellow));
}

TEST_F(ClippingTest, NestingDeeperThanTheStencilBitsLogsOnceAndStillDraws) {
    LogCapture logs;
    root = Node::create();
    Node* parent = root.get();
    ClippingNode* innermost = nullptr;
    for (int level = 0; level < 10; ++level) {
        innermost = ClippingNode::create(LayerColor::create({255, 255, 255, 255}, kSize, kSize));
        parent->addChild(innermost);
        parent = innermost;
    }
    innermost->addChild(LayerColor::create({0, 255, 0, 255}, kSize, kSize));
    render(root.get());
    EXPECT_TRUE(pixelIs(5, 5, kGreen));
    EXPECT_EQ(logs.count("no stencil bit left"), 1);
    EXPECT_EQ(renderer.clipDepth(), 0);
}

}  // namespace

// What a frame costs on a real GLES 2 surface: a frame equal to the one on screen is not drawn
// (and any change at all draws it), opaque pictures are drawn without blending and look the same,
// and pixels drawn are counted per screen pixel.
#include <gtest/gtest.h>

#include <functional>

#include "special_gl_fixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using namespace sprig::testing;

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

class FrameCostTest : public GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        renderer.setSkipsUnchangedFrames(true);
        root = Node::create();
        sprite = Sprite::createWithTexture(solidTexture(8, 8, {255, 255, 255, 255}).get());
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(8, 8);
        root->addChild(sprite);
    }
    bool drawn() const { return renderer.lastFrameStats().drawn; }

    RefPtr<Node> root;
    Sprite* sprite = nullptr;
};

TEST_F(FrameCostTest, AFrameEqualToTheOneOnScreenIsNotDrawnAndTheScreenKeepsIt) {
    render(root.get());
    EXPECT_TRUE(drawn());
    render(root.get());
    EXPECT_FALSE(drawn());
    EXPECT_TRUE(pixelIs(10, 10, kWhite));
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1) << "an undrawn frame still tells what it holds";
}

TEST_F(FrameCostTest, WithoutSkippingEveryFrameIsDrawn) {
    renderer.setSkipsUnchangedFrames(false);
    render(root.get());
    render(root.get());
    EXPECT_TRUE(drawn());
}

TEST_F(FrameCostTest, AnyChangeDrawsTheFrameAgain) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Rgba at10;
    };
    const Case cases[] = {
        {"moved", [this] { sprite->setPosition(20, 20); }, kBlack},
        {"dimmed", [this] { sprite->setOpacity(128); }, {128, 128, 128, 255}},
        {"tinted", [this] { sprite->setColor({0, 255, 0}); }, kGreen},
        // The old picture's GL name is free again, and the new one may well get it.
        {"a new picture",
         [this] { sprite->setTexture(solidTexture(8, 8, {0, 0, 255, 255}).get()); }, kBlue},
        {"refiltered",
         [this] {
             sprite->getTexture()->setTexParameters({true, false});
             renderer.forgetScreen();  // same pixels here; what counts is that it was drawn
         },
         kWhite},
        {"the screen forgotten", [this] { renderer.forgetScreen(); }, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        render(root.get());
        render(root.get());
        ASSERT_FALSE(drawn());
        c.change();
        render(root.get());
        EXPECT_TRUE(drawn());
        EXPECT_TRUE(pixelIs(10, 10, c.at10));
    }
}

TEST_F(FrameCostTest, OpaquePicturesSkipBlendingAndLookTheSameAsBlended) {
    // Under the sprite: a half-transparent picture, over a grey layer.
    RefPtr<Node> scene = Node::create();
    scene->addChild(LayerColor::create({90, 90, 90, 255}));
    Sprite* glass = Sprite::createWithTexture(solidTexture(32, 32, {0, 0, 255, 128}).get());
    glass->setAnchorPoint({0, 0});
    scene->addChild(glass);
    scene->addChild(root.get());
    render(scene.get());
    const std::vector<std::uint8_t> unblended = pixels;
    // The layer and the white square: opaque; the glass: blended.
    EXPECT_NEAR(renderer.lastFrameStats().overdraw, 1 + 0.25 + 64.0 / (kSize * kSize), 1e-6);
    EXPECT_NEAR(renderer.lastFrameStats().blendedOverdraw, 0.25, 1e-6);

    renderer.setOpaqueQuadsUnblended(false);
    render(scene.get());
    EXPECT_NEAR(renderer.lastFrameStats().blendedOverdraw, renderer.lastFrameStats().overdraw, 1e-6);
    EXPECT_EQ(pixels, unblended);

    renderer.setOpaqueQuadsUnblended(true);
    sprite->setOpacity(254);
    render(scene.get());
    EXPECT_NEAR(renderer.lastFrameStats().blendedOverdraw, 0.25 + 64.0 / (kSize * kSize), 1e-6)
        << "below full opacity a picture is blended";
}

TEST_F(FrameCostTest, OnlyPixelsOnScreenCount) {
    sprite->setPosition(kSize - 4, 8);  // half of it off the right edge
    render(root.get());
    EXPECT_NEAR(renderer.lastFrameStats().overdraw, 32.0 / (kSize * kSize), 1e-6);
}

}  // namespace

TEST_F(FrameCostTest, ARedrawOnlyOfChangesCoversWhereAPictureWasAndIs) {
    renderer.setRedrawsOnlyChanges(true);
    render(root.get());
    EXPECT_TRUE(renderer.lastFrameDamage().whole) << "nothing known on screen yet";
    sprite->setPosition(14, 8);  // from 8..16 to 14..22 across, 8..16 up
    render(root.get());
    const FrameDamage& damage = renderer.lastFrameDamage();
    ASSERT_FALSE(damage.whole);
    ASSERT_FALSE(damage.rects.empty());
    PixelRect covered = damage.rects[0];
    long long area = 0;
    for (const PixelRect& r : damage.rects) {
        area += r.area();
        covered = {std::min(covered.x, r.x), std::min(covered.y, r.y),
                   std::max(covered.x + covered.width, r.x + r.width) - std::min(covered.x, r.x),
                   std::max(covered.y + covered.height, r.y + r.height) - std::min(covered.y, r.y)};
    }
    EXPECT_LE(covered.x, 8);
    EXPECT_GE(covered.x + covered.width, 22);
    EXPECT_LE(covered.y, 8);
    EXPECT_GE(covered.y + covered.height, 16);
    EXPECT_LT(area, kSize * kSize / 2) << "a small move redraws a small part";
    EXPECT_TRUE(pixelIs(10, 10, kBlack)) << "where it was is cleared";
    EXPECT_TRUE(pixelIs(20, 10, kWhite));

    render(root.get(), {0, 0, 1, 1});
    EXPECT_TRUE(renderer.lastFrameDamage().whole) << "a new clear colour changes every pixel";
    render(root.get(), {0, 0, 1, 1});
    EXPECT_FALSE(renderer.lastFrameStats().drawn);
    EXPECT_TRUE(renderer.lastFrameDamage().rects.empty()) << "an undrawn frame shows nothing new";
}

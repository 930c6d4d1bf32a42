// What a later opaque picture hides is not drawn, and the picture is the same: a band that covers
// the whole width of a picture below cuts it; a band that may let it show through does not.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "special_gl_fixture.h"
#include "engine/render/OpaqueCore.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using namespace sprig::testing;

namespace {

class HiddenPartsTest : public GLSceneTest {
protected:
    // A band `width` wide: its top four rows clear, the twelve below opaque green.
    static RefPtr<Texture2D> bandTexture(int width) {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < width; ++x)
                rgba.insert(rgba.end(), {0, 255, 0, static_cast<unsigned char>(y < 4 ? 0 : 255)});
        return pixelTexture(rgba, width, 16);
    }

    // The red picture below, the band over its bottom: what is drawn, with and without cutting.
    void draw(int bandWidth, const std::function<void(Sprite&)>& adjustBand) {
        RefPtr<Node> root = Node::create();
        Sprite* below = Sprite::createWithTexture(solidTexture(kSize, kSize, {255, 0, 0, 128}).get());
        below->setAnchorPoint({0, 0});
        root->addChild(below);
        Sprite* band = Sprite::createWithTexture(bandTexture(bandWidth).get());
        band->setAnchorPoint({0.5f, 0.5f});
        band->setPosition(kSize / 2.0f, 8);
        adjustBand(*band);
        root->addChild(band);
        renderer.setCutsHiddenParts(true);
        render(root.get());
        cutOverdraw = renderer.lastFrameStats().overdraw;
        cutPixels = pixels;
        renderer.setCutsHiddenParts(false);
        render(root.get());
        wholeOverdraw = renderer.lastFrameStats().overdraw;
    }

    double cutOverdraw = 0, wholeOverdraw = 0;
    std::vector<std::uint8_t> cutPixels;
};

TEST_F(HiddenPartsTest, OnlyABandThatHidesThePictureBelowCutsIt) {
    struct Case {
        const char* what;
        int bandWidth;
        std::function<void(Sprite&)> adjust;
        bool cuts;
    };
    const Case cases[] = {
        {"a band across the whole width", kSize, [](Sprite&) {}, true},
        {"a band wider than the screen", kSize * 2, [](Sprite&) {}, true},
        {"a band narrower than the picture", kSize - 8, [](Sprite&) {}, false},
        {"a band a little transparent", kSize, [](Sprite& s) { s.setOpacity(254); }, false},
        {"a band that adds its light", kSize, [](Sprite& s) { s.setBlendMode(BlendMode::Additive); }, false},
        {"a band at a slant", kSize * 2, [](Sprite& s) { s.setRotation(10); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw(c.bandWidth, c.adjust);
        EXPECT_EQ(cutPixels, pixels) << "cutting changes nothing on screen";
        if (c.cuts) {
            // The opaque twelve rows less the half pixel filtering could mix in: 11.5 of 64 rows.
            EXPECT_NEAR(wholeOverdraw - cutOverdraw, 11.5 / kSize, 1e-6);
        } else {
            EXPECT_DOUBLE_EQ(cutOverdraw, wholeOverdraw);
        }
    }
}

TEST(OpaqueCoreTest, TheWidestOpaqueBandLessWhatFilteringMixesIn) {
    struct Case {
        const char* what;
        std::vector<int> alphas;  // 4 x 4, first row first
        Rect core;
    };
    const Case cases[] = {
        {"all clear", std::vector<int>(16, 0), Rect()},
        {"opaque rows inside", {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255},
         Rect(0, 1.5f / 4, 1, 1.0f / 4)},
        {"opaque rows to the last", {0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
         Rect(0, 1.5f / 4, 1, 2.5f / 4)},
        {"opaque columns from the first", {255, 255, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255, 255, 0, 0},
         Rect(0, 0, 1.5f / 4, 1)},
        {"one opaque pixel short of a row", {255, 255, 255, 254, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> rgba;
        for (int alpha : c.alphas) rgba.insert(rgba.end(), {0, 0, 0, static_cast<unsigned char>(alpha)});
        const Rect core = opaqueCoreOf(rgba.data(), 4, 4);
        EXPECT_FLOAT_EQ(core.origin.x, c.core.origin.x);
        EXPECT_FLOAT_EQ(core.origin.y, c.core.origin.y);
        EXPECT_FLOAT_EQ(core.size.width, c.core.size.width);
        EXPECT_FLOAT_EQ(core.size.height, c.core.size.height);
    }
}

}  // namespace

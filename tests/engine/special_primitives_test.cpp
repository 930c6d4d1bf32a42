// A layer's own drawing with lines, points, polygons and circles, between its children below
// and above zero, read back from a real GLES 2 surface.
#include <gtest/gtest.h>

#include <functional>

#include "base_log_capture.h"
#include "special_gl_fixture.h"
#include "engine/render/GL.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Layer.h"

using namespace sprig;
using namespace sprig::testing;

namespace {

constexpr Color4F kWhiteF{1, 1, 1, 1};

// The game's pattern: a layer that overrides its draw step.
class DrawingLayer : public Layer {
public:
    // Stores the callback instead of running it, because a Primitives object can only be made once
    // draw() receives the renderer and the transform.
    static DrawingLayer* create(std::function<void(Primitives&)> paint) {
        auto* layer = new DrawingLayer();
        layer->init();
        layer->paint_ = std::move(paint);
        layer->autorelease();
        return layer;
    }
    // Reached through visit(), between the children below zero and the others. The transform goes
    // to Primitives, so callbacks give their coordinates in the layer's own space.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        Primitives primitives(renderer, nodeToWorld);
        paint_(primitives);
    }

private:
    // Called at each drawing, so it must not be empty: calling an empty std::function throws.
    std::function<void(Primitives&)> paint_;
};

class PrimitivesTest : public GLSceneTest {
protected:
    // Draws one frame with a fresh layer at the origin, so callback coordinates are also pixel
    // coordinates for pixelIs.
    void paint(std::function<void(Primitives&)> paint) {
        RefPtr<DrawingLayer> layer = DrawingLayer::create(std::move(paint));
        render(layer.get());
    }
};

TEST_F(PrimitivesTest, LinesAndPointsHaveTheirColourAndWidth) {
    paint([](Primitives& p) {
        // Centred on 10.5, a line one unit wide covers y from 10 to 11, which is exactly row 10.
        // Centred on a whole number it would straddle two rows.
        p.drawLine({8, 10.5f}, {56, 10.5f}, kWhiteF, 1);
        p.drawLine({8, 40}, {56, 40}, {0, 1, 0, 1}, 4);
        p.drawPoint({20, 25}, 5, {0, 0, 1, 1});
        const Vec2 pair[2] = {{40, 25}, {50, 25}};
        p.drawPoints(pair, 2, 3, {1, 0, 0, 1});
    });
    keepScreenshot("primitives_lines.png");
    EXPECT_TRUE(pixelIs(30, 10, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelIs(30, 12, kBlack));
    EXPECT_TRUE(pixelIs(5, 10, kBlack));  // before the line's start
    // Four points wide: rows 38 to 41.
    EXPECT_TRUE(pixelIs(30, 38, kGreen));
    EXPECT_TRUE(pixelIs(30, 41, kGreen));
    EXPECT_TRUE(pixelIs(30, 43, kBlack));
    EXPECT_TRUE(pixelIs(30, 36, kBlack));
    // A 5-point square centred on its point.
    EXPECT_TRUE(pixelIs(18, 23, kBlue));
    EXPECT_TRUE(pixelIs(21, 26, kBlue));
    EXPECT_TRUE(pixelIs(23, 25, kBlack));
    EXPECT_TRUE(pixelIs(40, 25, kRed));
    EXPECT_TRUE(pixelIs(50, 25, kRed));
    // Lies between the two points of the pair, which must stay separate squares and not be joined.
    EXPECT_TRUE(pixelIs(45, 25, kBlack));
}

TEST_F(PrimitivesTest, PolygonsAndCirclesOutlinedAndFilled) {
    paint([](Primitives& p) {
        // Corners at half units run the outline through pixel centres: the bottom edge fills row 4
        // and the right edge column 24.
        const Vec2 square[4] = {{4.5f, 4.5f}, {24.5f, 4.5f}, {24.5f, 24.5f}, {4.5f, 24.5f}};
        p.drawPolygon(square, 4, kWhiteF);
        const Vec2 triangle[3] = {{36, 4}, {60, 4}, {48, 28}};
        p.drawSolidPolygon(triangle, 3, {1, 0, 0, 0.5f});
        p.drawCircle({16.5f, 46.5f}, 11, {0, 1, 0, 1});  // rim through pixel centres
        p.drawSolidCircle({48, 46}, 10, {0, 0, 1, 1});
    });
    keepScreenshot("primitives_shapes.png");
    EXPECT_TRUE(pixelIs(14, 4, {255, 255, 255, 255}));  // bottom edge of the outline
    EXPECT_TRUE(pixelIs(24, 14, {255, 255, 255, 255})); // right edge
    EXPECT_TRUE(pixelIs(14, 14, kBlack));               // an outline is hollow
    EXPECT_TRUE(pixelIs(48, 12, {128, 0, 0, 255}));     // half-transparent fill over black
    // Inside the triangle's bounding box but outside its slanted side, which at y = 24.5 has
    // already reached x = 46.25.
    EXPECT_TRUE(pixelIs(37, 24, kBlack));
    EXPECT_TRUE(pixelIs(27, 46, kGreen));               // on the circle's rim
    // Lowest point of the rim: 46.5 - 11 = 35.5, the centre of row 35.
    EXPECT_TRUE(pixelIs(16, 35, kGreen));
    EXPECT_TRUE(pixelIs(16, 46, kBlack));
    EXPECT_TRUE(pixelIs(48, 46, kBlue));
    // This pixel's centre is about 8.5 from the circle's and the next one's about 12.5. With
    // radius 10 both keep clear of the rim, where the result would depend on how the curve is
    // approximated.
    EXPECT_TRUE(pixelIs(48, 54, kBlue));
    EXPECT_TRUE(pixelIs(48, 58, kBlack));
}

TEST_F(PrimitivesTest, TheLayersOwnDrawingComesBetweenItsNegativeAndOtherChildren) {
    RefPtr<DrawingLayer> layer = DrawingLayer::create([](Primitives& p) {
        const Vec2 band[4] = {{0, 16}, {64, 16}, {64, 48}, {0, 48}};
        p.drawSolidPolygon(band, 4, {1, 0, 0, 1});
    });
    layer->addChild(LayerColor::create({0, 0, 255, 255}, 20, 64), -1);  // covered by the drawing
    LayerColor* front = LayerColor::create({0, 255, 0, 255}, 20, 64);
    front->setPosition(44, 0);
    layer->addChild(front, 0);  // covers the drawing
    render(layer.get());
    // Below the band, which starts at y = 16, the blue child shows; at (10, 30) the same child is
    // covered.
    EXPECT_TRUE(pixelIs(10, 8, kBlue));
    EXPECT_TRUE(pixelIs(10, 30, kRed));
    EXPECT_TRUE(pixelIs(30, 30, kRed));
    EXPECT_TRUE(pixelIs(50, 30, kGreen));
    // One call each for the blue layer, the band and the green layer.
    EXPECT_EQ(renderer.drawCallsLastFrame(), 3);
}

TEST_F(PrimitivesTest, GLErrorsAfterDrawingAreLoggedWithTheirPlace) {
    LogCapture logs;
    renderer.beginFrame(0, 0, kSize, kSize, {kSize, kSize});
    // Shows that beginning a frame leaves no error pending, so the one logged later can only come
    // from the bad line width.
    SPRIG_CHECK_GL_ERROR_DEBUG(renderer);
    EXPECT_EQ(logs.count("OpenGL error"), 0);
    glLineWidth(-1);  // GL_INVALID_VALUE
    SPRIG_CHECK_GL_ERROR_DEBUG(renderer);
    renderer.endFrame();
    ASSERT_EQ(logs.count("OpenGL error 0x0501 in "), 1);
    // TestBody is the method that the TEST_F macro defines, so the log must name the place of the
    // check and not a helper of the renderer.
    EXPECT_EQ(logs.count("special_primitives_test.cpp TestBody "), 1);
}

}  // namespace

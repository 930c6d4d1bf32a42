// The real GLES 2 renderer, headless: a test scene compared with a reference screenshot, the
// premultiplied-alpha edges and the orientation checked on their own, and labels after a lost context.
//
// After a deliberate change to drawing, refresh the reference with
//   LB_UPDATE_RENDER_REFERENCE=1 engine_tests --gtest_filter='RenderScreenshot*'
// and look at tests/fixtures/render/test_scene.png before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/GLContext.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

using namespace sprig;

namespace {

const char* const kFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
const std::string kReference = LB_TEST_FIXTURES "/render/test_scene.png";
constexpr int kWidth = 960, kHeight = 640;  // 480 x 320 points at 2 pixels each
constexpr float kScale = 2;                 // content scale = screen scale: one texel per pixel

const Color3B kBackground{40, 90, 160};
const Color3B kDiscColour{255, 140, 0};

// --- test images: straight RGBA8, top row first ---------------------------------------------

using Pixels = std::vector<unsigned char>;

void put(Pixels& p, int width, int x, int y, Color3B c, float alpha) {
    unsigned char* px = &p[(static_cast<std::size_t>(y) * width + x) * 4];
    px[0] = c.r;
    px[1] = c.g;
    px[2] = c.b;
    px[3] = static_cast<unsigned char>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

// A disc whose rim fades out over a few pixels: the edge where premultiplication shows.
Texture2D* discTexture(int size, Color3B colour) {
    Pixels p(static_cast<std::size_t>(size) * size * 4);
    const float centre = size / 2.0f, radius = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            put(p, size, x, y, colour, (radius - d) / 6);
        }
    return Texture2D::createFromRGBA(p.data(), size, size);
}

// A flag that shows which way is up and which is left: a yellow top band and a dark square in
// the top-left corner on green.
Texture2D* flagTexture(int width, int height) {
    Pixels p(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color3B c{60, 170, 80};
            if (y < height / 4) c = {250, 220, 40};
            if (x < width / 4 && y < height / 2) c = {30, 30, 30};
            put(p, width, x, y, c, 1);
        }
    return Texture2D::createFromRGBA(p.data(), width, height);
}

// A button: a rounded rectangle with a soft outline.
Texture2D* buttonTexture(int width, int height, Color3B colour) {
    Pixels p(static_cast<std::size_t>(width) * height * 4);
    const float r = height / 2.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float cx = std::clamp(x + 0.5f, r, width - r);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - r);
            put(p, width, x, y, d > r - 5 ? Color3B{255, 255, 255} : colour, r - d);
        }
    return Texture2D::createFromRGBA(p.data(), width, height);
}

Texture2D* solidTexture(int size, Color3B colour) {
    Pixels p(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) put(p, size, x, y, colour, 1);
    return Texture2D::createFromRGBA(p.data(), size, size);
}

Sprite* placed(Sprite* sprite, Vec2 position) {
    sprite->setPosition(position);
    return sprite;
}

// --- the scene --------------------------------------------------------------------------------

struct TestScene {
    Scene* scene;
    Label* title;
};

TestScene buildTestScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({kBackground.r, kBackground.g, kBackground.b, 255}));

    // The design origin is the bottom-left corner: a red marker sits there.
    Sprite* corner = placed(Sprite::createWithTexture(solidTexture(24, {230, 30, 30})), {0, 0});
    corner->setAnchorPoint(Vec2::ZERO);
    scene->addChild(corner);

    scene->addChild(placed(Sprite::createWithTexture(discTexture(96, kDiscColour)), {80, 240}));

    Sprite* upright = placed(Sprite::createWithTexture(flagTexture(96, 64)), {190, 240});
    scene->addChild(upright);
    Sprite* rotated = placed(Sprite::createWithTexture(flagTexture(96, 64)), {300, 240});
    rotated->setRotation(30);
    scene->addChild(rotated);
    Sprite* skewed = placed(Sprite::createWithTexture(flagTexture(96, 64)), {410, 240});
    skewed->setRotationX(20);
    skewed->setRotationY(-10);
    skewed->setScale(0.9f);
    scene->addChild(skewed);

    // Half-transparent colour over part of the disc row.
    LayerColor* veil = LayerColor::create({255, 220, 0, 110}, 110, 60);
    veil->setPosition(20, 160);
    scene->addChild(veil);

    Label* title = Label::create("Letterbloom Aa Gg", kFont, 26);
    title->setPosition(240, 140);
    scene->addChild(title);
    Label* wrapped = Label::create("The quick brown fox jumps over the lazy dog", kFont, 13, {150, 0},
                                   TextAlignment::Center);
    wrapped->setColor({255, 230, 120});
    wrapped->setPosition(130, 70);
    scene->addChild(wrapped);

    auto* button = MenuItemSprite::create(Sprite::createWithTexture(buttonTexture(160, 72, {200, 60, 140})),
                                          Sprite::createWithTexture(buttonTexture(160, 72, {120, 30, 90})));
    button->setPosition(380, 70);
    Label* caption = Label::create("Play", kFont, 20);
    caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(caption);
    scene->addChild(Menu::createWithItems({button}));
    return {scene, title};
}

// --- comparison -------------------------------------------------------------------------------

struct Difference {
    int pixels = 0;   // pixels with a channel off by more than the tolerance
    int largest = 0;  // the largest channel difference anywhere
};

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int tolerance) {
    Difference d;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance) ++d.pixels;
    }
    return d;
}

Color4B pixelAt(const std::vector<std::uint8_t>& rgba, int x, int yFromTop) {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(yFromTop) * kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class RenderScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Director::reset();
        TextRenderer::shared().clear();
        openContext();
        if (HasFatalFailure()) return;
        Director& director = Director::getInstance();
        director.setFrameSize(kWidth, kHeight);
        director.setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        director.setContentScaleFactor(kScale);
    }
    void TearDown() override {
        Director::reset();
        TextRenderer::shared().clear();
        renderer_.reset();
        context_.reset();
    }

    void openContext() {
        GLContext::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.vsync = false;
        context_ = GLContext::create(options);
        ASSERT_TRUE(context_) << "no GLES 2 context; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->initGL());
        Director::getInstance().setRenderer(renderer_.get());
    }

    // One frame of the scene, read back before the swap.
    std::vector<std::uint8_t> frame() {
        Director::getInstance().tick(1.0f / 60);
        return renderer_->readPixels(kWidth, kHeight);
    }

    std::unique_ptr<GLContext> context_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RenderScreenshotTest, TheTestSceneMatchesTheReference) {
    Director::getInstance().runWithScene(buildTestScene().scene);
    frame();  // the scene enters on the first frame
    const std::vector<std::uint8_t> shot = frame();
    const std::string actual = ::testing::TempDir() + "render_test_scene.png";
    ASSERT_TRUE(renderer_->saveScreenshot(actual, kWidth, kHeight));

    if (std::getenv("LB_UPDATE_RENDER_REFERENCE")) {
        ASSERT_TRUE(renderer_->saveScreenshot(kReference, kWidth, kHeight));
        GTEST_SKIP() << "reference written to " << kReference << "; look at it before committing";
    }
    PngImage reference;
    std::string error;
    ASSERT_TRUE(readPng(kReference, reference, error)) << error;
    ASSERT_EQ(reference.width, kWidth);
    ASSERT_EQ(reference.height, kHeight);
    // Other Mesa versions may round texture filtering and edge coverage a little differently.
    const Difference d = compare(shot, reference.pixels, 8);
    EXPECT_LE(d.pixels, kWidth * kHeight / 400) << "largest channel difference " << d.largest
                                                << "; this run's screenshot: " << actual;
}

TEST_F(RenderScreenshotTest, TheDesignOriginIsBottomLeftAndSoftEdgesBlendPremultiplied) {
    Director::getInstance().runWithScene(buildTestScene().scene);
    frame();
    const std::vector<std::uint8_t> shot = frame();

    const Color4B corner = pixelAt(shot, 4, kHeight - 5);
    EXPECT_EQ(corner.r, 230);
    EXPECT_EQ(corner.g, 30);
    const Color4B above = pixelAt(shot, 4, kHeight - 60);
    EXPECT_EQ(above.b, kBackground.b);

    // Across the disc's fading rim every channel lies between the background's and the disc's:
    // a dark fringe means alpha was applied twice, a bright one that it was not applied at all.
    const int row = kHeight - 240 * 2;  // the disc's centre row
    for (int x = 160 - 96 / 2 - 2; x <= 160; ++x) {
        const Color4B p = pixelAt(shot, x, row);
        const auto between = [](int v, int a, int b) { return v >= std::min(a, b) - 2 && v <= std::max(a, b) + 2; };
        EXPECT_TRUE(between(p.r, kBackground.r, kDiscColour.r) && between(p.g, kBackground.g, kDiscColour.g) &&
                    between(p.b, kBackground.b, kDiscColour.b))
            << "x " << x << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
}

TEST_F(RenderScreenshotTest, LabelsDrawAgainAfterTheContextIsLost) {
    Scene* scene = Scene::create();
    Label* label = Label::create("Aa", kFont, 40);
    label->setPosition(240, 160);
    scene->addChild(label);
    Director::getInstance().runWithScene(scene);
    frame();
    const auto ink = [](const std::vector<std::uint8_t>& shot) {
        int lit = 0;
        for (std::size_t i = 0; i < shot.size(); i += 4) lit += shot[i] > 200;
        return lit;
    };
    const int before = ink(frame());
    ASSERT_GT(before, 500);

    Director::getInstance().setRenderer(nullptr);
    renderer_.reset();
    context_.reset();
    openContext();
    EXPECT_EQ(ink(frame()), 0);  // the old texture name means nothing in the new context
    label->rebuild();
    EXPECT_EQ(ink(frame()), before);
}

}  // namespace

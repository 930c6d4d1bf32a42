#pragma once
// A small offscreen GLES 2 surface for drawing tests: scenes are drawn into a 64 × 64 frame
// whose design points are its pixels, then read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GLContext.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace sprig::testing {

struct Rgba {
    int r, g, b, a;
};

class GLSceneTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    // One window for the whole program: making a context is slow.
    static GLContext* context() {
        static std::unique_ptr<GLContext> shared = [] {
            GLContext::Options options;
            options.width = options.height = kSize;
            options.resizable = false;
            options.vsync = false;
            return GLContext::create(options);
        }();
        return shared.get();
    }

    void SetUp() override {
        Director::reset();
        ASSERT_NE(context(), nullptr) << "no offscreen GLES 2 context (SDL_VIDEODRIVER=offscreen?)";
        context()->makeCurrent();
        // Another suite closing its own context unloads the entry points; ours is still alive.
        if (!gl::isAvailable()) {
            ASSERT_TRUE(gl::load());
        }
        Director& director = Director::getInstance();
        director.setFrameSize(kSize, kSize);
        director.setDesignResolutionSize(kSize, kSize, ResolutionPolicy::NoBorder);
        ASSERT_TRUE(renderer.initGL());
    }
    void TearDown() override { Director::reset(); }

    // Draws `root` (not entered: callers enter what needs to run) over `clear` and reads it back.
    void render(Node* root, Color4F clear = {0, 0, 0, 1}) {
        renderer.beginFrame(0, 0, kSize, kSize, {kSize, kSize}, clear);
        root->visit(renderer, AffineTransform::IDENTITY);
        renderer.endFrame();
        pixels = renderer.readPixels(kSize, kSize);
    }

    // The pixel whose bottom-left corner is design point (x, y).
    Rgba pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(kSize - 1 - y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // True when the pixel is within `tolerance` of the colour in each channel (alpha ignored).
    ::testing::AssertionResult pixelIs(int x, int y, Rgba expected, int tolerance = 3) const {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize)
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is outside the frame";
        const Rgba p = pixel(x, y);
        if (std::abs(p.r - expected.r) <= tolerance && std::abs(p.g - expected.g) <= tolerance &&
            std::abs(p.b - expected.b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << p.r << ", " << p.g << ", "
                                             << p.b << "), expected (" << expected.r << ", " << expected.g << ", "
                                             << expected.b << ")";
    }

    // A texture of one straight colour, sampled without filtering so that edges stay sharp.
    static RefPtr<Texture2D> solidTexture(int width, int height, Color4B color) {
        std::vector<unsigned char> rgba;
        for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        return pixelTexture(rgba, width, height);
    }
    static RefPtr<Texture2D> pixelTexture(const std::vector<unsigned char>& rgba, int width, int height) {
        RefPtr<Texture2D> texture = Texture2D::createFromRGBA(rgba.data(), width, height);
        texture->setTexParameters({false, false});
        return texture;
    }

    // Keeps a screenshot for looking at when SPRIG_SHOT_DIR is set.
    void keepScreenshot(const std::string& name) const {
        if (const char* dir = std::getenv("SPRIG_SHOT_DIR")) renderer.saveScreenshot(std::string(dir) + "/" + name, kSize, kSize);
    }

    Renderer renderer;
    std::vector<std::uint8_t> pixels;
};

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

}  // namespace sprig::testing

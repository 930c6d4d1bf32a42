// Scenes drawn the plain way (every picture at the art's own density, every quad blended and drawn
// whole) and the cheap way (pictures shrunk to the screen's density, opaque ones unblended, what
// later opaque pictures hide cut off) at the window sizes
// of common phones and tablets: the pictures differ only by filtering, never by a moved, missing
// or recoloured part.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "SceneDirectory.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Texture2D.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

struct WindowSize {
    int width, height;
};

// A menu, labels, a sheet-animated scene and a clipped one.
const char* const kScenes[] = {"firstScene", "letterScene", "Duck", "IceCream"};

struct Difference {
    double meanPerChannel = 0;
    double shareFarOff = 0;  // pixels with a channel more than kFarOff away
};
constexpr int kFarOff = 48;

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    std::size_t farOff = 0;
    double total = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int delta = std::abs(a[i + c] - b[i + c]);
            total += delta;
            worst = std::max(worst, delta);
        }
        if (worst > kFarOff) ++farOff;
    }
    const double pixels = static_cast<double>(a.size() / 4);
    d.meanPerChannel = total / (pixels * 3);
    d.shareFarOff = static_cast<double>(farOff) / pixels;
    return d;
}

class ScreenDensityTest : public GameTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    // Every scene in turn from a fresh game, a third of a second in, as the screen would show it.
    std::vector<std::vector<std::uint8_t>> shots(bool cheap, std::size_t& textureBytes) {
        const WindowSize size = GetParam();
        startGame(static_cast<float>(size.width), static_cast<float>(size.height));
        auto host = game_testing::headlessWindow(size.width, size.height);
        EXPECT_TRUE(host->isOpen()) << "no offscreen GLES 2 context (SDL_VIDEODRIVER=offscreen?)";
        if (!host->isOpen()) return {};
        Director& director = Director::getInstance();
        director.setTexturesFollowScreen(cheap);
        host->getRenderer().setOpaqueQuadsUnblended(cheap);
        host->getRenderer().setCutsHiddenParts(cheap);
        std::vector<std::vector<std::uint8_t>> result;
        textureBytes = 0;
        for (const char* name : kScenes) {
            director.replaceScene(sceneForClassName(name));
            for (int i = 0; i < 20; ++i) host->frame(game_testing::kFrame);
            textureBytes += Texture2D::liveBytes();
            host->getRenderer().forgetScreen();
            director.drawScene();
            result.push_back(host->getRenderer().readPixels(size.width, size.height));
        }
        director.replaceScene(Scene::create());
        host->frame(game_testing::kFrame);
        Director::reset();  // the scenes' textures go while their GL context lives
        return result;
    }
};

TEST_P(ScreenDensityTest, CheapDrawingDiffersFromPlainOnlyByFiltering) {
    std::size_t plainBytes = 0, cheapBytes = 0;
    const auto plain = shots(false, plainBytes);
    const auto cheap = shots(true, cheapBytes);
    ASSERT_EQ(plain.size(), std::size(kScenes));
    ASSERT_EQ(cheap.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(kScenes[i]);
        ASSERT_EQ(cheap[i].size(), plain[i].size());
        const Difference d = compare(plain[i], cheap[i]);
        EXPECT_LT(d.meanPerChannel, 2.0);  // measured: at most 1.0
        EXPECT_LT(d.shareFarOff, 0.005);   // measured: at most 0.0008
    }
    EXPECT_LT(cheapBytes, plainBytes * 3 / 4) << "the screen is coarser than the art: pictures take less";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenDensityTest,
                         ::testing::Values(WindowSize{960, 640}, WindowSize{1136, 640}, WindowSize{1024, 768}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

// Every scene drawn again only where it changed, as a window that shows parts of its back buffer
// draws it, gives the same pixels as the scene drawn whole, frame after frame, while fingers drag
// things about and tilt moves them; and drawing what later opaque pictures hide changes nothing
// but the last bit of filtering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "SceneDirectory.h"
#include "engine/platform/DesktopHost.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class ChangedRegionsTest : public GameTest {
protected:
    void SetUp() override {
        startGame(kWidth, kHeight);
        host = game_testing::headlessWindow(kWidth, kHeight);
        ASSERT_TRUE(host->isOpen()) << "no offscreen GLES 2 context (SDL_VIDEODRIVER=offscreen?)";
        // An offscreen surface keeps its pixels from frame to frame, as a window showing parts does.
        host->getRenderer().setRedrawsOnlyChanges(true);
    }
    void TearDown() override {
        Director::getInstance().replaceScene(Scene::create());
        host->frame(game_testing::kFrame);
        Director::reset();  // the scenes' textures go while their GL context lives
        host.reset();
        GameTest::TearDown();
    }

    std::vector<std::uint8_t> shown() { return host->getRenderer().readPixels(kWidth, kHeight); }
    std::vector<std::uint8_t> drawnWhole() {
        host->getRenderer().forgetScreen();
        Director::getInstance().drawScene();
        return shown();
    }

    std::unique_ptr<DesktopHost> host;
};

// The first pixel (x, y from the bottom) where two pictures differ, for the message.
std::string firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            const std::size_t pixel = i / 4;
            return "first at x " + std::to_string(pixel % kWidth) + ", y " + std::to_string(kHeight - 1 - pixel / kWidth);
        }
    return "none";
}

int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return a.size() == b.size() ? largest : 255;
}

TEST_F(ChangedRegionsTest, EveryScenePartlyRedrawnLooksAsDrawnWhole) {
    int partFrames = 0, drawnFrames = 0;
    for (const std::string& name : allSceneClassNames()) {
        SCOPED_TRACE(name);
        Director::getInstance().replaceScene(sceneForClassName(name));
        for (int frame = 1; frame <= 90; ++frame) {
            // A slow drag across the middle of the screen, then a tilt to one side.
            const Vec2 finger{300.0f + frame * 4, 320.0f};
            if (frame == 10) host->injectTouch(TouchPhase::Began, 0, finger);
            if (frame > 10 && frame < 50) host->injectTouch(TouchPhase::Moved, 0, finger);
            if (frame == 50) host->injectTouch(TouchPhase::Ended, 0, finger);
            if (frame == 55) host->injectTilt(0.6, 0, -0.8);
            host->frame(game_testing::kFrame);
            const FrameStats& stats = host->getRenderer().lastFrameStats();
            drawnFrames += stats.drawn ? 1 : 0;
            partFrames += stats.drawn && !host->getRenderer().lastFrameDamage().whole ? 1 : 0;
            if (frame % 15 != 0) continue;
            const std::vector<std::uint8_t> part = shown();
            const std::vector<std::uint8_t> whole = drawnWhole();
            ASSERT_EQ(part, whole) << "frame " << frame << ": " << firstDifference(part, whole);
            host->getRenderer().setCutsHiddenParts(false);
            const std::vector<std::uint8_t> uncut = drawnWhole();
            host->getRenderer().setCutsHiddenParts(true);
            // The cut pictures' texture coordinates are worked out again at the cut: a last bit of
            // filtering may round the other way.
            EXPECT_LE(largestDifference(whole, uncut), 1) << "frame " << frame << ", hidden parts cut";
            drawnWhole();  // the screen as the next partial frames expect it
        }
        host->injectTilt(0, 0, -1);
    }
    // Measured: most drawn frames are partial; a tenth is far below what any change to the
    // damage finding could lose without notice.
    EXPECT_GT(partFrames, drawnFrames / 10) << partFrames << " of " << drawnFrames;
}

}  // namespace

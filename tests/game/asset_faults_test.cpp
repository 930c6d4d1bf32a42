// A damaged install: a copy of the built resource folder with a missing image, a truncated PNG,
// a missing sound and a garbage sprite-sheet plist. Every scene of the game still opens and plays
// for three seconds of frames and taps with real drawing (so images are decoded in full, as on a
// device); each damaged file is logged with its full path, at most once in any one scene's visit
// (an image once in the whole run).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "SceneDirectory.h"
#include "engine/platform/DesktopHost.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

namespace fs = std::filesystem;

// Each in a scene that certainly asks for it: the picker and grown-ups background, the ball's
// letter, the car's tune, the elephant's sheet.
const char* const kMissingImage = "letters/bgs/homebg2.png";
const char* const kTruncatedPng = "letters/alphabets/character_B.png";
const char* const kMissingSound = "sounds/c_bg.mp3";
const char* const kGarbageSheet = "letters/elephantscene/elephant_1_spritesheet.plist";

class AssetFaultsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "lb-damaged-resources-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        resources_ = pattern;
        fs::copy(LB_RESOURCE_DIR, resources_, fs::copy_options::recursive);
        damage();
        FileUtils::getInstance().setResourceRoot(resources_.string());

        host_ = game_testing::headlessWindow(240, 160);  // small frames: drawing cost is not what this test is about
        ASSERT_TRUE(host_->isOpen()) << "no offscreen GLES 2 context (SDL_VIDEODRIVER=offscreen?)";
        Director::getInstance().setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
    }
    void TearDown() override {
        GameTest::TearDown();  // the scene and its textures go while their GL context lives
        host_.reset();
        fs::remove_all(resources_);
    }

    void damage() {
        ASSERT_TRUE(fs::remove(resources_ / kMissingImage));
        ASSERT_TRUE(fs::remove(resources_ / kMissingSound));
        const fs::path png = resources_ / kTruncatedPng;
        const auto size = fs::file_size(png);
        ASSERT_GT(size, 200u);
        fs::resize_file(png, size / 2);  // the header reads, the pixels end early
        static const char garbage[] = "\x89PNG\r\n<plist><dict><key>frames</key><dict><key>\0\xff garbage </plist>";
        std::ofstream(resources_ / kGarbageSheet, std::ios::binary | std::ios::trunc)
            << std::string(garbage, sizeof garbage - 1);
    }

    static std::vector<std::string> damagedPaths() { return {kMissingImage, kTruncatedPng, kMissingSound, kGarbageSheet}; }

    // Opens every scene in turn, taps about and lets it play; `afterVisit` looks at its log.
    template <class AfterVisit>
    void playEveryScene(AfterVisit afterVisit) {
        const std::vector<Vec2> taps = {{240, 160}, {140, 110}, {340, 210}, {300, 90}, {180, 240}};
        const std::vector<std::string> scenes = allSceneClassNames();
        ASSERT_GE(scenes.size(), 6u + 26u);
        for (const std::string& name : scenes) {
            SCOPED_TRACE(name);
            logLines.clear();
            Scene* scene = sceneForClassName(name);
            ASSERT_NE(scene, nullptr);
            if (Director::getInstance().getRunningScene()) {
                Director::getInstance().replaceScene(scene);
                frames(1);
            } else {
                run(scene);
            }
            ASSERT_EQ(runningLayerClass(), name);
            // Taps may lead on to another scene, as a child's would; that one must hold up as well.
            for (const Vec2& at : taps) {
                tap(at);
                seconds(0.55f);
            }
            afterVisit(name);
            // The taps also step the grown-ups page's learning rows; the scenes after it must
            // still open the capitals, one of which is damaged.
            GameManager::sharedGameManager()->setLetterCase(LetterCase::Upper);
        }
    }

    fs::path resources_;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(AssetFaultsTest, EverySceneOpensAndPlaysAndEachDamagedFileIsLoggedWithItsPath) {
    std::map<std::string, std::vector<std::string>> scenesLogging;  // damaged path -> scenes that logged it
    playEveryScene([&](const std::string& name) {
        for (const std::string& path : damagedPaths()) {
            const int lines = logCount(path);
            EXPECT_LE(lines, 1) << path << " logged " << lines << " times in one visit";
            if (lines > 0) scenesLogging[path].push_back(name);
        }
    });
    for (const std::string& path : damagedPaths()) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(scenesLogging[path].empty()) << "never logged";
    }
    // The texture cache remembers an image that failed, so the whole tour reports it once; a sound
    // or a sheet is reported by each scene that asks for it.
    EXPECT_EQ(scenesLogging[kMissingImage].size(), 1u);
    EXPECT_EQ(scenesLogging[kTruncatedPng], std::vector<std::string>{"Ball"});
    EXPECT_EQ(std::count(scenesLogging[kMissingSound].begin(), scenesLogging[kMissingSound].end(), "Car"), 1);
    EXPECT_EQ(std::count(scenesLogging[kGarbageSheet].begin(), scenesLogging[kGarbageSheet].end(), "Elephant"), 1);
}

// Nothing at all where the resources should be: a broken install. Every scene still opens and
// plays; it shows and says nothing, and nothing crashes (bodies whose picture is missing still
// get a box with area).
TEST_F(AssetFaultsTest, WithNoResourcesAtAllEverySceneStillOpensAndPlays) {
    const fs::path empty = resources_ / "nothing_here";
    fs::create_directories(empty);
    FileUtils::getInstance().setResourceRoot(empty.string());
    playEveryScene([](const std::string&) {});
}

}  // namespace

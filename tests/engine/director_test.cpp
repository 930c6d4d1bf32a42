// Screen geometry under the no-border policy, the order of a scene replacement, and what a
// change of scene lets go of.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/FileUtils.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

using namespace sprig;

namespace {

// The director is a single shared instance, so it is reset on both sides of each test: before, so
// no earlier test's scene or frame size leaks in, and after, so the scenes of this test do not
// outlive it.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
};

struct GeometryCase {
    float frameW, frameH;
    float visibleW, visibleH;
    float originX, originY;
};

TEST_F(DirectorTest, NoBorderCoversTheFrameAndCutsOneAxis) {
    // No-border takes the larger of the two frame-to-design ratios. For 1920 x 1080 over 480 x 320
    // these are 4 and 3.375, so the scale is 4: 1080 / 4 = 270 design units stay visible in
    // height, and the missing 50 are split evenly, which puts the origin at y = 25. For 1024 x 768
    // the height ratio 2.4 wins, 426.667 units stay visible across, and the origin moves to x =
    // 26.667.
    const GeometryCase cases[] = {
        {960, 640, 480, 320, 0, 0},           // 3:2
        {1920, 1080, 480, 270, 0, 25},        // 16:9: top and bottom cut
        {1024, 768, 426.667f, 320, 26.667f, 0},  // 4:3: left and right cut
    };
    for (const GeometryCase& c : cases) {
        Director& d = Director::getInstance();
        d.setFrameSize(c.frameW, c.frameH);
        d.setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH));
        EXPECT_NEAR(d.getVisibleSize().width, c.visibleW, 1e-2f);
        EXPECT_NEAR(d.getVisibleSize().height, c.visibleH, 1e-2f);
        EXPECT_NEAR(d.getVisibleOrigin().x, c.originX, 1e-2f);
        EXPECT_NEAR(d.getVisibleOrigin().y, c.originY, 1e-2f);
        // The window size stays the whole design area; only the visible size and origin change
        // with the frame.
        EXPECT_EQ(d.getWinSize(), Size(480, 320));
        // The viewport covers the frame, overflowing on one axis only.
        const Rect v = d.getViewportInPixels();
        // In the 16:9 case the design area scales to 1920 x 1280, so the viewport starts 100
        // pixels outside the frame vertically and at 0 horizontally. The 0.01 leaves room for
        // float rounding.
        EXPECT_LE(v.origin.x, 0.01f);
        EXPECT_LE(v.origin.y, 0.01f);
        EXPECT_GE(v.size.width, c.frameW - 0.01f);
        EXPECT_GE(v.size.height, c.frameH - 0.01f);
        // Frame corners map to the visible rectangle's corners and back.
        const Vec2 topLeft = d.pixelToDesign({0, 0});
        // Pixels count down from the top and design units count up from the bottom, so pixel (0,
        // 0) lands on the visible area's upper edge: y = 25 + 270 = 295 in the 16:9 case.
        EXPECT_NEAR(topLeft.x, c.originX, 1e-2f);
        EXPECT_NEAR(topLeft.y, c.originY + c.visibleH, 1e-2f);
        const Vec2 back = d.designToPixel(topLeft);
        EXPECT_NEAR(back.x, 0, 1e-2f);
        EXPECT_NEAR(back.y, 0, 1e-2f);
        Director::reset();
    }
}

// Global because scene destructors write here too, possibly after the test body has finished. Each
// test that compares it therefore clears it first.
std::vector<std::string> g_events;

// A scene that logs its own life. The base method runs before the entry is written in both
// overrides, so a line means that step has been completed for the scene.
class Recorder : public Scene {
public:
    // The result is autoreleased: the caller does not own it and must hand it to something that
    // retains it, as the director does with a scene, before the pool lets it go.
    static Recorder* create(std::string name) {
        auto* r = new Recorder(std::move(name));
        r->init();
        r->autorelease();
        g_events.push_back(r->name_ + " built");
        return r;
    }
    void onEnter() override {
        Scene::onEnter();
        g_events.push_back(name_ + " enter");
    }
    void onExit() override {
        Scene::onExit();
        g_events.push_back(name_ + " exit");
    }
    ~Recorder() override { g_events.push_back(name_ + " destroyed"); }

private:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

TEST_F(DirectorTest, ReplaceSceneBuildsThenExitsDestroysAndEntersAtTheNextFrame) {
    g_events.clear();
    Director& d = Director::getInstance();
    d.runWithScene(Recorder::create("old"));
    d.tick(1.0f / 60);
    // Only asks for the change. The scene is built here, as an argument, but the swap waits for
    // the next tick, so a handler of the old scene can call this without the scene vanishing
    // beneath it.
    d.replaceScene(Recorder::create("new"));
    EXPECT_EQ(g_events.back(), "new built");  // the old scene still runs until the next frame
    d.tick(1.0f / 60);
    // The old scene is destroyed before the new one enters, so whatever its destructor gives back
    // is free by the time the new scene starts.
    const std::vector<std::string> expected{"old built", "old enter", "new built", "old exit", "old destroyed",
                                            "new enter"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(DirectorTest, StoppedLoopRunsNothingAndTheFirstStepAfterRestartIsEmpty) {
    Director& d = Director::getInstance();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    // Starts at -1 so that a step of 0 can be told from a callback that never ran.
    float seen = -1;
    int calls = 0;
    scene->scheduleNamed("probe", [&](float dt) { seen = dt; ++calls; }, 0);
    d.tick(1.0f / 60);
    EXPECT_EQ(calls, 1);
    d.stopAnimation();
    d.tick(1.0f / 60);
    EXPECT_EQ(calls, 1);
    d.startAnimation();
    d.tick(1.0f / 60);
    EXPECT_EQ(calls, 2);
    // The tick passed 1/60, yet the callback sees 0: the first step after a restart counts no
    // time, so a pause does not make the scene jump.
    EXPECT_EQ(seen, 0.0f);
}

TEST_F(DirectorTest, FadeShowsTheIncomingSceneAtItsEnd) {
    g_events.clear();
    Director& d = Director::getInstance();
    d.runWithScene(Recorder::create("splash"));
    d.replaceScene(TransitionFade::create(0.5f, Recorder::create("home"), Color3B::BLUE));
    // The fade lasts 0.5 s, or 30 frames of 1/60. After 29 ticks it must still be running; four
    // more go past the end with room for the frame that installs it and for float rounding.
    for (int i = 0; i < 29; ++i) d.tick(1.0f / 60);
    EXPECT_NE(dynamic_cast<TransitionScene*>(d.getRunningScene()), nullptr);
    for (int i = 0; i < 4; ++i) d.tick(1.0f / 60);
    EXPECT_EQ(dynamic_cast<TransitionScene*>(d.getRunningScene()), nullptr);
    // The incoming scene enters once, and only after the outgoing one is gone; the hand-over from
    // the transition adds no second entry.
    const std::vector<std::string> expected{"splash built", "splash enter", "home built", "splash exit",
                                            "splash destroyed", "home enter"};
    EXPECT_EQ(g_events, expected);
}

// Pictures and texts of the outgoing scene, and a picture only the cache held, are let go when it
// hands over to the incoming scene, not while a transition still shows it; the incoming scene's stay.
TEST_F(DirectorTest, ASceneChangeLetsGoOfPicturesFramesAndTextsOnlyTheCachesHold) {
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/lb-director-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    const std::vector<unsigned char> pixels(16 * 16 * 4, 200);
    std::string error;
    for (const char* name : {"old.png", "loose.png", "new.png", "sheet.png"})
        ASSERT_TRUE(writePng((root / name).string(), pixels.data(), 16, 16, error)) << error;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the frame cache reads it. It describes two 8 x 8 frames side by side in the 16 x 16
    // sheet.
    std::ofstream(root / "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>m1.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
<key>m2.png</key><dict><key>frame</key><string>{{8,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
</dict></dict></plist>)";
    // The resource root is shared by the whole process, so the old value is kept and put back at
    // the end.
    const std::string previousRoot = FileUtils::getInstance().getResourceRoot();
    FileUtils::getInstance().setResourceRoot(root.string());

    Director& d = Director::getInstance();
    Scene* old = Scene::create();
    old->addChild(Sprite::create("old.png"));
    d.getSpriteFrameCache().addSpriteFramesWithFile("sheet.plist");
    old->addChild(Sprite::createWithSpriteFrameName("m1.png"));
    d.getTextureCache().addImage("loose.png");
    // The shared text renderer may hold texts from earlier tests; emptying it makes the count of 1
    // below mean this label alone.
    TextRenderer::shared().clear();
    old->addChild(Label::create("Hi", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", 15));
    d.runWithScene(old);
    Scene* incoming = Scene::create();
    incoming->addChild(Sprite::create("new.png"));
    d.replaceScene(TransitionFade::create(0.5f, incoming));
    // 20 ticks are a third of a second, inside the 0.5 s fade. All four pictures, both frames and
    // the text must still be held, even loose.png, which no node uses.
    for (int i = 0; i < 20; ++i) d.tick(1.0f / 60);
    ASSERT_NE(dynamic_cast<TransitionScene*>(d.getRunningScene()), nullptr);
    EXPECT_EQ(d.getTextureCache().size(), 4u);
    EXPECT_EQ(d.getSpriteFrameCache().size(), 2u);
    EXPECT_EQ(TextRenderer::shared().textCount(), 1u);

    // 40 ticks in all, about 0.67 s, so the fade is over and the incoming scene runs by itself.
    // Only new.png has a user left.
    for (int i = 0; i < 20; ++i) d.tick(1.0f / 60);
    ASSERT_EQ(d.getRunningScene(), incoming);
    EXPECT_EQ(d.getTextureCache().size(), 1u);
    EXPECT_NE(d.getTextureCache().textureForKey("new.png"), nullptr);
    EXPECT_EQ(d.getSpriteFrameCache().size(), 0u);
    EXPECT_EQ(TextRenderer::shared().textCount(), 0u);

    Director::reset();
    TextRenderer::shared().clear();
    FileUtils::getInstance().setResourceRoot(previousRoot);
    std::filesystem::remove_all(root);
}

}  // namespace

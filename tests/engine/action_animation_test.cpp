// Frame animations: each frame for its delay, from image files or sheet frames, the original
// frame put back or kept at the end, reverses and loops without a flash of the original.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base_log_capture.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/data/FileUtils.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace sprig;

namespace {

// One tick of the loop: 0.1 s is 6 ticks, 0.05 s is 3 and 0.5 s is 30.
constexpr float kFrame = 1.0f / 60;

// Fills the picture with the value 200, four bytes per pixel. A failed ASSERT_TRUE returns from
// this helper alone, so SetUp carries on with the test already marked as failed.
void writeImage(const std::filesystem::path& path, int width, int height) {
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 200);
    std::string error;
    ASSERT_TRUE(writePng(path.string(), pixels.data(), width, height, error)) << error;
}

// A resource folder of its own: base.png, f1..f4.png (told apart by their widths) and a sheet
// "sheet.plist" with the frames m1..m3.png.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/lb-animation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        writeImage(root / "base.png", 8, 8);
        for (int i = 1; i <= 4; ++i) writeImage(root / ("f" + std::to_string(i) + ".png"), 10 + i, 10);
        writeImage(root / "sheet.png", 64, 16);
        std::ofstream(root / "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>m1.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
<key>m2.png</key><dict><key>frame</key><string>{{16,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
<key>m3.png</key><dict><key>frame</key><string>{{32,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
</dict></dict></plist>)";
        // The old root is kept for TearDown. The new one is set before the sheet is loaded,
        // because the sheet and the pictures are asked for by bare file name.
        previousRoot = FileUtils::getInstance().getResourceRoot();
        FileUtils::getInstance().setResourceRoot(root.string());

        Director::reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile("sheet.plist");
        frames(1);  // the loop's first frame after starting has no time in it
    }
    void TearDown() override {
        // The director is reset while the folder still exists, and the earlier root is back in
        // place before the folder is deleted, so the next test does not inherit a root that is
        // gone.
        Director::reset();
        FileUtils::getInstance().setResourceRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().tick(kFrame);
    }
    Sprite* addSprite(const std::string& image = "base.png") {
        Sprite* sprite = Sprite::create(image);
        scene->addChild(sprite);
        return sprite;
    }
    // The frame shown after each of the next n frames.
    std::vector<std::string> film(const Sprite* sprite, int n) {
        // Each name is taken after a tick, so the state before the first tick is never in the
        // film. That is why the first picture of a 0.1 s delay appears 5 times and not 6: tick 6
        // already shows the next one.
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            frames(1);
            shown.push_back(shown_(sprite));
        }
        return shown;
    }
    static std::string shown_(const Sprite* sprite) { return sprite->getSpriteFrame()->getName(); }

    std::filesystem::path root;
    std::string previousRoot;
    Scene* scene = nullptr;
};

// n copies of `name`, to write films compactly.
std::vector<std::string> times(int n, const std::string& name) { return std::vector<std::string>(n, name); }

// The left side is taken by value and grown, so a named vector such as loop can be added several
// times without changing.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AnimationTest, FramesFromFilesShowForTheirDelayThenRestoreOrStay) {
    struct Case {
        bool restore;
        const char* lastShown;
    };
    for (const Case c : {Case{true, "base.png"}, Case{false, "f3.png"}}) {
        SCOPED_TRACE(c.restore);
        Sprite* sprite = addSprite();
        Animation* animation = Animation::createWithFiles({"f1.png", "f2.png", "f3.png"}, 0.1f);
        animation->setRestoreOriginalFrame(c.restore);
        Animate* animate = Animate::create(animation);
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
        sprite->runAction(animate);
        // 0.1 s is 6 frames; the last picture has its full 6 before the end in frame 18.
        EXPECT_EQ(film(sprite, 18), times(5, "f1.png") + times(6, "f2.png") + times(6, "f3.png") + times(1, c.lastShown));
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
        // The content size follows the picture the sprite ends on: f3.png is 10 + 3 = 13 wide and
        // 10 high, base.png is 8 by 8.
        EXPECT_EQ(sprite->getContentSize(), c.restore ? Size(8, 8) : Size(13, 10));
        sprite->removeFromParent();
    }
}

TEST_F(AnimationTest, FramesFromTheSheetCache) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("m3.png");
    scene->addChild(sprite);
    Animation* animation = Animation::createWithFrameNames({"m1.png", "m2.png", "m1.png"}, 0.05f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // At 3 frames a picture, m1 shows in frames 1 and 2, m2 in 3 to 5, m1 again in 6 to 8, and the
    // end in frame 9 puts m3 back.
    EXPECT_EQ(film(sprite, 9), times(2, "m1.png") + times(3, "m2.png") + times(3, "m1.png") + times(1, "m3.png"));
    // m3 starts at x = 32 in the sheet, so the restored frame brought its rectangle back and not
    // just its name.
    EXPECT_EQ(sprite->getTextureRect().origin, Vec2(32, 0));
}

TEST_F(AnimationTest, AnimationThenItsReverseChangeOverWithoutAFlashOfTheOriginal) {
    Sprite* sprite = addSprite();
    Animation* animation = Animation::createWithFiles({"f1.png", "f2.png", "f3.png"}, 0.1f);
    // Both halves are set to restore, so base.png would show up in frame 18 if the end of the
    // forward half were visible. It must appear only in frame 36, when the reverse ends too.
    animation->setRestoreOriginalFrame(true);
    Animate* forward = Animate::create(animation);
    Animate* backward = forward->reverse();
    EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
    EXPECT_TRUE(backward->getAnimation()->getRestoreOriginalFrame());
    sprite->runAction(Sequence::create(forward, backward));
    // The reverse starts on f3 in the very frame the animation ends: f3 shows for 12 frames.
    EXPECT_EQ(film(sprite, 36), times(5, "f1.png") + times(6, "f2.png") + times(12, "f3.png") + times(6, "f2.png") +
                                    times(6, "f1.png") + times(1, "base.png"));
}

TEST_F(AnimationTest, RepeatedForeverItLoopsWithoutTheOriginalAndAStopKeepsTheFrame) {
    Sprite* sprite = addSprite();
    Animation* animation = Animation::createWithFiles({"f1.png", "f2.png"}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    const std::vector<std::string> loop = times(6, "f1.png") + times(6, "f2.png");
    // 5 + 6 + 3 * 12 = 47 frames, so the film ends on the last f2 frame of the fourth round. The
    // stop comes there, and although restoring is on, it must not bring base.png back.
    EXPECT_EQ(film(sprite, 47), times(5, "f1.png") + times(6, "f2.png") + loop + loop + loop);
    sprite->stopAllActions();
    EXPECT_EQ(shown_(sprite), "f2.png");
}

TEST_F(AnimationTest, LoopsRepeatTheFramesWithinOneAnimation) {
    Sprite* sprite = addSprite();
    Animation* animation = Animation::createWithFiles({"f1.png", "f2.png"}, 0.1f, 2);
    EXPECT_FLOAT_EQ(Animate::create(animation)->getDuration(), 0.4f);
    sprite->runAction(Animate::create(animation));
    // Two loops of two pictures last 0.4 s and end in frame 24. Nothing asked for a restore, so f2
    // holds from frame 18 to 25, which is 7 + 1 entries.
    EXPECT_EQ(film(sprite, 25), times(5, "f1.png") + times(6, "f2.png") + times(6, "f1.png") + times(7, "f2.png") +
                                    times(1, "f2.png"));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(AnimationTest, AOneFrameAnimationShowsItsFrameForTheDelay) {
    struct Case {
        bool restore;
        const char* afterwards;
    };
    for (const Case c : {Case{true, "base.png"}, Case{false, "f4.png"}}) {
        SCOPED_TRACE(c.restore);
        Sprite* sprite = addSprite();
        Animation* animation = Animation::create();
        animation->addSpriteFrameWithFile("f4.png");
        animation->setDelayPerUnit(0.5f);
        animation->setRestoreOriginalFrame(c.restore);
        sprite->runAction(Animate::create(animation));
        // f4 fills frames 1 to 29, and the end has taken effect in frames 30 and 31. Without a
        // restore the whole film is f4.
        EXPECT_EQ(film(sprite, 31), times(29, "f4.png") + times(2, c.afterwards));
        sprite->removeFromParent();
    }
}

TEST_F(AnimationTest, AMissingPictureKeepsItsTimeAndCrashesNothing) {
    sprig::testing::LogCapture logs;
    Sprite* sprite = addSprite();
    Animation* animation = Animation::createWithFiles({"f1.png", "gone.png", "f3.png"}, 0.1f);
    animation->addSpriteFrameWithName("no-such-frame.png");
    EXPECT_EQ(animation->getFrames().size(), 4u);
    sprite->runAction(Animate::create(animation));
    // The two missing pictures keep their slots, so the length is 4 * 0.1 s or 24 frames: f1 stays
    // through the slot of gone.png (5 + 6 = 11), f3 has 6 of its own, then 6 more for the missing
    // name and frame 24.
    EXPECT_EQ(film(sprite, 24), times(11, "f1.png") + times(6, "f3.png") + times(7, "f3.png"));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    EXPECT_GE(logs.count("gone.png"), 1);
    EXPECT_EQ(logs.count("no-such-frame.png"), 1);
}

TEST_F(AnimationTest, OnANodeThatIsNoSpriteItOnlyTakesItsTime) {
    sprig::testing::LogCapture logs;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Animate::create(Animation::createWithFiles({"f1.png"}, 0.1f)));
    // 6 frames are the full 0.1 s. The message is expected once, not once for each update.
    frames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(logs.count("not a sprite"), 1);
}

}  // namespace

// The Z scene: where the zebra, its tail, the runner and the letter stand on each screen shape;
// the gallop off to the left, the jump beyond the right edge and the return, with one sound; taps
// during it; frames of another size shown whole; the letter's guard, the tune by the music
// setting, and the scene without any pictures.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Zebra.h"
#include "GameTest.h"
#include "engine/render/PngFile.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class ZebraTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 26);
        run(Zebra::scene());
    }
    // Past the spoken name and its guard, with nothing recorded yet.
    void openQuietly() {
        open();
        seconds(2.5f);
        audio.clear();
        logLines.clear();
    }
    static Zebra* zebra() {
        return dynamic_cast<Zebra*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static bool shown(const Sprite* sprite) { return sprite->getOpacity() == 255; }
    static bool hidden(const Sprite* sprite) { return sprite->getOpacity() == 0; }
    static Vec2 standAt() { return {VisibleRect::center().x + 70, VisibleRect::center().y}; }
    void expectStanding() const {
        const Zebra* z = zebra();
        EXPECT_FALSE(z->isRunning());
        EXPECT_TRUE(shown(z->getStanding()));
        EXPECT_TRUE(shown(z->getTail()));
        EXPECT_TRUE(hidden(z->getRunner()));
        EXPECT_NEAR(z->getRunner()->getPosition().x, standAt().x, 0.01f);
        EXPECT_NEAR(z->getRunner()->getPosition().y, standAt().y, 0.01f);
    }
};

struct Screen {
    float width, height;
    const char* name;
};

class ZebraScreenTest : public ZebraTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame(GetParam().width, GetParam().height);
        openQuietly();
    }
};

TEST_P(ZebraScreenTest, StandsRightOfTheMiddleWithItsTailOnTheRumpAndTheLetterAtTheLeft) {
    const Zebra* z = zebra();
    const Vec2 at = standAt();
    EXPECT_NEAR(z->getStanding()->getPosition().x, at.x, 1e-3f);
    EXPECT_NEAR(z->getStanding()->getPosition().y, at.y, 1e-3f);
    const float bodyWidth = z->getStanding()->getContentSize().width;
    EXPECT_NEAR(z->getTail()->getPosition().x, at.x + bodyWidth / 2 - 19, 1e-3f);
    EXPECT_NEAR(z->getTail()->getPosition().y, at.y - 27, 1e-3f);
    Sprite* const letter = z->getLetter();
    EXPECT_NEAR(letter->getPosition().x, VisibleRect::left().x + letter->getContentSize().width, 1e-3f);
    EXPECT_NEAR(letter->getPosition().y, VisibleRect::left().y, 1e-3f);
    // Every part stays on the screen, and the letter does not reach the zebra.
    const Rect visible = VisibleRect::getVisibleRect();
    for (const Sprite* part : {z->getStanding(), z->getTail(), letter}) {
        const Rect box = part->getBoundingBox();
        EXPECT_GE(box.getMinX(), visible.getMinX() - 1e-3f);
        EXPECT_LE(box.getMaxX(), visible.getMaxX() + 1e-3f);
        EXPECT_GE(box.getMinY(), visible.getMinY() - 1e-3f);
        EXPECT_LE(box.getMaxY(), visible.getMaxY() + 1e-3f);
    }
    EXPECT_LT(letter->getBoundingBox().getMaxX(), z->getStanding()->getBoundingBox().getMinX());
    // Body, tail and the hidden runner all animate.
    for (const Sprite* part : {z->getStanding(), z->getTail(), z->getRunner()}) EXPECT_EQ(part->getNumberOfRunningActions(), 1);
    expectStanding();
}

// Half a screen beyond either edge, the runner is out of sight, whatever the screen's shape.
TEST_P(ZebraScreenTest, GallopsOutOfSightToTheLeftJumpsBeyondTheRightEdgeAndComesBackOnce) {
    const Zebra* z = zebra();
    const Sprite* runner = z->getRunner();
    const float width = VisibleRect::getVisibleRect().size.width;
    tap(standAt());
    EXPECT_TRUE(z->isRunning());
    EXPECT_TRUE(shown(runner));
    EXPECT_TRUE(hidden(z->getStanding()));
    EXPECT_TRUE(hidden(z->getTail()));
    EXPECT_EQ(played("z_zebra_touch"), 1);

    seconds(1.0f);
    EXPECT_LT(runner->getPosition().x, standAt().x);
    EXPECT_GT(runner->getPosition().x, VisibleRect::left().x - width / 2);
    seconds(1.05f);  // just past the turn: gone at the left, now half a screen beyond the right
    EXPECT_GE(runner->getBoundingBox().getMinX(), VisibleRect::right().x);
    EXPECT_NEAR(runner->getPosition().x, VisibleRect::right().x + width / 2, 15);
    seconds(0.95f);
    EXPECT_GT(runner->getPosition().x, standAt().x);
    EXPECT_TRUE(z->isRunning());
    seconds(1.1f);
    expectStanding();
    EXPECT_NEAR(runner->getPosition().y, standAt().y, 1e-3f);
    EXPECT_EQ(played("z_zebra_touch"), 1);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 1);  // its legs go on, out of sight
}

TEST_P(ZebraScreenTest, AtTheTurnTheRunnerIsWhollyOffTheLeftEdge) {
    const Zebra* z = zebra();
    tap(standAt());
    const float width = VisibleRect::getVisibleRect().size.width;
    // A few frames before the jump, within those frames' move of the left target.
    seconds(2.0f - 3 * game_testing::kFrame);
    EXPECT_LE(z->getRunner()->getBoundingBox().getMaxX(), VisibleRect::left().x);
    EXPECT_LT(z->getRunner()->getPosition().x, VisibleRect::left().x - width / 2 + 20);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ZebraScreenTest,
                         ::testing::Values(Screen{960, 640, "ThreeByTwo"}, Screen{1136, 640, "SixteenByNine"},
                                           Screen{1024, 768, "FourByThree"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// Whatever is tapped during the gallop, it runs its four seconds once with one sound. The place
// where the zebra stood still answers (with a log line only) while the runner is away.
struct TapDuringGallop {
    const char* name;
    float after;     // seconds after the first tap
    bool onRunner;   // on the galloping zebra away from its place, else where it stood
    int touchedLogs; // "The zebra touched" lines, the first tap's included
};

class ZebraGallopTapTest : public ZebraTest, public ::testing::WithParamInterface<TapDuringGallop> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openQuietly();
    }
};

TEST_P(ZebraGallopTapTest, TheStandingPlaceAnswersAndNothingRestarts) {
    const TapDuringGallop& c = GetParam();
    tap(standAt());
    seconds(c.after);
    tap(c.onRunner ? zebra()->getRunner()->getPosition() : standAt());
    EXPECT_EQ(logCount("The zebra touched"), c.touchedLogs);
    seconds(4.0f - c.after - 2 * game_testing::kFrame - 0.05f);
    EXPECT_TRUE(zebra()->isRunning());
    seconds(0.2f);
    expectStanding();
    EXPECT_EQ(played("z_zebra_touch"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ZebraGallopTapTest,
    ::testing::Values(TapDuringGallop{"OnTheRunnerGoingLeft", 1.0f, true, 1},
                      TapDuringGallop{"OnTheRunnerComingBack", 3.0f, true, 1},
                      TapDuringGallop{"WhereItStoodWhileItIsAway", 1.0f, false, 2},
                      TapDuringGallop{"WhereItStoodWhileItIsBeyondTheRight", 2.5f, false, 2}),
    [](const ::testing::TestParamInfo<TapDuringGallop>& info) { return std::string(info.param.name); });

TEST_F(ZebraTest, OnceBackATapGallopsAgainWithItsSound) {
    openQuietly();
    for (int gallop = 1; gallop <= 2; ++gallop) {
        tap(standAt());
        EXPECT_TRUE(zebra()->isRunning());
        seconds(4.1f);
        expectStanding();
        EXPECT_EQ(played("z_zebra_touch"), gallop);
    }
}

TEST_F(ZebraTest, ATapOutsideTheZebraAndTheLetterDoesNothing) {
    openQuietly();
    const Rect body = zebra()->getStanding()->getBoundingBox();
    for (Vec2 at : {Vec2{body.getMinX() - 3, body.getMidY()}, Vec2{body.getMidX(), body.getMaxY() + 3},
                    Vec2{body.getMaxX() + 3, body.getMinY() + 3}}) {
        ASSERT_FALSE(zebra()->getLetter()->getBoundingBox().containsPoint(at));
        tap(at);
    }
    EXPECT_FALSE(zebra()->isRunning());
    EXPECT_TRUE(effectsPlayed().empty());
}

// Frames cut with the first picture's rectangle would show a wider frame cropped.
TEST_F(ZebraTest, AFrameOfAnotherSizeIsShownWhole) {
    const std::filesystem::path root = dataDirectory() + "_frames";
    std::filesystem::create_directories(root / "letters/zebra/body");
    std::string error;
    const std::vector<std::uint8_t> pixels(140 * 70 * 4, 200);
    ASSERT_TRUE(writePng((root / "letters/zebra/body/zebra_s1.png").string(), pixels.data(), 70, 70, error)) << error;
    ASSERT_TRUE(writePng((root / "letters/zebra/body/zebra_s2.png").string(), pixels.data(), 140, 70, error)) << error;
    startGame(960, 640);
    FileUtils::getInstance().setResourceRoot(root.string());
    open();
    const Sprite* standing = zebra()->getStanding();
    EXPECT_NEAR(standing->getTextureRect().size.width, 20, 1e-3f);
    seconds(0.2f);
    EXPECT_NEAR(standing->getTextureRect().size.width, 40, 1e-3f);
    EXPECT_NEAR(standing->getTextureRect().size.height, 20, 1e-3f);
    std::filesystem::remove_all(root);
}

TEST_F(ZebraTest, TapsOnTheLetterStartNoGallop) {
    seconds(0.6f);
    const Vec2 letter = zebra()->getLetter()->getPosition();
    for (int i = 0; i < 4; ++i) {
        tap(letter);
        seconds(0.7f);
    }
    EXPECT_EQ(played("letter_z"), 2);
    EXPECT_FALSE(zebra()->isRunning());
}

TEST_F(ZebraTest, WithoutAnyPicturesTapsAndTheGallopsOwnStepsStillHoldUp) {
    startGameWithoutResources();
    openQuietly();
    for (Vec2 at : {standAt(), zebra()->getLetter()->getPosition(), VisibleRect::center(), Vec2{0, 0}}) {
        tap(at);
        seconds(0.5f);
    }
    seconds(4.0f);  // a picture-less zebra is a point, and a tap right on it still gallops
    expectStanding();
}

}  // namespace

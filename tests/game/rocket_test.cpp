// The R scene with real Box2D: tilt steers and tips the rocket only while no finger holds it, the
// finger's clamp that keeps the flame on screen, the roar's 2.8 s rest, the letter before the
// roar, the sky pictures' draws, life and room on narrow screens, and the scene without pictures.
#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Rocket.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class RocketTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 18);
        run(Rocket::scene());
    }
    static Rocket* scene() {
        return dynamic_cast<Rocket*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static b2Body* body() { return scene()->getRocketBody(); }
    static Vec2 rocketAt() {
        return {body()->GetPosition().x * Rocket::kRatio, body()->GetPosition().y * Rocket::kRatio};
    }
    int roars() const { return played("r_rocket_ontap"); }
    // Where the rocket would be drawn: its body's place, as the frame puts it.
    void moveRocketTo(Vec2 at) {
        body()->SetTransform({at.x / Rocket::kRatio, at.y / Rocket::kRatio}, 0);
        frames(1);
    }
};

TEST_F(RocketTest, TheRocketStandsAtTheBottomCentreWithItsFlameCentredUnderItAndTheSkyScrollsDown) {
    const Sprite* rocket = scene()->getRocket();
    const Sprite* flame = scene()->getFlame();
    const Size r = rocket->getContentSize(), f = flame->getContentSize();
    ASSERT_GT(r.width, 0);
    EXPECT_NEAR(rocketAt().x, 240, 1);
    EXPECT_NEAR(rocketAt().y, VisibleRect::bottom().y + r.height * 0.5f + f.height, 1);
    EXPECT_EQ(rocket->getLocalZOrder(), 3);
    EXPECT_EQ(flame->getParent(), rocket);
    // The flame's box, in the rocket's space, is centred under the rocket and reaches into its base.
    const Rect flameBox = flame->getBoundingBox();
    EXPECT_NEAR(flameBox.getMidX(), r.width / 2, 0.5f);
    EXPECT_NEAR(flameBox.getMaxY(), 0.085f * f.height, 0.5f);

    const ParallaxNodeExtras* sky = scene()->getBackground().getNode();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(endsWith(scene()->getBackground().getTile(0)->describeImage(), "letters/bgs/rocket_bg.png"));
    const float before = sky->getPositionY();
    seconds(1);
    EXPECT_LT(sky->getPositionY(), before);
}

TEST_F(RocketTest, TiltSetsTheSpeedExceptWhileAFingerHoldsTheRocketAndTheFenceKeepsItOnScreen) {
    tilt(0.3, -0.1);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, static_cast<float>(0.3 * Rocket::kTiltSpeed));
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().y, static_cast<float>(-0.1 * Rocket::kTiltSpeed));
    EXPECT_TRUE(body()->IsFixedRotation());

    press(rocketAt());
    ASSERT_TRUE(scene()->isDragging());
    tilt(-0.5, 0.5);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, static_cast<float>(0.3 * Rocket::kTiltSpeed));

    // Any lift turns the steering back on, also one that the rocket did not start.
    release({100, 300});
    EXPECT_FALSE(scene()->isDragging());
    tilt(0, 0.2);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0);

    // Flown hard into the top right corner, the touch box stays inside the visible edges.
    const Size r = scene()->getRocket()->getContentSize();
    for (int i = 0; i < 180; ++i) {
        tilt(1, 1);
        frames(1);
    }
    EXPECT_LE(rocketAt().x + r.width * 0.5f, 480 + 1);
    EXPECT_LE(rocketAt().y + r.height * 0.725f, 320 + 1);
    EXPECT_GT(rocketAt().x, 400);
    EXPECT_FLOAT_EQ(body()->GetAngle(), 0);
}

struct TipCase {
    const char* name;
    double readingX;
    float tip;  // degrees after 2 s
};

class RocketTipTest : public RocketTest, public ::testing::WithParamInterface<TipCase> {};

// The speed, cut to whole metres per second, decides: 1 or more tips right, anything less left.
TEST_P(RocketTipTest, OneReadingTipsTheRocketFor2SecondsAndItRightsItselfIn2More) {
    tilt(GetParam().readingX, 0);
    frames(1);
    seconds(2);
    EXPECT_NEAR(scene()->getRocket()->getRotation(), GetParam().tip, 0.5f);
    seconds(2.1f);
    EXPECT_NEAR(scene()->getRocket()->getRotation(), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Readings, RocketTipTest,
                         ::testing::Values(TipCase{"RightBy1MetrePerSecond", 0.114, 30},   // 1.004 m/s
                                           TipCase{"RightButSlower", 0.11, -30},           // 0.969 m/s
                                           TipCase{"Still", 0, -30},
                                           TipCase{"Left", -0.5, -30}),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

struct ClampCase {
    const char* name;
    Vec2 window;  // pixels
    Vec2 finger;
};

class RocketClampTest : public RocketTest, public ::testing::WithParamInterface<ClampCase> {};

// The clamp takes the rocket's width and its height plus 95% of the flame's: carried anywhere,
// the rocket stays inside the visible sides and top, and its flame all but reaches the bottom.
TEST_P(RocketClampTest, TheCarriedRocketKeepsItsFlameOnTheScreen) {
    startGame(GetParam().window.x, GetParam().window.y);
    open();
    const Size r = scene()->getRocket()->getContentSize(), f = scene()->getFlame()->getContentSize();
    const Rect visible = VisibleRect::getVisibleRect();
    scene()->beganTouchAtPosition(rocketAt());
    ASSERT_TRUE(scene()->isDragging());
    scene()->moveObjectAtPosition(GetParam().finger);
    const Vec2 at = rocketAt();
    const float halfHeight = (r.height + 0.95f * f.height) * 0.5f;
    EXPECT_GE(at.x, visible.getMinX() + r.width * 0.5f - 0.01f);
    EXPECT_LE(at.x, visible.getMaxX() - r.width * 0.5f + 0.01f);
    EXPECT_GE(at.y, visible.getMinY() + halfHeight - 0.01f);
    EXPECT_LE(at.y, visible.getMaxY() - halfHeight + 0.01f);
    // The flame's tip hangs 0.3 rocket heights and 0.915 flame heights below the anchor.
    const float flameTip = at.y - 0.3f * r.height - 0.915f * f.height;
    EXPECT_GE(flameTip, visible.getMinY() - 0.05f * f.height);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, RocketClampTest,
    ::testing::Values(ClampCase{"FarBelow", {960, 640}, {240, -200}}, ClampCase{"FarAbove", {960, 640}, {240, 900}},
                      ClampCase{"BeyondTheLeftOfANarrowScreen", {1024, 768}, {0, 10}},
                      ClampCase{"BeyondTheRightOfAWideScreen", {1920, 1080}, {600, 0}},
                      ClampCase{"BelowAWideScreen", {1920, 1080}, {240, 20}}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(RocketTest, OnlyAFingerThatBeganOnTheRocketCarriesIt) {
    const Vec2 start = rocketAt();
    press({80, 250});
    EXPECT_FALSE(scene()->isDragging());
    touch(TouchPhase::Moved, {300, 200});
    frames(1);
    EXPECT_NEAR(rocketAt().x, start.x, 0.5f);
    release({300, 200});

    press(start);
    touch(TouchPhase::Moved, {300, 200});
    frames(1);
    EXPECT_NEAR(rocketAt().x, 300, 0.5f);
    EXPECT_NEAR(rocketAt().y, 200, 0.5f);
}

TEST_F(RocketTest, ALiftOnTheRocketRoarsButNotAgainWithin2Point8Seconds) {
    const Vec2 onRocket = rocketAt();
    release({80, 250});
    EXPECT_EQ(roars(), 0);
    tap(onRocket);
    EXPECT_EQ(roars(), 1);
    EXPECT_TRUE(scene()->isRoaring());
    seconds(2.6f);
    tap(onRocket);
    EXPECT_EQ(roars(), 1);
    seconds(0.2f);
    EXPECT_FALSE(scene()->isRoaring());
    tap(onRocket);
    EXPECT_EQ(roars(), 2);
}

TEST_F(RocketTest, ALiftOverBothTheLetterAndTheRocketSpeaksTheLetterFirst) {
    seconds(2.5f);  // past the first letter sound's guard
    const Vec2 letter = scene()->getLetter()->getPosition();
    moveRocketTo(letter);
    ASSERT_TRUE(scene()->getRocket()->getBoundingBox().containsPoint(letter));
    audio.clear();
    tap(letter);
    const std::vector<std::string> paths = effectsPlayed();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NE(paths[0].find("letter_r"), std::string::npos);
    EXPECT_NE(paths[1].find("r_rocket_ontap"), std::string::npos);
}

class RocketMusicTest : public RocketTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RocketMusicTest, TheRoarIsHeardWithMusicOnOrOff) {
    startGame(960, 640);
    GameManager::sharedGameManager()->setBackgroundMusic(GetParam());
    open();
    tap(rocketAt());
    seconds(1);
    EXPECT_EQ(roars(), 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, RocketMusicTest,
                         ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MusicOn" : "MusicOff");
                         });

// The draws come in threes: the picture (mod 8, each of the eight alike), the place across the
// room the screen leaves, and the fall's 2 or 3 seconds.
TEST_F(RocketTest, ASkyPictureComesAtOnceAndEvery4SecondsFromTheDrawsAndLeavesTheTargetsAtTheBottom) {
    unsigned short unseeded[3] = {0, 0, 0};
    unsigned short* const replay = seed48(unseeded);  // the scene's generator state, kept aside
    unsigned short scene_state[3] = {replay[0], replay[1], replay[2]};
    seed48(unseeded);
    struct Draw {
        long picture, place, fall;
    };
    std::vector<Draw> draws;
    for (int i = 0; i < 4; ++i) {
        const long picture = lrand48(), place = lrand48(), fall = lrand48();
        draws.push_back({picture, place, fall});
    }
    seed48(scene_state);

    ASSERT_EQ(scene()->getTargets().size(), 1u);
    const RefPtr<Sprite> first = scene()->getTargets().front();
    const float width = first->getContentSize().width, height = first->getContentSize().height;
    const int room = static_cast<int>(480 - width);
    EXPECT_TRUE(endsWith(first->describeImage(), std::string(Rocket::kTargetNames[draws[0].picture % 8]) + ".png"));
    EXPECT_FLOAT_EQ(first->getPositionX(), static_cast<float>(draws[0].place % room + static_cast<int>(width * 0.5f)));
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(first->getTag(), Rocket::kTargetTag);

    const float fall = static_cast<float>(draws[0].fall % 2 + 2);
    seconds(fall - 0.1f);
    EXPECT_EQ(first->getParent(), scene());
    seconds(0.2f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NEAR(first->getPositionY(), -height * 0.5f, 0.01f);
    EXPECT_TRUE(scene()->getTargets().empty());

    seconds(3.8f - fall);  // 3.9 s in
    EXPECT_TRUE(scene()->getTargets().empty());
    seconds(0.2f);
    ASSERT_EQ(scene()->getTargets().size(), 1u);
    EXPECT_TRUE(endsWith(scene()->getTargets().front()->describeImage(),
                         std::string(Rocket::kTargetNames[draws[1].picture % 8]) + ".png"));
}

struct RoomCase {
    const char* name;
    Vec2 window;  // pixels
};

class RocketRoomTest : public RocketTest, public ::testing::WithParamInterface<RoomCase> {};

// A picture falls anywhere across the room the visible width leaves it; with none (or less than
// none) it falls at half its width from the visible left edge instead of dividing by nothing.
TEST_P(RocketRoomTest, EveryPictureStartsWithinTheRoomTheScreenLeavesIt) {
    startGame(GetParam().window.x, GetParam().window.y);
    open();
    const Size visible = Director::getInstance().getVisibleSize();
    const float originX = Director::getInstance().getVisibleOrigin().x;
    for (int i = 0; i < 6; ++i) {
        const Sprite* newest = scene()->getTargets().back().get();
        const float w = newest->getContentSize().width;
        const int room = static_cast<int>(visible.width - w);
        const float low = static_cast<float>(static_cast<int>(w * 0.5f)) + originX;
        EXPECT_GE(newest->getPositionX(), low);
        EXPECT_LT(newest->getPositionX(), low + std::max(room, 1));
        EXPECT_FLOAT_EQ(newest->getPositionY(), visible.height);
        seconds(4);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RocketRoomTest,
                         ::testing::Values(RoomCase{"Wide", {1920, 1080}}, RoomCase{"Narrow", {1024, 768}},
                                           // 52 points wide: exactly a picture's width.
                                           RoomCase{"AsWideAsAPicture", {104, 640}},
                                           RoomCase{"NarrowerThanEveryPicture", {60, 640}}),
                         [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

TEST_F(RocketTest, WithoutAnyPicturesTheSceneStillFliesTiltsAndTakesTouches) {
    startGameWithoutResources();
    open();
    tilt(0.5, 0.5);
    seconds(1);
    press(rocketAt());
    touch(TouchPhase::Moved, {100, 100});
    frames(1);
    release({100, 100});
    tap({240, 160});
    seconds(9);
    EXPECT_GT(body()->GetMass(), 0);
    EXPECT_TRUE(std::isfinite(rocketAt().x) && std::isfinite(rocketAt().y));
    EXPECT_LE(scene()->getTargets().size(), 1u);
}

}  // namespace

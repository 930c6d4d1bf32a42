// The J scene with real Box2D: tilt steers by velocity and tips the jellyfish the way it swims,
// then upright; a finger carries it within the visible area and any lift gives the tilt back;
// a lift on it squashes it at most once in 0.5 s; the seahorses and starfish sink through
// without bodies, also on screens too narrow to vary their x; the sea scrolls down; the letter's
// guard, the tune, and a scene without any pictures.
#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/JellyFish.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class JellyFishTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 10);
        run(JellyFish::scene());
    }
    static JellyFish* scene() {
        return dynamic_cast<JellyFish*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static b2Body* body() { return scene()->getJellyBody(); }
    static Vec2 jellyAt() {
        return {body()->GetPosition().x * JellyFish::kRatio, body()->GetPosition().y * JellyFish::kRatio};
    }
    int squishes() const { return played("j_jellyfish_ontap"); }
};

const Vec2 kOffJelly{100, 250};

TEST_F(JellyFishTest, TheJellyfishStartsAtTheBottomCentrePulsingAndTheLetterAtTheRight) {
    const Sprite* jelly = scene()->getJelly();
    const Size size = jelly->getContentSize();
    ASSERT_GT(size.width, 0);
    EXPECT_NEAR(jellyAt().x, 240, 0.01f);
    EXPECT_NEAR(jellyAt().y, size.height * 0.5f, 0.01f);
    EXPECT_EQ(jelly->getLocalZOrder(), 3);
    const Sprite* letter = scene()->getLetter();
    EXPECT_FLOAT_EQ(letter->getPositionX(), 480 - letter->getContentSize().width);
    EXPECT_FLOAT_EQ(letter->getPositionY(), 160);

    // One stroke: frames 1 to 10 and back, 0.1 s each.
    std::vector<std::string> shown;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const std::string image = jelly->describeImage();
        if (shown.empty() || shown.back() != image) shown.push_back(image);
    }
    ASSERT_GE(shown.size(), 19u);
    EXPECT_TRUE(endsWith(shown[0], "jf1.png") || endsWith(shown[0], "jf2.png")) << shown[0];
    const auto tenth = std::find_if(shown.begin(), shown.end(), [](const std::string& s) { return endsWith(s, "jf10.png"); });
    ASSERT_NE(tenth, shown.end());
    EXPECT_TRUE(endsWith(*(tenth + 1), "jf9.png")) << *(tenth + 1);
}

struct TipCase {
    const char* name;
    double readingX;
    float tip;  // degrees
};

class JellyFishTipTest : public JellyFishTest, public ::testing::WithParamInterface<TipCase> {};

// Swimming right at 1 m/s or more tips it 25 degrees, anything slower or leftward -15; the tip
// takes 2 s and righting itself 2 s more. The body never turns.
TEST_P(JellyFishTipTest, AReadingTipsTheJellyfishTheWayItSwimsAndItRightsItselfWithin4Seconds) {
    const TipCase c = GetParam();
    tilt(c.readingX, 0.1);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, static_cast<float>(c.readingX * JellyFish::kTiltSpeed));
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().y, static_cast<float>(0.1 * JellyFish::kTiltSpeed));
    EXPECT_TRUE(body()->IsFixedRotation());
    seconds(1);
    EXPECT_NEAR(scene()->getJelly()->getRotation(), c.tip / 2, 1);
    seconds(1);
    EXPECT_NEAR(scene()->getJelly()->getRotation(), c.tip, 0.5f);
    seconds(2.05f);
    EXPECT_FLOAT_EQ(scene()->getJelly()->getRotation(), 0);
    EXPECT_FLOAT_EQ(body()->GetAngle(), 0);
}

INSTANTIATE_TEST_SUITE_P(Readings, JellyFishTipTest,
                         ::testing::Values(TipCase{"Left", -0.5, JellyFish::kTipLeft},
                                           TipCase{"SlowlyRight", 0.15, JellyFish::kTipLeft},  // 0.9 m/s
                                           TipCase{"RightAt1MetrePerSecond", 0.17, JellyFish::kTipRight},
                                           TipCase{"FastRight", 0.8, JellyFish::kTipRight}),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

TEST_F(JellyFishTest, SteadyTiltingHoldsTheTipAndTheFenceKeepsTheJellyfishOnScreen) {
    const Size size = scene()->getJelly()->getContentSize();
    for (int i = 0; i < 4 * 60; ++i) {
        tilt(1, 1);
        frames(1);
    }
    // Many tips run at once, each from where the others left it; together they lean it right.
    EXPECT_GT(scene()->getJelly()->getRotation(), 5);
    EXPECT_LE(scene()->getJelly()->getRotation(), JellyFish::kTipRight);
    EXPECT_LE(jellyAt().x + size.width * 0.5f, 480 + 1);
    EXPECT_LE(jellyAt().y + size.height * 0.5f, 320 + 1);
    EXPECT_GT(jellyAt().x, 400);
    // The last reading's tip ends, then it rights itself: 4 s after the readings stop.
    seconds(3.9f);
    EXPECT_GT(std::fabs(scene()->getJelly()->getRotation()), 0.01f);
    seconds(0.15f);
    EXPECT_FLOAT_EQ(scene()->getJelly()->getRotation(), 0);
}

TEST_F(JellyFishTest, OnlyATouchThatBeganOnTheJellyfishCarriesItAndAnyLiftGivesTheTiltBack) {
    const Vec2 start = jellyAt();
    press(kOffJelly);
    EXPECT_TRUE(scene()->isAccelerometerEnabled());
    touch(TouchPhase::Moved, {300, 200});
    frames(1);
    // Resting on the fence's bottom edge, it only settles out of the edge's skin.
    EXPECT_FLOAT_EQ(jellyAt().x, start.x);
    EXPECT_NEAR(jellyAt().y, start.y, 1);
    release({300, 200});

    press(start);
    EXPECT_TRUE(scene()->isDragging());
    EXPECT_FALSE(scene()->isAccelerometerEnabled());
    touch(TouchPhase::Moved, {300, 200});
    frames(1);
    EXPECT_NEAR(jellyAt().x, 300, 0.01f);
    EXPECT_NEAR(jellyAt().y, 200, 0.01f);
    tilt(0.5, 0);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0);

    // Lifted well away from the jellyfish: no squash, but the tilt steers again.
    release(kOffJelly);
    EXPECT_FALSE(scene()->isDragging());
    EXPECT_TRUE(scene()->isAccelerometerEnabled());
    EXPECT_EQ(squishes(), 0);
    tilt(0.5, 0);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0.5f * JellyFish::kTiltSpeed);
}

struct ClampCase {
    const char* name;
    Vec2 window;  // pixels
    Vec2 finger;
    Vec2 jelly;  // where the carried jellyfish's body goes, given half its size (40 x 50)
};

class JellyFishClampTest : public JellyFishTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(JellyFishClampTest, TheCarriedJellyfishStaysHalfItsSizeInsideTheVisibleArea) {
    const ClampCase c = GetParam();
    startGame(c.window.x, c.window.y);
    open();
    ASSERT_EQ(scene()->getJelly()->getContentSize(), Size(80, 100));
    scene()->beganTouchAtPosition(jellyAt());
    scene()->moveObjectAtPosition(c.finger);
    EXPECT_NEAR(jellyAt().x, c.jelly.x, 0.01f);
    EXPECT_NEAR(jellyAt().y, c.jelly.y, 0.01f);
    EXPECT_FLOAT_EQ(body()->GetAngle(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, JellyFishClampTest,
    ::testing::Values(ClampCase{"Inside", {960, 640}, {300, 200}, {300, 200}},
                      ClampCase{"BeyondTopLeft", {960, 640}, {-100, 500}, {40, 270}},
                      ClampCase{"BeyondBottomRight", {960, 640}, {600, -50}, {440, 50}},
                      // 4:3: the visible area is 426.7 points wide from x = 26.7.
                      ClampCase{"LeftOfANarrowScreen", {1024, 768}, {0, 160}, {26.667f + 40, 160}},
                      ClampCase{"RightOfANarrowScreen", {1024, 768}, {480, 160}, {453.333f - 40, 160}},
                      // 16:9: 270.4 points high from y = 24.8.
                      ClampCase{"BelowAWideScreen", {1136, 640}, {240, 0}, {240, 24.789f + 50}},
                      ClampCase{"AboveAWideScreen", {1136, 640}, {240, 320}, {240, 295.211f - 50}}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

struct SquashCase {
    const char* name;
    float secondLiftAfter;  // seconds after the first
    int squishes;
};

class JellyFishSquashTest : public JellyFishTest, public ::testing::WithParamInterface<SquashCase> {};

// A lift on the jellyfish squashes it flat and back in 0.2 s with a squish; another within 0.5 s
// does neither.
TEST_P(JellyFishSquashTest, ALiftOnTheJellyfishSquashesItAtMostOnceIn0_5Seconds) {
    const SquashCase c = GetParam();
    const Vec2 on = jellyAt();
    tap(on);
    EXPECT_EQ(squishes(), 1);
    EXPECT_TRUE(scene()->isSquashBusy());
    frames(3);
    EXPECT_LT(scene()->getJelly()->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(scene()->getJelly()->getScaleX(), 1);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(scene()->getJelly()->getScaleY(), 1);

    seconds(c.secondLiftAfter - 0.25f);
    const float scaleBefore = scene()->getJelly()->getScaleY();
    tap(on);
    EXPECT_EQ(squishes(), c.squishes);
    frames(3);
    EXPECT_EQ(scene()->getJelly()->getScaleY() < scaleBefore, c.squishes == 2);
    seconds(0.6f);
    EXPECT_FALSE(scene()->isSquashBusy());
    EXPECT_FLOAT_EQ(scene()->getJelly()->getScaleY(), 1);
}

INSTANTIATE_TEST_SUITE_P(SecondLifts, JellyFishSquashTest,
                         ::testing::Values(SquashCase{"SoonAfter", 0.3f, 1}, SquashCase{"JustBeforeTheEnd", 0.45f, 1},
                                           SquashCase{"AfterTheWait", 0.6f, 2}),
                         [](const ::testing::TestParamInfo<SquashCase>& info) { return std::string(info.param.name); });

TEST_F(JellyFishTest, ATargetComesAtOnceAndEvery1_5SecondsSinksIn2Or3AndHasNoBody) {
    ASSERT_EQ(scene()->getTargets().size(), 1u);
    const RefPtr<Sprite> first = scene()->getTargets().front();
    // The unseeded generator's first number is 0: the first target is the seahorse.
    EXPECT_TRUE(endsWith(first->describeImage(), "seahorse.png"));
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(first->getPositionY(), 320);

    std::vector<RefPtr<Sprite>> seen{first};
    std::vector<float> lives{0};
    for (int frame = 1; frame <= 12 * 60; ++frame) {
        frames(1);
        for (const RefPtr<Sprite>& target : scene()->getTargets())
            if (std::none_of(seen.begin(), seen.end(), [&](const RefPtr<Sprite>& s) { return s.get() == target.get(); })) {
                seen.push_back(target);
                lives.push_back(0);
            }
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i]->getParent()) lives[i] = frame / 60.0f;
        // Only the fence and the jellyfish live in the world.
        ASSERT_EQ(body()->GetWorld()->GetBodyCount(), 2);
    }
    EXPECT_EQ(seen.size(), 9u);  // at 0, 1.5, ..., 12 s
    for (size_t i = 0; i + 2 < seen.size(); ++i) {
        const float born = 1.5f * static_cast<float>(i);
        const float life = lives[i] - born;
        SCOPED_TRACE(i);
        EXPECT_TRUE(std::fabs(life - 2) < 0.05f || std::fabs(life - 3) < 0.05f) << life;
        EXPECT_EQ(seen[i]->getParent(), nullptr);
        EXPECT_NEAR(seen[i]->getPositionY(), -seen[i]->getContentSize().height * 0.5f, 0.01f);
    }
    const auto& targets = scene()->getTargets();
    EXPECT_TRUE(std::none_of(targets.begin(), targets.end(), [&](const RefPtr<Sprite>& t) { return t.get() == first.get(); }));
}

struct ScreenCase {
    const char* name;
    Vec2 window;  // pixels
};

class JellyFishRoomTest : public JellyFishTest, public ::testing::WithParamInterface<ScreenCase> {};

// A target's x varies by the room the visible width leaves it; with none (or less than none) it
// sinks at half its width from the visible left edge.
TEST_P(JellyFishRoomTest, EveryTargetStartsWithinTheRoomTheScreenLeavesIt) {
    startGame(GetParam().window.x, GetParam().window.y);
    open();
    const Size visible = Director::getInstance().getVisibleSize();
    const Vec2 origin = Director::getInstance().getVisibleOrigin();
    std::vector<RefPtr<Sprite>> seen;
    for (int i = 0; i < 8 * 60; ++i) {
        for (const RefPtr<Sprite>& target : scene()->getTargets()) {
            if (std::any_of(seen.begin(), seen.end(), [&](const RefPtr<Sprite>& s) { return s.get() == target.get(); }))
                continue;
            seen.push_back(target);
            // First seen in the frame that made it, before it has moved.
            const float w = target->getContentSize().width;
            const int room = static_cast<int>(visible.width - w);
            const float low = origin.x + static_cast<float>(static_cast<int>(w * 0.5f));
            EXPECT_GE(target->getPositionX(), low);
            EXPECT_LT(target->getPositionX(), low + std::max(room, 1));
            EXPECT_FLOAT_EQ(target->getPositionY(), visible.height);
        }
        frames(1);
    }
    EXPECT_EQ(seen.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Screens, JellyFishRoomTest,
                         ::testing::Values(ScreenCase{"Wide", {1136, 640}}, ScreenCase{"Narrow", {1024, 768}},
                                           // 60 points wide: exactly the starfish's width.
                                           ScreenCase{"AsWideAsTheStarfish", {120, 640}},
                                           ScreenCase{"NarrowerThanEveryTarget", {40, 640}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(JellyFishTest, TheSeaScrollsDownAndItsTwoTilesAlwaysCoverTheView) {
    const ScrollingBackground& sea = scene()->getBackground();
    const Sprite* tiles[] = {sea.getTile(0), sea.getTile(1)};
    const float h = tiles[0]->getContentSize().height;
    ASSERT_GE(h, 320 / 0.98f);
    const float startY = sea.getNode()->getPositionY();
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1);
        float low = 1e9f, high = -1e9f;
        for (const Sprite* tile : tiles) {
            const float y = tile->getParent()->convertToWorldSpace(tile->getPosition()).y;
            low = std::min(low, y);
            high = std::max(high, y + tile->getContentSize().height);
        }
        SCOPED_TRACE(i);
        ASSERT_LE(low, 0);
        ASSERT_GE(high, 320);
    }
    EXPECT_LT(sea.getNode()->getPositionY(), startY);
}

TEST_F(JellyFishTest, WithMusicOffATapOnTheJellyfishStillSquishes) {
    startGame(960, 640);
    GameManager::sharedGameManager()->setBackgroundMusic(false);
    open();
    tap(jellyAt());
    seconds(0.5f);
    EXPECT_EQ(squishes(), 1);
}

TEST_F(JellyFishTest, WithoutAnyPicturesTheJellyfishStillSwimsAndCanBeCarriedAndSquashed) {
    startGameWithoutResources();
    open();
    EXPECT_GT(body()->GetMass(), 0);
    tilt(0.5, 0.5);
    seconds(0.5f);
    const Vec2 at = jellyAt();
    EXPECT_GT(at.x, 240);
    press(at);
    touch(TouchPhase::Moved, {200, 150});
    frames(1);
    release({200, 150});
    tap(scene()->getLetter()->getPosition());
    seconds(4);
    EXPECT_TRUE(std::isfinite(jellyAt().x) && std::isfinite(jellyAt().y));
    EXPECT_FALSE(scene()->getTargets().empty());
}

}  // namespace

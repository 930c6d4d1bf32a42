// The P scene: the parrot's parts in its holder, tilt steering by steps and its clamp on three
// screen shapes, carrying only by a touch that began on the parrot, the squawk's 1.62 s rule and
// where a release counts, the clouds crossing left to right (on screens with no room to vary
// their height too), the scenery scrolling right, the letter's guard, the tune, and the scene
// with no pictures at all.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AlphabetScenes/Parrot.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class ParrotTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 16);
        run(Parrot::scene());
    }
    static Parrot* scene() {
        return dynamic_cast<Parrot*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 parrotAt() { return scene()->getHolder()->getPosition(); }
    static void tilt(double x, double y) {
        Acceleration reading;
        reading.x = x;
        reading.y = y;
        Director::getInstance().getTouchDispatcher().queueAcceleration(reading);
        Director::getInstance().tick(game_testing::kFrame);
    }
    void moveTo(Vec2 at) {
        touch(TouchPhase::Moved, at);
        frames(1);
    }
    int squawks() const { return played("p_parrot_ontap2"); }
};

TEST_F(ParrotTest, ThePartsSitAtTheirFractionsOfTheHolderRightOfTheCentre) {
    const Sprite* holder = scene()->getHolder();
    const Size box = holder->getContentSize();
    ASSERT_GT(box.width, 0);
    EXPECT_EQ(holder->describeImage(), "trns.png");
    EXPECT_EQ(holder->getLocalZOrder(), 4);
    EXPECT_EQ(parrotAt(), Vec2(240 + box.width / 2.5f, 160));
    struct Part {
        const Sprite* sprite;
        Vec2 at;
        int z;
    };
    for (const Part& part : {Part{scene()->getBody(), {box.width * 0.5f, box.height * 0.5f}, 1},
                             Part{scene()->getFrontWing(), {box.width / 2.1f, box.height / 2.7f}, 2},
                             Part{scene()->getBackWing(), {box.width / 5.6f, box.height / 2.2f}, 0},
                             Part{scene()->getBeak(), {box.width / 14, box.height / 1.66f}, 2},
                             Part{scene()->getEye(), {box.width / 11, box.height / 1.3f}, 2}}) {
        SCOPED_TRACE(part.sprite->describeImage());
        EXPECT_EQ(part.sprite->getParent(), holder);
        EXPECT_EQ(part.sprite->getPosition(), part.at);
        EXPECT_EQ(part.sprite->getLocalZOrder(), part.z);
    }
    const Sprite* letter = scene()->getLetter();
    EXPECT_EQ(letter->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(letter->getBoundingBox().getMinX(), 0);
    EXPECT_FLOAT_EQ(letter->getPositionY(), 160);
}

TEST_F(ParrotTest, TheWingsBeatDownAndUpAndTheEyeBlinksOnceIn2_2Seconds) {
    // One beat is 1.5 s: frames 1 to 5 down, then 5 to 1 up.
    std::vector<std::string> front, back;
    for (int i = 0; i < 90; ++i) {
        for (auto [wing, seen] : {std::pair{scene()->getFrontWing(), &front}, std::pair{scene()->getBackWing(), &back}})
            if (seen->empty() || seen->back() != wing->describeImage()) seen->push_back(wing->describeImage());
        frames(1);
    }
    for (const auto& [seen, prefix] : {std::pair{front, std::string("pwing1")}, std::pair{back, std::string("pwing2")}}) {
        const auto bottom = std::find(seen.begin(), seen.end(), prefix + "5.png");
        ASSERT_NE(bottom, seen.end()) << prefix;
        EXPECT_NE(std::find(bottom, seen.end(), prefix + "1.png"), seen.end()) << prefix;
        EXPECT_NE(std::find(bottom, seen.end(), prefix + "3.png"), seen.end()) << prefix;
        for (const std::string& name : seen) EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    }

    int blinks = 0;
    std::string last = scene()->getEye()->describeImage();
    for (int i = 0; i < 5 * 60; ++i) {
        frames(1);
        const std::string now = scene()->getEye()->describeImage();
        blinks += now == "peye3.png" && last != "peye3.png";
        last = now;
    }
    EXPECT_GE(blinks, 2);
    EXPECT_LE(blinks, 3);
}

struct ScreenCase {
    const char* name;
    Vec2 window;  // pixels
    Rect range;   // where the holder's centre may go: half the 160 x 120 holder inside the view
};

class ParrotTiltTest : public ParrotTest, public ::testing::WithParamInterface<ScreenCase> {};

// Each reading is a step, not a speed; flown hard into a corner the parrot stops at the edges.
TEST_P(ParrotTiltTest, EachReadingStepsTheParrotAndTheVisibleEdgesStopIt) {
    const ScreenCase c = GetParam();
    startGame(c.window.x, c.window.y);
    open();
    const Vec2 start = parrotAt();
    tilt(0, 0);
    EXPECT_EQ(parrotAt(), start);
    tilt(0.5, -0.25);
    EXPECT_NEAR(parrotAt().x, start.x + 0.5f * 5.81f, 1e-3);
    EXPECT_NEAR(parrotAt().y, start.y - 0.25f * 5.81f, 1e-3);

    for (int i = 0; i < 200; ++i) tilt(1, 1);
    EXPECT_NEAR(parrotAt().x, c.range.getMaxX(), 1e-3);
    EXPECT_NEAR(parrotAt().y, c.range.getMaxY(), 1e-3);
    for (int i = 0; i < 200; ++i) tilt(-1, -1);
    EXPECT_NEAR(parrotAt().x, c.range.getMinX(), 1e-3);
    EXPECT_NEAR(parrotAt().y, c.range.getMinY(), 1e-3);
}

// Carried, the parrot goes where the finger goes inside the same limits.
TEST_P(ParrotTiltTest, TheCarriedParrotStaysHalfItsHolderInsideTheView) {
    const ScreenCase c = GetParam();
    startGame(c.window.x, c.window.y);
    open();
    press(parrotAt());
    ASSERT_TRUE(scene()->isDragging());
    moveTo({-50, 1000});
    EXPECT_NEAR(parrotAt().x, c.range.getMinX(), 1e-3);
    EXPECT_NEAR(parrotAt().y, c.range.getMaxY(), 1e-3);
    moveTo({1000, -50});
    EXPECT_NEAR(parrotAt().x, c.range.getMaxX(), 1e-3);
    EXPECT_NEAR(parrotAt().y, c.range.getMinY(), 1e-3);
    moveTo({240, 150});
    EXPECT_EQ(parrotAt(), Vec2(240, 150));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ParrotTiltTest,
    ::testing::Values(ScreenCase{"ThreeByTwo", {960, 640}, {80, 60, 320, 200}},
                      // 4:3: the view starts 26.7 points in from the design area's left.
                      ScreenCase{"FourByThree", {1024, 768}, {26.667f + 80, 60, 266.667f, 200}},
                      // 16:9: the view runs from y 25 to y 295.
                      ScreenCase{"SixteenByNine", {1280, 720}, {80, 25 + 60, 320, 150}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(ParrotTest, OnlyATouchThatBeganOnTheParrotCarriesItAndTiltWaitsForItToLift) {
    const Vec2 start = parrotAt();
    press({40, 300});
    moveTo(start);
    moveTo({200, 100});
    EXPECT_FALSE(scene()->isDragging());
    EXPECT_EQ(parrotAt(), start);
    release({200, 100});

    press(start);
    moveTo({200, 100});
    EXPECT_EQ(parrotAt(), Vec2(200, 100));
    EXPECT_FALSE(scene()->isAccelerometerEnabled());
    tilt(1, 1);
    EXPECT_EQ(parrotAt(), Vec2(200, 100));
    release({200, 100});
    EXPECT_FALSE(scene()->isDragging());
    EXPECT_TRUE(scene()->isAccelerometerEnabled());
    tilt(1, 0);
    EXPECT_NEAR(parrotAt().x, 200 + 5.81f, 1e-3);
}

// The wings hang out of the holder's box: a lift there squawks, yet a touch that begins there
// carries nothing.
TEST_F(ParrotTest, TheWingsCountForTheSquawkButNotForCarrying) {
    const Rect wing = scene()->getFrontWing()->getBoundingBoxInWorld();
    const Vec2 belowTheHolder{wing.getMidX(), wing.getMinY() + 1};
    ASSERT_FALSE(scene()->getHolder()->getBoundingBox().containsPoint(belowTheHolder));
    ASSERT_FALSE(scene()->getBody()->getBoundingBoxInWorld().containsPoint(belowTheHolder));
    press(belowTheHolder);
    EXPECT_FALSE(scene()->isDragging());
    release(belowTheHolder);
    EXPECT_EQ(squawks(), 1);

    seconds(2);
    press({40, 300});
    release({440, 40});
    EXPECT_EQ(squawks(), 1);
}

TEST_F(ParrotTest, ASquawkOpensTheBeakTwiceAndAnotherLiftIn1_62SecondsOnlyEndsTheDrag) {
    const Vec2 onParrot = parrotAt();
    press(onParrot);
    release(onParrot);
    EXPECT_EQ(squawks(), 1);
    std::vector<std::string> beak;
    for (int i = 0; i < 100; ++i) {
        const std::string now = scene()->getBeak()->describeImage();
        if (beak.empty() || beak.back() != now) beak.push_back(now);
        frames(1);
    }
    EXPECT_EQ(beak, (std::vector<std::string>{"beak1.png", "beak2.png", "beak3.png", "beak2.png", "beak1.png",
                                              "beak2.png", "beak3.png", "beak2.png", "beak1.png"}));

    press(onParrot);
    moveTo({200, 120});
    release({200, 120});
    EXPECT_EQ(squawks(), 2);  // 1.67 s after the first
    press({200, 120});
    EXPECT_TRUE(scene()->isDragging());
    seconds(1.5f);
    release({200, 120});
    EXPECT_EQ(squawks(), 2);
    EXPECT_FALSE(scene()->isDragging());
    seconds(0.2f);
    tap({200, 120});
    EXPECT_EQ(squawks(), 3);
}

TEST_F(ParrotTest, ACloudComesAtOnceAndEvery2_5SecondsCrossesRightIn6AndLeavesTheTargets) {
    ASSERT_EQ(scene()->getTargets().size(), 1u);
    const RefPtr<Sprite> first = scene()->getTargets().front();
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(first->getTag(), Parrot::kCloudTag);
    const float width = first->getContentSize().width;
    ASSERT_GT(width, 0);
    EXPECT_NEAR(first->getPositionX(), -width, 0.5f);
    const float y = first->getPositionY();

    seconds(2.4f);
    EXPECT_EQ(scene()->getTargets().size(), 1u);
    EXPECT_GT(first->getPositionX(), -width);
    EXPECT_EQ(first->getPositionY(), y);
    seconds(0.2f);
    EXPECT_EQ(scene()->getTargets().size(), 2u);
    seconds(3.3f);  // 5.9 s
    EXPECT_EQ(first->getParent(), scene());
    seconds(0.2f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NEAR(first->getPositionX(), 480 + width / 3, 0.5f);
    const auto& targets = scene()->getTargets();
    EXPECT_TRUE(std::none_of(targets.begin(), targets.end(), [&](const RefPtr<Sprite>& t) { return t.get() == first.get(); }));
    for (int round = 0; round < 4; ++round) {
        seconds(2.5f);
        EXPECT_GE(scene()->getTargets().size(), 2u);
        EXPECT_LE(scene()->getTargets().size(), 3u);
    }
}

class ParrotCloudRoomTest : public ParrotTest, public ::testing::WithParamInterface<ScreenCase> {};

// With no room (or less than none) a cloud flies at half its height instead of dividing by zero.
TEST_P(ParrotCloudRoomTest, EveryCloudFliesWithinTheRoomTheScreenLeavesIt) {
    startGame(GetParam().window.x, GetParam().window.y);
    open();
    const float visible = Director::getInstance().getVisibleSize().height;
    int seen = 0;
    for (int i = 0; i < 10 * 60; ++i) {
        for (const RefPtr<Sprite>& cloud : scene()->getTargets()) {
            const float h = cloud->getContentSize().height;
            const float low = static_cast<float>(static_cast<int>(h * 0.5f));
            EXPECT_GE(cloud->getPositionY(), low);
            EXPECT_LT(cloud->getPositionY(), low + std::max(static_cast<int>(visible - h), 1));
            ++seen;
        }
        frames(1);
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ParrotCloudRoomTest,
                         ::testing::Values(ScreenCase{"Tall", {960, 640}, {}},
                                           // 54 points high: exactly the first cloud's height.
                                           ScreenCase{"AsHighAsTheFirstCloud", {960, 108}, {}},
                                           ScreenCase{"LowerThanEveryCloud", {960, 40}, {}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(ParrotTest, TheSceneryScrollsRightAt0_3OfTheNodesSpeed) {
    const ScrollingBackground& background = scene()->getBackground();
    const float w = background.getTile(0)->getContentSize().width;
    ASSERT_GT(w, 0);
    const float before = background.getNode()->getPositionX();
    seconds(1);
    EXPECT_NEAR(background.getNode()->getPositionX() - before, 0.995f * w, 0.02f * w);
    EXPECT_EQ(background.getNode()->getLocalZOrder(), 0);
}

// A broken install: every picture missing. The parrot is an empty box at its place, and it still
// steers, carries, squawks and sends clouds; leaving with clouds in flight frees them.
TEST_F(ParrotTest, WithNoPicturesTheSceneStillPlaysAndLeaves) {
    startGameWithoutResources();
    open();
    EXPECT_EQ(scene()->getHolder()->getContentSize(), Size(0, 0));
    tilt(1, 1);
    EXPECT_NEAR(parrotAt().x, 240 + 5.81f, 1e-3);
    press(parrotAt());
    moveTo({900, 900});
    release({900, 900});
    tap({240, 160});
    seconds(7);
    EXPECT_FALSE(scene()->getTargets().empty());
    Director::getInstance().replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(runningLayerClass(), "");
}

}  // namespace

// The A scene with real Box2D: tilt steers only while no finger holds the plane, the finger's
// clamp, the rat's 1.6 s busy rule wherever a finger lifts, the clouds' life and their height on
// screens with no room to vary it, the sky's two copies, the letter's guard and the tune.
#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "AlphabetScenes/Airoplane.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class AiroplaneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 1);
        run(Airoplane::scene());
    }
    static Airoplane* scene() {
        return dynamic_cast<Airoplane*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static b2Body* body() { return scene()->getPlaneBody(); }
    static Vec2 planeAt() {
        return {body()->GetPosition().x * Airoplane::kRatio, body()->GetPosition().y * Airoplane::kRatio};
    }
    int hellos() const { return played("a_airplane_ontap"); }
    static bool ratWaves() { return !endsWith(scene()->getRat()->describeImage(), "a_rat1.png"); }

};

const Vec2 kOffPlane{400, 60};

TEST_F(AiroplaneTest, TiltSteersByVelocityExceptWhileAFingerHoldsThePlaneAndTheFenceKeepsItOnScreen) {
    tilt(0.3, 0);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0.3f * Airoplane::kTiltSpeed);

    press(planeAt());
    ASSERT_TRUE(scene()->isDragging());
    tilt(-0.5, 0.5);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0.3f * Airoplane::kTiltSpeed);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().y, 0);

    release(planeAt());
    tilt(0, -0.2);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().y, -0.2f * Airoplane::kTiltSpeed);

    // Flown hard into the top right corner, the touch box stays inside the visible edges.
    const Size plane = scene()->getPlane()->getContentSize();
    for (int i = 0; i < 180; ++i) {
        tilt(1, 1);
        frames(1);
    }
    EXPECT_LE(planeAt().x + plane.width / 1.8f, 480 + 1);
    EXPECT_LE(planeAt().y + plane.height * 0.6f, 320 + 1);
    EXPECT_GT(planeAt().x, 380);
}

struct ClampCase {
    const char* name;
    Vec2 window;  // pixels
    Vec2 finger;
    Vec2 plane;  // where the carried plane's body goes
};

class AiroplaneClampTest : public AiroplaneTest, public ::testing::WithParamInterface<ClampCase> {};

// The plane is 140 x 70 points: its body stays 70 points from the visible sides and 35 from the
// bottom and top, wherever the finger goes.
TEST_P(AiroplaneClampTest, TheCarriedPlaneStaysHalfItsSizeInsideTheVisibleArea) {
    const ClampCase c = GetParam();
    startGame(c.window.x, c.window.y);
    open();
    scene()->beganTouchAtPosition(VisibleRect::center());
    const float angle = 0.25f;
    body()->SetTransform(body()->GetPosition(), angle);
    scene()->moveObjectAtPosition(c.finger);
    EXPECT_NEAR(planeAt().x, c.plane.x, 0.01f);
    EXPECT_NEAR(planeAt().y, c.plane.y, 0.01f);
    EXPECT_FLOAT_EQ(body()->GetAngle(), angle);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, AiroplaneClampTest,
    ::testing::Values(ClampCase{"Inside", {960, 640}, {300, 200}, {300, 200}},
                      ClampCase{"OnTheLimits", {960, 640}, {70, 35}, {70, 35}},
                      ClampCase{"BeyondTopLeft", {960, 640}, {-100, 500}, {70, 285}},
                      ClampCase{"BeyondBottomRight", {960, 640}, {600, -50}, {410, 35}},
                      // 4:3: the visible area starts 26.7 points in from the design area's left.
                      ClampCase{"LeftOfANarrowScreen", {1024, 768}, {0, 160}, {26.667f + 70, 160}},
                      ClampCase{"RightOfANarrowScreen", {1024, 768}, {480, 160}, {453.333f - 70, 160}}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(AiroplaneTest, OnlyAFingerThatBeganOnThePlaneCarriesItAndTheAccelerometerWaitsForItToLift) {
    const Vec2 start = planeAt();
    press(kOffPlane);
    touch(TouchPhase::Moved, {300, 250});
    frames(1);
    EXPECT_EQ(planeAt(), start);
    release({300, 250});

    seconds(2);  // the rat rests again
    press(start);
    touch(TouchPhase::Moved, {300, 250});
    frames(1);
    EXPECT_NEAR(planeAt().x, 300, 0.01f);
    EXPECT_NEAR(planeAt().y, 250, 0.01f);
    release({300, 250});

    // A grab within 1.6 s of a release loses the plane when the rat's wait ends, yet tilting
    // stays off until that finger lifts.
    press({300, 250});
    seconds(1.7f);
    touch(TouchPhase::Moved, {200, 150});
    frames(1);
    EXPECT_FALSE(scene()->isDragging());
    EXPECT_NEAR(planeAt().x, 300, 0.01f);
    tilt(0.5, 0);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0);
    release({200, 150});
    tilt(0.5, 0);
    frames(1);
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0.5f * Airoplane::kTiltSpeed);
}

struct ReleaseCase {
    const char* name;
    bool firstOnPlane;
    bool secondOnPlane;  // 0.5 s later
    int hellos;
};

class AiroplaneRatTest : public AiroplaneTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The first lift keeps the rat busy for 1.6 s wherever it was; only one on the plane waves, and a
// second lift in that time neither waves nor speaks nor moves the end of the wait.
TEST_P(AiroplaneRatTest, TheFirstReleaseKeepsTheRatBusyFor1_6SecondsWhereverItWas) {
    const ReleaseCase c = GetParam();
    const Vec2 onPlane = planeAt();
    press(c.firstOnPlane ? onPlane : kOffPlane);
    release(c.firstOnPlane ? onPlane : kOffPlane);
    EXPECT_TRUE(scene()->isRatBusy());
    seconds(0.5f);
    EXPECT_EQ(ratWaves(), c.firstOnPlane);
    EXPECT_EQ(scene()->getEye()->getOpacity(), c.firstOnPlane ? 0 : 255);
    press(c.secondOnPlane ? onPlane : kOffPlane);
    release(c.secondOnPlane ? onPlane : kOffPlane);
    EXPECT_EQ(ratWaves(), c.firstOnPlane);

    seconds(0.95f);  // 1.5 s after the first lift
    EXPECT_TRUE(scene()->isRatBusy());
    seconds(0.2f);
    EXPECT_FALSE(scene()->isRatBusy());
    EXPECT_FALSE(ratWaves());  // the wave put the resting rat back
    EXPECT_EQ(scene()->getEye()->getOpacity(), 255);
    EXPECT_EQ(scene()->getEye()->getNumberOfRunningActions(), 1);  // one blink loop, never two
    seconds(1);
    EXPECT_EQ(hellos(), c.hellos);

    // Rested, the rat waves at the next lift on the plane.
    press(onPlane);
    release(onPlane);
    seconds(0.9f);
    EXPECT_EQ(hellos(), c.hellos + 1);
}

INSTANTIATE_TEST_SUITE_P(Releases, AiroplaneRatTest,
                         ::testing::Values(ReleaseCase{"OnThenOn", true, true, 1},
                                           ReleaseCase{"OnThenOff", true, false, 1},
                                           ReleaseCase{"OffThenOn", false, true, 0},
                                           ReleaseCase{"OffThenOff", false, false, 0}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(AiroplaneTest, TheHelloComesPoint8SecondsAfterTheLiftAndTheBlinkResumesAfterTheWave) {
    const Vec2 onPlane = planeAt();
    press(onPlane);
    release(onPlane);
    seconds(0.7f);
    EXPECT_EQ(hellos(), 0);
    seconds(0.2f);
    EXPECT_EQ(hellos(), 1);
    seconds(0.8f);
    EXPECT_EQ(scene()->getEye()->getOpacity(), 255);
    // The blink loop starts again at its first frame: a half-closed eye.
    frames(1);
    EXPECT_TRUE(endsWith(scene()->getEye()->describeImage(), "a_eye2.png"));
}

TEST_F(AiroplaneTest, ACloudComesAtOnceAndEvery3SecondsCrossesIn6AndLeavesTheTargets) {
    ASSERT_EQ(scene()->getTargets().size(), 1u);
    const RefPtr<Sprite> first = scene()->getTargets().front();
    // The unseeded generator's first number is 0: the first cloud is always the first picture.
    EXPECT_TRUE(endsWith(first->describeImage(), "a_cloud1.png"));
    EXPECT_EQ(first->getLocalZOrder(), 1);
    const float width = first->getContentSize().width;
    EXPECT_FLOAT_EQ(first->getPositionX(), 480 + width);

    seconds(2.9f);
    EXPECT_EQ(scene()->getTargets().size(), 1u);
    seconds(0.2f);
    EXPECT_EQ(scene()->getTargets().size(), 2u);
    seconds(2.8f);  // 5.9 s
    EXPECT_EQ(first->getParent(), scene());
    seconds(0.2f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NEAR(first->getPositionX(), -width / 3, 0.5f);
    const auto& targets = scene()->getTargets();
    EXPECT_TRUE(std::none_of(targets.begin(), targets.end(), [&](const RefPtr<Sprite>& t) { return t.get() == first.get(); }));

    // From then on two are in flight, one leaving as the next comes.
    for (int round = 0; round < 5; ++round) {
        seconds(3);
        EXPECT_EQ(scene()->getTargets().size(), 2u);
    }
}

struct SkyCase {
    const char* name;
    Vec2 window;  // pixels
};

class AiroplaneCloudRoomTest : public AiroplaneTest, public ::testing::WithParamInterface<SkyCase> {};

// A cloud's height varies by the room the visible height leaves it; with none (or less than
// none) it flies at half its height, the bottom of it on the visible bottom edge.
TEST_P(AiroplaneCloudRoomTest, EveryCloudFliesWithinTheRoomTheScreenLeavesIt) {
    startGame(GetParam().window.x, GetParam().window.y);
    open();
    const float visible = Director::getInstance().getVisibleSize().height;
    std::vector<RefPtr<Sprite>> clouds;  // held, so no later cloud reuses a gone one's address
    for (int i = 0; i < 12 * 60; ++i) {
        for (const RefPtr<Sprite>& cloud : scene()->getTargets()) {
            if (std::none_of(clouds.begin(), clouds.end(), [&](const RefPtr<Sprite>& c) { return c.get() == cloud.get(); }))
                clouds.push_back(cloud);
            const float h = cloud->getContentSize().height;
            const int room = static_cast<int>(visible - h);
            const float low = static_cast<float>(static_cast<int>(h * 0.5f));
            EXPECT_GE(cloud->getPositionY(), low);
            EXPECT_LT(cloud->getPositionY(), low + std::max(room, 1));
        }
        frames(1);
    }
    EXPECT_EQ(clouds.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Screens, AiroplaneCloudRoomTest,
                         ::testing::Values(SkyCase{"Tall", {960, 640}},
                                           // 54 points high: exactly the first cloud's height.
                                           SkyCase{"AsHighAsTheFirstCloud", {960, 108}},
                                           SkyCase{"LowerThanEveryCloud", {960, 40}}),
                         [](const ::testing::TestParamInfo<SkyCase>& info) { return std::string(info.param.name); });

TEST_F(AiroplaneTest, TheTwoSkyCopiesCoverTheScreenWhileTheyScrollLeft) {
    const Sprite* sky1 = scene()->getSky(1);
    const Sprite* sky2 = scene()->getSky(2);
    const float w = sky1->getContentSize().width;
    ASSERT_GE(w, 480);
    float travelled = 0;
    float last = sky1->getPositionX();
    for (int i = 0; i < 10 * 60; ++i) {
        frames(1);
        const float x1 = sky1->getPositionX(), x2 = sky2->getPositionX();
        SCOPED_TRACE(::testing::Message() << "frame " << i << ": " << x1 << ", " << x2);
        ASSERT_GT(x1, -w);
        ASSERT_LE(x1, 0);
        // Together the copies reach from the left edge to the right one without a gap.
        const float left = std::min(x1, x2), right = std::max(x1, x2);
        ASSERT_LE(left, 0);
        ASSERT_LE(right, left + w);
        ASSERT_GE(right + w, 480);
        travelled += x1 < last ? last - x1 : last - x1 + w;
        last = x1;
    }
    EXPECT_NEAR(travelled, 200 * 10, 2);
}

TEST_F(AiroplaneTest, WithMusicOffTheHelloStillPlays) {
    startGame(960, 640);
    GameManager::sharedGameManager()->setBackgroundMusic(false);
    open();
    const Vec2 onPlane = planeAt();
    press(onPlane);
    release(onPlane);
    seconds(1);
    EXPECT_EQ(hellos(), 1);
}

}  // namespace

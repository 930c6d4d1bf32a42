// The C scene with real Box2D: the car stands on its rail with its wheels clear of the road,
// follows a finger along the road with the beam beside it, honks on a release over the car or a
// wheel; the touch edge cases (second finger, off the car, ends without a beam), the motors'
// speed rule, the horn's restart, the driver's loop, the letter's guard, and a seeded monkey of
// 10,000 drags that never gets the car off its rail or a gap into the landscape.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AlphabetScenes/Car.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

constexpr float kWallInset = 48;  // a tenth of the 480-point window

class CarTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 3);
        run(Car::scene());
    }
    static Car* car() { return dynamic_cast<Car*>(Director::getInstance().getRunningScene()->getChildren().front()); }
    static b2Body* carBody() { return car()->getCarBody(); }
    static Vec2 carAt() { return {carBody()->GetPosition().x * Car::kRatio, carBody()->GetPosition().y * Car::kRatio}; }
    static std::string driver() { return car()->getDriver()->describeImage(); }
    int count(const std::string& name) const {
        const std::vector<std::string> played = effectsPlayed();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [&](const std::string& p) { return p.find(name) != std::string::npos; }));
    }
    int horns() const { return count("c_car_horn"); }
    static bool touching(const b2Body* a, const b2Body* b) {
        for (const b2Contact* c = a->GetWorld()->GetContactList(); c; c = c->GetNext()) {
            const b2Body* x = c->GetFixtureA()->GetBody();
            const b2Body* y = c->GetFixtureB()->GetBody();
            if (c->IsTouching() && ((x == a && y == b) || (x == b && y == a))) return true;
        }
        return false;
    }
    static bool anyWheelOrCarOnTheRoad() {
        const b2Body* road = car()->getRoadBody();
        return touching(car()->getWheelBody(0), road) || touching(car()->getWheelBody(1), road) ||
               touching(carBody(), road);
    }
    static void setMotors(float speed) {
        for (int i = 0; i < 2; ++i) car()->getWheelJoint(i)->SetMotorSpeed(speed);
    }
    static float motor(int i) { return car()->getWheelJoint(i)->GetMotorSpeed(); }
    static void sleepWheels() {
        for (int i = 0; i < 2; ++i) car()->getWheelBody(i)->SetAwake(false);
    }
    static bool wheelsAwake() { return car()->getWheelBody(0)->IsAwake() && car()->getWheelBody(1)->IsAwake(); }
    // The wheels' suspension settles after the start.
    void settle() { seconds(2); }
};

TEST_F(CarTest, TheCarStandsStillFromTheStartAgainstTheLeftWallWithItsWheelsUnderItsArchesClearOfTheRoad) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1136, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        b2World* world = car()->getWorld();
        EXPECT_EQ(world->GetBodyCount(), 5);  // fence, road, car, two wheels
        EXPECT_EQ(world->GetJointCount(), 3);  // two axles and the rail
        const Vec2 start = carAt();
        const Size size = car()->getCarSprite()->getContentSize();
        const float left = start.x - size.width / 2;
        EXPECT_GT(left, VisibleRect::leftBottom().x + kWallInset);
        EXPECT_NEAR(left, VisibleRect::leftBottom().x + kWallInset, 1.0f);
        // One wheel under the bonnet and one under the deck, where the arches are drawn.
        EXPECT_NEAR(car()->getWheelSprite(0)->getPositionX() - left, 0.215f * size.width, 1.0f);
        EXPECT_NEAR(car()->getWheelSprite(1)->getPositionX() - left, 0.78f * size.width, 1.0f);
        for (int i = 0; i < 600; ++i) {
            frames(1);
            ASSERT_NEAR(carAt().x, start.x, 0.01f) << "frame " << i;  // no shove off the wall
            ASSERT_FALSE(anyWheelOrCarOnTheRoad()) << "frame " << i;
        }
        // The wheels spin in the air and drive nothing, and stay under their arches.
        EXPECT_NEAR(car()->getWheelSprite(0)->getPositionX() - left, 0.215f * size.width, 1.0f);
        EXPECT_NEAR(car()->getWheelSprite(1)->getPositionX() - left, 0.78f * size.width, 1.0f);
        const float startY = start.y;
        EXPECT_FLOAT_EQ(carAt().y, startY);
        EXPECT_NEAR(carBody()->GetAngle(), 0, 1e-6f);
        EXPECT_LT(car()->getWheelBody(0)->GetAngularVelocity(), -100);
        EXPECT_LT(car()->getWheelBody(1)->GetAngularVelocity(), -100);
    }
}

TEST_F(CarTest, AFingerSlidesTheCarAlongTheRoadWithTheBeamBesideItAndTheReleaseHonks) {
    settle();
    const float y = carAt().y;
    touch(TouchPhase::Began, carAt());
    frames(1);
    ASSERT_NE(car()->getDragJoint(), nullptr);
    Sprite* beam = car()->getFlashlight();
    ASSERT_NE(beam, nullptr);
    const Size fw = beam->getContentSize();
    const Vec2 carSprite = car()->getCarSprite()->getPosition();
    EXPECT_FLOAT_EQ(beam->getPositionX(), carSprite.x - 1.4f * fw.width);
    const float beamY = beam->getPositionY();
    EXPECT_FLOAT_EQ(beamY, carSprite.y - fw.height / 2.4f);

    Vec2 finger = carAt();
    for (int i = 0; i < 40; ++i) {
        finger = finger + Vec2{3, 5};  // up and to the right: only the right counts
        const float carSpriteX = car()->getCarSprite()->getPositionX();
        touch(TouchPhase::Moved, finger);
        frames(1);
        EXPECT_FLOAT_EQ(beam->getPositionX(), carSpriteX - 1.4f * fw.width);
        EXPECT_FLOAT_EQ(beam->getPositionY(), beamY);
        ASSERT_FLOAT_EQ(carAt().y, y);
    }
    seconds(0.5f);
    EXPECT_GT(carAt().x, finger.x - 130);  // it came most of the way
    EXPECT_EQ(horns(), 0);

    touch(TouchPhase::Ended, carAt());
    frames(1);
    EXPECT_EQ(car()->getDragJoint(), nullptr);
    EXPECT_EQ(car()->getWorld()->GetJointCount(), 3);
    EXPECT_EQ(car()->getFlashlight(), nullptr);
    seconds(0.3f);
    EXPECT_EQ(horns(), 0);
    EXPECT_EQ(driver().rfind("car_m", 0), 0u) << driver();  // pressing the horn
    seconds(0.2f);
    EXPECT_EQ(horns(), 1);
    seconds(1.3f);  // eight frames there and eight back, then the sway again
    EXPECT_EQ(driver().rfind("car_d", 0), 0u) << driver();
    EXPECT_EQ(horns(), 1);
}

TEST_F(CarTest, TouchesThatBeginOrEndOffTheCarOnlyDoTheirShare) {
    settle();
    const Vec2 sky{300, 250};
    const std::size_t children = car()->getChildrenCount();

    // Off the car: no joint, no beam, but the wheels wake.
    sleepWheels();
    car()->beganTouchAtPosition(sky);
    EXPECT_EQ(car()->getDragJoint(), nullptr);
    EXPECT_EQ(car()->getFlashlight(), nullptr);
    EXPECT_TRUE(wheelsAwake());
    // Its end finds no beam to take away and sounds nothing.
    car()->endTouchAtPosition(sky);
    EXPECT_EQ(car()->getChildrenCount(), children);

    // A second finger on the held car changes nothing, not even the wheels' sleep.
    touch(TouchPhase::Began, carAt(), 0);
    frames(1);
    b2MouseJoint* joint = car()->getDragJoint();
    Sprite* beam = car()->getFlashlight();
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(beam, nullptr);
    sleepWheels();
    car()->beganTouchAtPosition(carAt());
    EXPECT_EQ(car()->getDragJoint(), joint);
    EXPECT_EQ(car()->getFlashlight(), beam);
    EXPECT_FALSE(car()->getWheelBody(0)->IsAwake());
    EXPECT_EQ(car()->getWorld()->GetJointCount(), 4);

    // That finger lifts off the car: the drag ends, the motors are set, the beam goes; no horn.
    setMotors(0);
    car()->endTouchAtPosition(sky);
    EXPECT_EQ(car()->getDragJoint(), nullptr);
    EXPECT_EQ(car()->getFlashlight(), nullptr);
    EXPECT_EQ(car()->getChildrenCount(), children);
    EXPECT_FLOAT_EQ(motor(0), Car::kMotorSpeed);
    EXPECT_FLOAT_EQ(motor(1), Car::kMotorSpeed);
    // The first finger moves and lifts later: no drag, and no beam left to remove.
    const float x = carAt().x;
    touch(TouchPhase::Moved, sky, 0);
    frames(1);
    touch(TouchPhase::Ended, sky, 0);
    frames(1);
    EXPECT_EQ(car()->getChildrenCount(), children);
    EXPECT_EQ(car()->getWorld()->GetJointCount(), 3);
    seconds(1);
    EXPECT_NEAR(carAt().x, x, 0.5f);
    EXPECT_EQ(horns(), 0);
    EXPECT_EQ(driver().rfind("car_d", 0), 0u) << driver();
}

TEST_F(CarTest, AMoveSetsTheMotorsOnlyWhileTheCarDoesAtLeastOneMetreASecond) {
    settle();
    touch(TouchPhase::Began, carAt());
    frames(1);
    ASSERT_NE(car()->getDragJoint(), nullptr);
    struct Case {
        float vx;  // metres per second
        bool set;
    };
    const Case cases[] = {{0, false}, {0.99f, false}, {-0.99f, false}, {1, true}, {-1, true}, {3.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        setMotors(0);
        carBody()->SetLinearVelocity({c.vx, 0});
        car()->moveObjectAtPosition(carAt());
        EXPECT_FLOAT_EQ(motor(0), c.set ? Car::kMotorSpeed : 0);
        EXPECT_FLOAT_EQ(motor(1), c.set ? Car::kMotorSpeed : 0);
    }
}

TEST_F(CarTest, ATapBeforeAnyGrabHonksAndASecondTapStartsTheHornOverSoItSoundsOnce) {
    settle();
    const Vec2 wheel = car()->getWheelSprite(1)->getPosition();
    tap(carAt());  // grabs and lets go on the car
    seconds(0.2f);
    ASSERT_EQ(horns(), 0);
    tap(wheel);    // on a wheel: stops the first horn before it sounds
    frames(1);     // an action started in a frame first plays in the next
    EXPECT_EQ(driver(), "car_m1.png");
    seconds(0.3f);
    EXPECT_EQ(horns(), 0);
    seconds(0.15f);
    EXPECT_EQ(horns(), 1);
    seconds(3);
    EXPECT_EQ(horns(), 1);
}

TEST_F(CarTest, ATapBeforeAnyGrabHonksToo) {
    settle();
    car()->endTouchAtPosition(carAt());  // a release with no grab before it
    seconds(0.5f);
    EXPECT_EQ(horns(), 1);
}

TEST_F(CarTest, TheDriverSwaysThroughTwoToSixAndBackThenRestsForTwoSeconds) {
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round)
        for (int n : {2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1})
            expected.push_back("car_d" + std::to_string(n) + ".png");
    std::vector<std::string> seen;
    frames(7);  // to the middle of the first quarter second
    for (std::size_t i = 0; i < expected.size(); ++i) {
        seen.push_back(driver());
        frames(15);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(CarTest, TenThousandSeededDragsNeverTakeTheCarOffItsRailNorGapTheLandscape) {
    settle();
    const float y = carAt().y;
    const Size size = car()->getCarSprite()->getContentSize();
    const Rect view = VisibleRect::getVisibleRect();
    const float left = view.getMinX() + kWallInset, right = view.getMaxX() - kWallInset;
    const b2Vec2 axle0 = carBody()->GetLocalPoint(car()->getWheelBody(0)->GetPosition());
    std::mt19937 random(1703);
    std::uniform_real_distribution<float> across(view.getMinX(), view.getMaxX());
    // Clear of the buttons in the corners, which would leave the scene.
    std::uniform_real_distribution<float> up(view.getMinY() + 55, view.getMaxY() - 55);
    std::uniform_int_distribution<int> steps(0, 4);
    const auto check = [&] {
        // The rail is a soft constraint in a solver of one position iteration: it gives a little
        // under a finger pulling hard up or down, far below a pixel and a degree
        // (10,000 drags: 0.00002 points and 0.0004 rad at worst; an axle 2.5 points).
        ASSERT_NEAR(carAt().y, y, 0.25f);
        ASSERT_NEAR(carBody()->GetAngle(), 0, 0.005f);
        ASSERT_GE(carAt().x - size.width / 2, left - 1);
        ASSERT_LE(carAt().x + size.width / 2, right + 1);
        const b2Vec2 axle = carBody()->GetLocalPoint(car()->getWheelBody(0)->GetPosition());
        ASSERT_NEAR(axle.x, axle0.x, 0.1f);  // within 3 points of its place under the car
        ASSERT_NEAR(axle.y, axle0.y, 0.1f);
        ASSERT_FALSE(anyWheelOrCarOnTheRoad());
        const ScrollingBackground& land = car()->getBackground();
        land.getNode()->placeChildrenNow();
        Rect a = land.getTile(0)->getBoundingBoxInWorld(), b = land.getTile(1)->getBoundingBoxInWorld();
        if (b.getMinX() < a.getMinX()) std::swap(a, b);
        ASSERT_LE(a.getMinX(), view.getMinX());
        ASSERT_GE(a.getMaxX(), b.getMinX());
        ASSERT_GE(b.getMaxX(), view.getMaxX());
    };
    for (int drag = 0; drag < 10000; ++drag) {
        // Half the drags start on the car.
        const Vec2 from = drag % 2 ? Vec2{across(random), up(random)} : carAt();
        touch(TouchPhase::Began, from);
        frames(1);
        check();
        for (int s = steps(random); s > 0; --s) {
            touch(TouchPhase::Moved, {across(random), up(random)});
            frames(1);
            check();
        }
        touch(TouchPhase::Ended, {across(random), up(random)});
        frames(1);
        check();
        ASSERT_EQ(car()->getFlashlight(), nullptr);
        ASSERT_EQ(car()->getWorld()->GetJointCount(), 3);
        if (HasFatalFailure()) FAIL() << "drag " << drag;
    }
}

}  // namespace

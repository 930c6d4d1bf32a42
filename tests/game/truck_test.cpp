// The T scene with real Box2D: the truck stands on its slide with the bed welded on and its
// wheels on the road on three screen shapes; a finger drags it along the road with the wheels
// turning; short presses on the truck, bed or a wheel tip the bed (judged where the touch began,
// up to three moves), the balls come 0.6 s later behind the truck, the bed is welded back at 4 s
// and the balls cleared at 4.2 s, and the truck stays where it stood; a new tip in between;
// touches while the bed is up; the motors' one-metre rule; the letter's guard; and the scene
// without any pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Truck.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

constexpr int kBodiesWithoutBalls = 6;  // fence, road, truck, two wheels, bed
constexpr int kJointsAtRest = 4;        // two axles, the slide, the weld

class TruckTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 20);
        run(Truck::scene());
    }
    static Truck* truck() {
        return dynamic_cast<Truck*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 at(const b2Body* body) {
        return {body->GetPosition().x * Truck::kRatio, body->GetPosition().y * Truck::kRatio};
    }
    static Vec2 truckAt() { return at(truck()->getTruckBody()); }
    static Vec2 cab() { return truckAt() + Vec2{-60, 0}; }
    static int bodies() { return truck()->getWorld()->GetBodyCount(); }
    int count(const std::string& name) const {
        const std::vector<std::string> played = effectsPlayed();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [&](const std::string& p) { return p.find(name) != std::string::npos; }));
    }
    int ballSounds() const { return count("t_truck_ontap"); }
    static float motor(int i) { return truck()->getWheelJoint(i)->GetMotorSpeed(); }
    static void setMotors(float speed) {
        for (int i = 0; i < 2; ++i) truck()->getWheelJoint(i)->SetMotorSpeed(speed);
    }
    static bool touching(const b2Body* a, const b2Body* b) {
        for (const b2Contact* c = a->GetWorld()->GetContactList(); c; c = c->GetNext()) {
            const b2Body* x = c->GetFixtureA()->GetBody();
            const b2Body* y = c->GetFixtureB()->GetBody();
            if (c->IsTouching() && ((x == a && y == b) || (x == b && y == a))) return true;
        }
        return false;
    }
    // A press at `from` that moves `moves` times a little to the right and lifts at the last point.
    void press(Vec2 from, int moves, Vec2 step = {2, 0}) {
        touch(TouchPhase::Began, from);
        frames(1);
        Vec2 finger = from;
        for (int i = 0; i < moves; ++i) {
            finger = finger + step;
            touch(TouchPhase::Moved, finger);
            frames(1);
        }
        touch(TouchPhase::Ended, finger);
        frames(1);
    }
    // The right end of the bed's floor box, in points.
    static float bedRight() {
        return at(truck()->getBedBody()).x + truck()->getBedSprite()->getContentSize().width / 3;
    }
    void settle() { seconds(1); }
};

TEST_F(TruckTest, TheTruckStandsOnItsSlideWithTheBedWeldedOnAndItsWheelsOnTheRoad) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        EXPECT_EQ(bodies(), kBodiesWithoutBalls);
        EXPECT_EQ(truck()->getWorld()->GetJointCount(), kJointsAtRest);
        const Vec2 start = truckAt();
        const float bedStart = at(truck()->getBedBody()).y;
        const b2Body* road = truck()->getRoadBody();
        for (int i = 0; i < 180; ++i) {
            frames(1);
            ASSERT_FALSE(touching(truck()->getTruckBody(), road)) << "frame " << i;
            ASSERT_TRUE(touching(truck()->getWheelBody(0), road)) << "frame " << i;
            ASSERT_TRUE(touching(truck()->getWheelBody(1), road)) << "frame " << i;
        }
        EXPECT_NEAR(truckAt().x, start.x, 0.01f);  // the tyres settle on the road
        EXPECT_FLOAT_EQ(truckAt().y, start.y);
        EXPECT_NEAR(truck()->getTruckBody()->GetAngle(), 0, 1e-6f);
        EXPECT_NEAR(truck()->getBedBody()->GetAngle(), 0, 1e-3f);
        EXPECT_NEAR(at(truck()->getBedBody()).y, bedStart, 0.5f);
        // The truck and its bed's floor lie inside the visible rectangle, clear of the letter.
        const Rect box = truck()->getTruckSprite()->getBoundingBox();
        EXPECT_GE(box.getMinX(), truck()->getLetter()->getBoundingBox().getMaxX());
        EXPECT_LE(bedRight(), VisibleRect::rightBottom().x);
        // The truck's hinge anchor and the bed's meet, so tipping starts without a jump.
        const b2Vec2 onTruck = truck()->getTruckBody()->GetWorldPoint({2.8f, -0.5f});
        const b2Vec2 onBed = truck()->getBedBody()->GetWorldPoint({1.5f, -1.0f});
        EXPECT_LT((onTruck - onBed).Length() * Truck::kRatio, 1.5f);
    }
}

TEST_F(TruckTest, AFingerDragsTheTruckAlongTheRoadWithTheWheelsTurningAndTheReleasePutsItToSleep) {
    settle();
    const float y = truckAt().y;
    touch(TouchPhase::Began, cab());
    frames(1);
    ASSERT_NE(truck()->getDragJoint(), nullptr);
    Vec2 finger = cab();
    for (int i = 0; i < 30; ++i) {
        finger = finger + Vec2{-3, 4};  // left and up: only left counts
        touch(TouchPhase::Moved, finger);
        frames(1);
        ASSERT_FLOAT_EQ(truckAt().y, y);
    }
    EXPECT_FLOAT_EQ(motor(0), Truck::kDraggedMotorSpeed);  // rolling left: anticlockwise
    EXPECT_FLOAT_EQ(motor(1), Truck::kDraggedMotorSpeed);
    seconds(0.5f);
    EXPECT_LT(truckAt().x, 312 - 60);
    EXPECT_NEAR(truck()->getTruckBody()->GetAngle(), 0, 1e-6f);
    for (int i = 0; i < 30; ++i) {  // not as far as the edge
        finger = finger + Vec2{4, 0};
        touch(TouchPhase::Moved, finger);
        frames(1);
    }
    EXPECT_FLOAT_EQ(motor(0), -Truck::kDraggedMotorSpeed);
    EXPECT_FLOAT_EQ(motor(1), -Truck::kDraggedMotorSpeed);
    ASSERT_GT(truck()->getTruckBody()->GetLinearVelocity().x, 1);
    touch(TouchPhase::Ended, finger);
    frames(1);
    EXPECT_EQ(truck()->getDragJoint(), nullptr);
    EXPECT_FALSE(truck()->isTipping());  // far too many moves for a tap
    EXPECT_EQ(truck()->getWorld()->GetJointCount(), kJointsAtRest);
    EXPECT_FLOAT_EQ(motor(0), 0);
    EXPECT_FLOAT_EQ(motor(1), 0);
    // Released on the move, it stops where it is and the wheels stand still.
    const float x = truckAt().x;
    seconds(1);
    EXPECT_NEAR(truckAt().x, x, 0.5f);
    EXPECT_FLOAT_EQ(motor(0), 0);
}

TEST_F(TruckTest, DraggedAgainstTheRightEdgeTheTruckStopsInsideTheScreen) {
    settle();
    touch(TouchPhase::Began, cab());
    frames(1);
    for (int i = 0; i < 40; ++i) {
        touch(TouchPhase::Moved, cab() + Vec2{static_cast<float>(10 * i), 0});
        frames(1);
    }
    touch(TouchPhase::Moved, {900, cab().y});
    seconds(2);
    // The bed's floor reaches past the chassis and meets the edge first.
    EXPECT_LE(bedRight(), VisibleRect::rightBottom().x + 1);
    EXPECT_GT(bedRight(), VisibleRect::rightBottom().x - 3);
    touch(TouchPhase::Ended, {900, cab().y});
    frames(1);
    EXPECT_EQ(truck()->getDragJoint(), nullptr);
}

// The tipping bed and the balls landing on it push the truck. Held up by its slide, it had
// nothing to stop it and coasted on by itself, as far as the left wall.
TEST_F(TruckTest, AfterATipTheTruckStaysWhereItStood) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1136, 640}, Vec2{1024, 768}}) {
        // Clear of the right edge: there the tipping bed meets the edge and pushes the truck off it.
        for (const float draggedBy : {0.0f, -100.0f, -40.0f}) {
            SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y << ", dragged by " << draggedBy);
            startGame(window.x, window.y);
            open();
            settle();
            if (draggedBy != 0) {
                const Vec2 from = cab();
                touch(TouchPhase::Began, from);
                frames(1);
                for (int i = 1; i <= 20; ++i) {
                    touch(TouchPhase::Moved, from + Vec2{draggedBy * i / 20, 0});
                    frames(1);
                }
                seconds(1);
                touch(TouchPhase::Ended, from + Vec2{draggedBy, 0});
                frames(1);
            }
            const float stood = truckAt().x;
            press(cab(), 0);
            ASSERT_TRUE(truck()->isTipping());
            float furthest = 0;
            for (int i = 0; i < 45 * 60; ++i) {
                frames(1);
                furthest = std::max(furthest, std::fabs(truckAt().x - stood));
            }
            EXPECT_FALSE(truck()->isTipping());
            EXPECT_LT(std::fabs(truckAt().x - stood), 1.0f);
            // The bed swinging back rocks it forward a little until the bed is welded on again.
            EXPECT_LT(furthest, 6.0f);
        }
    }
}

TEST_F(TruckTest, AShortPressOnTheTruckItsBedOrAWheelTipsTheBed) {
    struct Case {
        const char* what;
        Vec2 offset;  // from the truck's centre
        int moves;
        Vec2 step;
        bool tips;
    };
    const Case cases[] = {
        {"cab, no move", {-60, 0}, 0, {2, 0}, true},
        {"cab, three moves", {-60, 0}, 3, {2, 0}, true},
        {"cab, four moves", {-60, 0}, 4, {2, 0}, false},
        {"cab, slid off the truck in three moves", {-60, 0}, 3, {0, 60}, true},
        {"bed beyond the truck's box", {103, 17}, 0, {2, 0}, true},
        // Outside the truck's box moves raise nothing: no drag joint.
        {"rear wheel below the truck's box, many moves", {48, -38}, 9, {2, 0}, true},
        {"wheel picture outside every fixture", {48, -51}, 0, {2, 0}, true},
        {"sky above the truck", {0, 80}, 0, {2, 0}, false},
        {"road before the truck", {-130, -40}, 0, {2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startGame(960, 640);
        open();
        settle();
        press(truckAt() + c.offset, c.moves, c.step);
        EXPECT_EQ(truck()->isTipping(), c.tips);
        EXPECT_EQ(truck()->getHingeJoint() != nullptr, c.tips);
        EXPECT_EQ(truck()->getWeldJoint() == nullptr, c.tips);
        EXPECT_EQ(truck()->getDragJoint(), nullptr);
    }
}

TEST_F(TruckTest, ATipDropsTenBallsBehindTheTruckWeldsTheBedBackAndClearsTheBalls) {
    settle();
    press(cab(), 0);
    ASSERT_TRUE(truck()->isTipping());
    seconds(0.5f);
    EXPECT_NEAR(truck()->getBedBody()->GetAngle(), -1.0f, 0.06f);  // held at the upper limit
    EXPECT_EQ(bodies(), kBodiesWithoutBalls);
    EXPECT_EQ(ballSounds(), 0);

    frames(6);  // 0.6 s after the tip
    EXPECT_EQ(bodies(), kBodiesWithoutBalls + Truck::kBallCount);
    EXPECT_EQ(ballSounds(), 1);
    const int truckZ = truck()->getTruckSprite()->getLocalZOrder();
    for (int i = 0; i < Truck::kBallCount; ++i) {
        Sprite* ball = truck()->getBallSprite(i);
        ASSERT_NE(ball, nullptr);
        EXPECT_LT(ball->getLocalZOrder(), truckZ);
        EXPECT_LT(ball->getLocalZOrder(), truck()->getBedSprite()->getLocalZOrder());
        EXPECT_EQ(ball->describeImage().find("letters/truckscene/ball"), 0u) << ball->describeImage();
    }
    seconds(2);
    for (int i = 0; i < Truck::kBallCount; ++i) {
        const Vec2 p = at(truck()->getBallBody(i));
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_TRUE(VisibleRect::getVisibleRect().containsPoint(p)) << i << ": " << p.x << ", " << p.y;
    }

    seconds(1.4f);  // 4.0 s after the tip: welded back
    EXPECT_FALSE(truck()->isTipping());
    EXPECT_EQ(truck()->getHingeJoint(), nullptr);
    EXPECT_NE(truck()->getWeldJoint(), nullptr);
    EXPECT_EQ(truck()->getWorld()->GetJointCount(), kJointsAtRest);
    EXPECT_EQ(bodies(), kBodiesWithoutBalls + Truck::kBallCount);
    seconds(0.2f);  // 4.2 s: the balls stop and shrink away
    EXPECT_EQ(bodies(), kBodiesWithoutBalls);
    EXPECT_NEAR(truck()->getBedBody()->GetAngle(), 0, 0.05f);
    const std::size_t children = truck()->getChildrenCount();
    seconds(1.6f);  // 5.8 s: they have gone
    EXPECT_EQ(truck()->getChildrenCount(), children - Truck::kBallCount);
    EXPECT_EQ(ballSounds(), 1);
}

TEST_F(TruckTest, WhileTheBedIsUpTouchesDoNothingButTheLetter) {
    settle();
    press(cab(), 0);
    ASSERT_TRUE(truck()->isTipping());
    const float x = truckAt().x;
    // A drag on the truck: no joint, the truck stays.
    touch(TouchPhase::Began, cab());
    frames(1);
    EXPECT_EQ(truck()->getDragJoint(), nullptr);
    touch(TouchPhase::Moved, cab() + Vec2{-80, 0});
    frames(1);
    touch(TouchPhase::Ended, cab() + Vec2{-80, 0});
    frames(1);
    EXPECT_NEAR(truckAt().x, x, 3);  // only the bed's swing nudges it
    EXPECT_EQ(truck()->getWorld()->GetJointCount(), kJointsAtRest);  // hinge for weld

    // A finger that went down while the bed was up and lifts once it is back tips nothing.
    seconds(3.5f);
    ASSERT_TRUE(truck()->isTipping());
    touch(TouchPhase::Began, cab());
    frames(1);
    seconds(0.5f);
    ASSERT_FALSE(truck()->isTipping());
    touch(TouchPhase::Ended, cab());
    frames(1);
    EXPECT_FALSE(truck()->isTipping());

    // The letter speaks while the bed is up.
    seconds(2);
    press(cab(), 0);
    ASSERT_TRUE(truck()->isTipping());
    audio.clear();
    press(truck()->getLetter()->getPosition(), 0);
    EXPECT_EQ(count("letter_t"), 1);
}

TEST_F(TruckTest, ANewTipAfterTheBedIsBackLetsTheOldBallsGoAndBringsNewOnes) {
    settle();
    press(cab(), 0);
    seconds(4.0f);
    ASSERT_FALSE(truck()->isTipping());
    ASSERT_EQ(bodies(), kBodiesWithoutBalls + Truck::kBallCount);
    press(cab(), 0);  // before the old balls are cleared
    ASSERT_TRUE(truck()->isTipping());
    seconds(0.2f);
    EXPECT_EQ(bodies(), kBodiesWithoutBalls);  // the old balls went at 4.2 s
    EXPECT_EQ(truck()->getBallBody(0), nullptr);
    seconds(0.4f);
    EXPECT_EQ(bodies(), kBodiesWithoutBalls + Truck::kBallCount);
    EXPECT_NE(truck()->getBallBody(0), nullptr);
    EXPECT_EQ(ballSounds(), 2);
    seconds(4.0f);  // the second round ends as the first did
    EXPECT_EQ(bodies(), kBodiesWithoutBalls);
    EXPECT_FALSE(truck()->isTipping());
}

TEST_F(TruckTest, ACoastingTruckTurnsItsWheelsOnlyAtOneMetreASecondOrMore) {
    settle();
    struct Case {
        float vx;       // metres per second
        float motor;    // expected after the frame
    };
    const Case cases[] = {{2, -Truck::kIdleMotorSpeed},   {-2, Truck::kIdleMotorSpeed},
                          {1, -Truck::kIdleMotorSpeed},   {0.99f, 7},
                          {-0.99f, 7},                    {0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        setMotors(7);
        truck()->getTruckBody()->SetLinearVelocity({c.vx, 0});
        truck()->update(0);  // a step of no time keeps the speed as set
        EXPECT_FLOAT_EQ(motor(0), c.motor);
        EXPECT_FLOAT_EQ(motor(1), c.motor);
    }
    // An asleep truck leaves the motors alone.
    setMotors(7);
    truck()->getTruckBody()->SetAwake(false);
    truck()->update(0);
    EXPECT_FLOAT_EQ(motor(0), 7);
}

TEST_F(TruckTest, TapsOnTheLetterTipNothing) {
    seconds(0.25f);
    const Vec2 letter = truck()->getLetter()->getPosition();
    press(letter, 0);
    seconds(2);
    press(letter, 0);
    EXPECT_EQ(count("letter_t"), 2);
    EXPECT_FALSE(truck()->isTipping());
}

TEST_F(TruckTest, WithoutAnyPicturesTheSceneStillRunsATipAndClearsItsBalls) {
    startGameWithoutResources();
    open();
    settle();
    // Every picture is empty, so a sprite is only its point; a press there tips.
    press(truck()->getTruckSprite()->getPosition(), 0);
    EXPECT_TRUE(truck()->isTipping());
    seconds(1);
    EXPECT_EQ(bodies(), kBodiesWithoutBalls + Truck::kBallCount);
    for (int i = 0; i < Truck::kBallCount; ++i) {
        const b2Body* ball = truck()->getBallBody(i);
        EXPECT_GT(ball->GetMass(), 0);
        ASSERT_TRUE(std::isfinite(ball->GetPosition().x) && std::isfinite(ball->GetPosition().y));
    }
    press({100, 200}, 3);
    seconds(5);
    EXPECT_EQ(bodies(), kBodiesWithoutBalls);
    EXPECT_FALSE(truck()->isTipping());
}

}  // namespace

// The B scene with real Box2D: a straight drop is silent, an edge strike on the move bumps once
// and pulls the second face, the face comes back only in the middle, a grab calms it without
// re-arming the bump, one joint per ball, the letter tap, and a seeded monkey that never gets
// the ball off the screen.
#include <box2d/box2d.h>

#include <algorithm>
#include <random>

#include "AlphabetScenes/Ball.h"
#include "GameTest.h"
#include "letterScene.h"
#include "engine/scene/Menu.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

constexpr float kRadius = 40;  // points: half the ball picture's width
const char* const kHappy = "letters/ballscene/expression1.png";
const char* const kBumped = "letters/ballscene/expression2.png";

class BallTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 2);
        run(Ball::scene());
    }
    static Ball* ball() {
        return dynamic_cast<Ball*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static b2Body* body() { return ball()->getBallBody(); }
    static Vec2 ballAt() { return {body()->GetPosition().x * Ball::kRatio, body()->GetPosition().y * Ball::kRatio}; }
    static std::string face() { return ball()->getFaceSprite()->describeImage(); }
    int bumps() const { return count("b_ball_touch"); }
    int lettersSpoken() const { return count("letter_b"); }
    int count(const std::string& name) const {
        const std::vector<std::string> played = effectsPlayed();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [&](const std::string& p) { return p.find(name) != std::string::npos; }));
    }
    // Puts the ball somewhere and holds it still there: no gravity, no speed, awake or asleep.
    static void placeStill(Vec2 at, bool awake = true) {
        body()->SetGravityScale(0);
        body()->SetLinearVelocity({0, 0});
        body()->SetAngularVelocity(0);
        body()->SetAwake(awake);
        body()->SetTransform({at.x / Ball::kRatio, at.y / Ball::kRatio}, 0);
    }
    static void launch(Vec2 from, b2Vec2 velocity) {
        placeStill(from);
        body()->SetGravityScale(1);
        body()->SetLinearVelocity(velocity);
    }
    static bool inMiddle(Vec2 p) { return p.x > 144 && p.x < 336 && p.y > 102.4f && p.y < 224; }
    // Frames until the first bump is heard; false if none within `limit` frames.
    bool untilBump(int limit) {
        const int before = bumps();
        for (int i = 0; i < limit && bumps() == before; ++i) frames(1);
        return bumps() > before;
    }
    // A finger put on the ball, moved to `to` in even steps over `steps` frames, then lifted.
    void fling(Vec2 to, int steps) {
        const Vec2 from = ballAt();
        touch(TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        touch(TouchPhase::Ended, to);
        frames(1);
    }
};

TEST_F(BallTest, AStraightDropBouncesWithoutABumpAndTheLetterHasNoBody) {
    EXPECT_EQ(body()->GetWorld()->GetBodyCount(), 2);  // the fence and the ball
    EXPECT_FLOAT_EQ(body()->GetFixtureList()->GetShape()->m_radius, kRadius / Ball::kRatio);
    const float startX = ballAt().x;
    float lowest = 1000;
    bool rose = false;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        lowest = std::min(lowest, ballAt().y);
        rose = rose || (lowest < kRadius + 1 && body()->GetLinearVelocity().y > 0.5f);
    }
    EXPECT_TRUE(rose);  // it did bounce off the floor
    EXPECT_FLOAT_EQ(ballAt().x, startX);
    EXPECT_EQ(bumps(), 0);
    EXPECT_EQ(face(), kHappy);
}

TEST_F(BallTest, AStrikeOnTheMoveBumpsOnceAndPullsTheSecondFaceUntilTheMiddle) {
    struct Throw {
        const char* wall;
        Vec2 from;
        b2Vec2 velocity;  // metres per second
    };
    const Throw throws[] = {
        {"right", {380, 200}, {15, 3}},
        {"left", {100, 230}, {-15, 2}},
        {"ceiling", {300, 230}, {4, 15}},
        {"floor", {200, 90}, {6, -14}},
        {"into the bottom left corner", {90, 90}, {-12, -12}},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.wall);
        startGame(960, 640);
        open();
        frames(1);
        launch(t.from, t.velocity);
        ASSERT_TRUE(untilBump(60));
        EXPECT_EQ(face(), kBumped);
        // Whatever it strikes on the way, the next sound needs the face back, and that needs the middle.
        for (int i = 0; i < 600 && face() == kBumped; ++i) {
            frames(1);
            EXPECT_EQ(bumps(), 1);
        }
        ASSERT_EQ(face(), kHappy);
        EXPECT_TRUE(inMiddle(ballAt()));
    }
}

TEST_F(BallTest, TheFaceComesBackOnlyWhenTheAwakeBallIsInsideTheMiddleRegion) {
    // The middle region of a 480 x 320 screen: x 144..336, y 102.4..224, edges excluded.
    struct Place {
        Vec2 at;
        bool awake;
        bool back;
    };
    const Place places[] = {
        {{240, 160}, true, true},  {{145, 103.5f}, true, true}, {{335, 223}, true, true},
        {{143, 160}, true, false}, {{337, 160}, true, false},   {{240, 101.5f}, true, false},
        {{240, 225}, true, false}, {{240, 160}, false, false},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(::testing::Message() << p.at.x << ", " << p.at.y << (p.awake ? " awake" : " asleep"));
        startGame(960, 640);
        open();
        frames(1);
        launch({380, 200}, {15, 3});
        ASSERT_TRUE(untilBump(60));
        placeStill(p.at, p.awake);
        frames(1);
        EXPECT_EQ(face(), p.back ? kHappy : kBumped);
        // Back in the middle re-arms the bump; otherwise the next strike is silent as well.
        launch({380, 200}, {15, 3});
        untilBump(60);
        EXPECT_EQ(bumps(), p.back ? 2 : 1);
    }
}

TEST_F(BallTest, AGrabCalmsTheFaceAtOnceButOnlyTheMiddleReArmsTheBump) {
    launch({380, 70}, {15, -2});
    ASSERT_TRUE(untilBump(60));
    ASSERT_EQ(face(), kBumped);

    touch(TouchPhase::Began, ballAt());
    frames(1);
    EXPECT_EQ(face(), kHappy);
    EXPECT_EQ(body()->GetWorld()->GetJointCount(), 1);
    // Along the floor, below the middle region, into the left wall.
    for (int i = 1; i <= 20; ++i) {
        touch(TouchPhase::Moved, {380 - i * 18.0f, 60});
        frames(1);
        ASSERT_LT(ballAt().y, 102);
    }
    touch(TouchPhase::Ended, {20, 60});
    frames(1);
    EXPECT_EQ(body()->GetWorld()->GetJointCount(), 0);
    bool struck = false;  // Box2D turns a ball round just before the touch: within a frame's travel
    for (int i = 0; i < 60; ++i) {
        frames(1);
        struck = struck || (ballAt().x < kRadius + 8 && body()->GetLinearVelocity().x > 0);
    }
    EXPECT_TRUE(struck);
    EXPECT_EQ(bumps(), 1);
    EXPECT_EQ(face(), kHappy);
}

TEST_F(BallTest, ASecondFingerOnTheHeldBallMakesNoSecondJoint) {
    seconds(1.5f);  // resting on the floor
    touch(TouchPhase::Began, ballAt(), 0);
    frames(1);
    touch(TouchPhase::Began, ballAt(), 1);
    frames(1);
    EXPECT_EQ(body()->GetWorld()->GetJointCount(), 1);
    EXPECT_EQ(logCount("You touched a body"), 2);
}

TEST_F(BallTest, ADropOnTheLetterLetsGoThenSpeaksBOutsideTheGuard) {
    seconds(2.6f);  // spoken on arrival; the guard has cleared
    ASSERT_EQ(lettersSpoken(), 1);
    const Vec2 letter{VisibleRect::center().x + 60, VisibleRect::center().y + 37.5f};  // its middle
    fling(letter, 10);
    EXPECT_EQ(body()->GetWorld()->GetJointCount(), 0);
    EXPECT_EQ(lettersSpoken(), 2);
    tap(letter);
    EXPECT_EQ(lettersSpoken(), 2);  // within 2 s of the last
    seconds(2.0f);
    tap({VisibleRect::center().x - 3, letter.y});  // just left of its image
    EXPECT_EQ(lettersSpoken(), 2);
    tap(letter);
    EXPECT_EQ(lettersSpoken(), 3);
}

TEST_F(BallTest, FromThePickerAThrowIsHeardAfterTheLetterName) {
    run(letterScene::scene());
    audio.clear();
    std::vector<Node*> pending{Director::getInstance().getRunningScene()};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (auto* item = dynamic_cast<MenuItemLabel*>(node); item && item->getTag() == 2) {
            const Rect box = item->getBoundingBoxInWorld();
            tap({box.getMidX(), box.getMidY()});
            break;
        }
        for (Node* child : node->getChildren()) pending.push_back(child);
    }
    frames(1);
    ASSERT_EQ(runningLayerClass(), "Ball");
    seconds(1.5f);
    fling({470, 250}, 6);
    seconds(1.0f);
    const std::vector<std::string> played = effectsPlayed();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], "sounds/letter_b.ogg");
    EXPECT_EQ(played[1], "sounds/b_ball_touch.ogg");
    EXPECT_EQ(face(), kBumped);
}

TEST_F(BallTest, TenThousandRandomDragsNeverGetTheBallOffTheScreen) {
    std::mt19937 random(20261223);
    std::uniform_real_distribution<float> x(0, 480), y(0, 320), near(-1.2f * kRadius, 1.2f * kRadius);
    std::uniform_int_distribution<int> moves(0, 4), coin(0, 1);
    const Rect screen = VisibleRect::getVisibleRect();
    // Anywhere but the three buttons, which would leave the scene.
    const auto onButton = [&](Vec2 p) {
        return (p.y < screen.getMinY() + 54 && (p.x < screen.getMinX() + 54 || p.x > screen.getMaxX() - 54)) ||
               (p.y > screen.getMaxY() - 54 && p.x > screen.getMaxX() - 54);
    };
    const auto anywhere = [&] {
        Vec2 p{x(random), y(random)};
        while (onButton(p)) p = {x(random), y(random)};
        return p;
    };
    float deepest = 0;
    const auto check = [&] {
        frames(1);
        const Vec2 p = ballAt();
        deepest = std::max({deepest, screen.getMinX() - (p.x - kRadius), (p.x + kRadius) - screen.getMaxX(),
                            screen.getMinY() - (p.y - kRadius), (p.y + kRadius) - screen.getMaxY()});
    };
    for (int drag = 0; drag < 10000; ++drag) {
        Vec2 start = coin(random) ? ballAt() + Vec2(near(random), near(random)) : anywhere();
        if (onButton(start)) start = anywhere();
        touch(TouchPhase::Began, start);
        check();
        for (int m = moves(random); m > 0; --m) {
            touch(TouchPhase::Moved, anywhere());
            check();
        }
        touch(TouchPhase::Ended, anywhere());
        check();
    }
    ASSERT_EQ(runningLayerClass(), "Ball");
    EXPECT_LT(deepest, 2.0f);  // points past an edge: contact slop, never a way out
    EXPECT_TRUE(screen.containsPoint(ballAt()));
}

}  // namespace

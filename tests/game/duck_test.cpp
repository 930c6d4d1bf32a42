// The D scene with real Box2D: the pond, its five wave rows and the duck on every screen shape;
// the rows' sway and bob; the tap-or-drag rule by the move count, the splash by the move count
// and its pace during a long drag; the one-second tap lock; a second finger; the duck keeping
// its height wherever it is held and staying where it is let go; the letter's guard; the tune;
// and the scene without any pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Duck.h"
#include "GameTest.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class DuckTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 4);
        run(Duck::scene());
    }
    static Duck* duck() { return dynamic_cast<Duck*>(Director::getInstance().getRunningScene()->getChildren().front()); }
    static Vec2 duckAt() { return physics::toPoints(duck()->getDuckBody()->GetPosition(), Duck::kRatio); }
    int quacks() const { return played("d_duck_ontap"); }
    int splashes() const { return played("w_wyd_splash"); }
    // A press on the duck, `moves` moves a point apart along the water, and the release there.
    void press(int moves, Vec2 at) {
        touch(TouchPhase::Began, at);
        frames(1);
        for (int i = 1; i <= moves; ++i) {
            touch(TouchPhase::Moved, at + Vec2{static_cast<float>(i), 0});
            frames(1);
        }
        touch(TouchPhase::Ended, at + Vec2{static_cast<float>(moves), 0});
        frames(1);
    }
};

TEST_F(DuckTest, BuildsThePondTheRowsAndTheDuckOnEveryScreenShape) {
    // The letter comes in front of the back rows that its foot meets at the top of their bob:
    // none on most screens, two on a wide one.
    const struct {
        Vec2 window;
        int letterZ;
    } shapes[] = {{{960, 640}, 2}, {{1920, 1080}, 5}, {{1024, 768}, 2}};
    for (const auto& [window, letterZ] : shapes) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        b2World* world = duck()->getWorld();
        ASSERT_EQ(world->GetBodyCount(), 2);  // fence and duck
        int edges = 0;
        float floorY = 1e9f;
        for (const b2Fixture* f = duck()->getFenceBody()->GetFixtureList(); f; f = f->GetNext()) {
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            ++edges;
            if (edge->m_vertex1.y == edge->m_vertex2.y) floorY = std::min(floorY, edge->m_vertex1.y);
        }
        EXPECT_EQ(edges, 4);
        const float windowHeight = Director::getInstance().getWinSize().height;
        EXPECT_NEAR(floorY * Duck::kRatio, VisibleRect::leftBottom().y + windowHeight / 10, 1e-3f);

        const Sprite* duckSprite = duck()->getDuckSprite();
        const Size size = duckSprite->getContentSize();
        EXPECT_EQ(duckSprite->describeImage(), "duck1.png");
        EXPECT_NEAR(duckAt().x, VisibleRect::center().x, 1e-3f);
        EXPECT_NEAR(duckAt().y, VisibleRect::center().y - 0.1f * size.height, 1e-3f);
        EXPECT_EQ(duckSprite->getLocalZOrder(), 6);
        const b2Body* body = duck()->getDuckBody();
        EXPECT_TRUE(body->IsFixedRotation());
        EXPECT_NEAR(body->GetMass(), 3.0f * size.width * size.height / (Duck::kRatio * Duck::kRatio), 1e-3f);
        const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
        EXPECT_NEAR((box->m_vertices[2].x - box->m_vertices[0].x) * Duck::kRatio, size.width, 1e-3f);
        EXPECT_NEAR((box->m_vertices[2].y - box->m_vertices[0].y) * Duck::kRatio, size.height, 1e-3f);

        // Rows at a seventh, a half, one, one and a half and two of the front row's heights.
        const float h = duck()->getWave(0)->getContentSize().height;
        const float heights[Duck::kWaveRows] = {1.0f / 7, 0.5f, 1, 1.5f, 2};
        const int z[Duck::kWaveRows] = {8, 7, 5, 4, 3};
        for (int row = 0; row < Duck::kWaveRows; ++row) {
            const Sprite* wave = duck()->getWave(row);
            EXPECT_FLOAT_EQ(wave->getPositionX(), VisibleRect::bottom().x) << row;
            EXPECT_NEAR(wave->getPositionY(), VisibleRect::bottom().y + heights[row] * h, 0.01f) << row;
            EXPECT_EQ(wave->getLocalZOrder(), z[row]) << row;
            // Wide enough that no end shows while the row sways.
            EXPECT_LE(wave->getBoundingBox().getMinX() + 15, VisibleRect::leftBottom().x) << row;
        }
        const Sprite* letter = duck()->getLetterSprite();
        const Size l = letter->getContentSize();
        // At the top right, moved left until it is clear of the picker button in the corner.
        const float picker = Sprite::create("abcbutton.png")->getContentSize().width;
        EXPECT_NEAR(letter->getPositionX() + 0.5f * l.width, VisibleRect::rightTop().x - 5 - picker - 5, 1e-3f);
        EXPECT_NEAR(letter->getPositionY(), VisibleRect::rightTop().y - l.height / 1.8f, 1e-3f);
        EXPECT_EQ(letter->getLocalZOrder(), letterZ);
    }
}

TEST_F(DuckTest, EachRowSwaysItsOwnWayAndBobsOverTwoAndAHalfSecondsAMove) {
    std::vector<Vec2> start;
    for (int row = 0; row < Duck::kWaveRows; ++row) start.push_back(duck()->getWave(row)->getPosition());
    const float firstSway[Duck::kWaveRows] = {15, -15, 15, -15, 15};
    seconds(2.5f);
    for (int row = 0; row < Duck::kWaveRows; ++row) {
        const Vec2 moved = duck()->getWave(row)->getPosition() - start[row];
        EXPECT_NEAR(moved.x, firstSway[row], 0.2f) << row;
        EXPECT_NEAR(moved.y, 10, 0.2f) << row;
    }
    seconds(2.5f);
    for (int row = 0; row < Duck::kWaveRows; ++row) {
        EXPECT_NEAR(duck()->getWave(row)->getPositionX(), start[row].x, 0.2f) << row;
        EXPECT_NEAR(duck()->getWave(row)->getPositionY(), start[row].y, 0.2f) << row;
    }
}

TEST_F(DuckTest, TheDuckRocksTenDegreesEachWayWhileItsBodyNeverTurns) {
    seconds(1);
    EXPECT_NEAR(duck()->getDuckSprite()->getRotation(), -10, 0.2f);
    seconds(2);
    EXPECT_NEAR(duck()->getDuckSprite()->getRotation(), 10, 0.2f);
    seconds(1);
    EXPECT_NEAR(duck()->getDuckSprite()->getRotation(), 0, 0.2f);
    EXPECT_FLOAT_EQ(duck()->getDuckBody()->GetAngle(), 0);
}

TEST_F(DuckTest, AReleaseAfterAtMostThreeMovesIsATapThatQuacksAndFlaps) {
    struct Case {
        int moves;
        bool tap;
    };
    const Case cases[] = {{0, true}, {1, true}, {3, true}, {4, false}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const int before = quacks();
        press(c.moves, duckAt());
        EXPECT_EQ(quacks(), before + (c.tap ? 1 : 0));
        EXPECT_EQ(duck()->isTapLocked(), c.tap);
        frames(6);
        const std::string image = duck()->getDuckSprite()->describeImage();
        if (c.tap) {
            EXPECT_NE(image, "duck1.png");
        } else {
            EXPECT_EQ(image, "duck1.png");
        }
        seconds(1.1f);
        EXPECT_FALSE(duck()->isTapLocked());
        EXPECT_EQ(duck()->getDuckSprite()->describeImage(), "duck1.png");  // the frame from before
    }
}

TEST_F(DuckTest, TheFirstTapBeforeAnyGrabCountsAndAReleaseOffTheDuckDoesNot) {
    duck()->endTouchAtPosition(duckAt());  // a release with no press before it
    EXPECT_EQ(quacks(), 1);
    seconds(1.1f);
    const Size size = duck()->getDuckSprite()->getContentSize();
    press(0, duckAt() + Vec2{0, size.height});  // above the duck: no grab, no tap
    EXPECT_EQ(duck()->getGrabbedBody(), nullptr);
    EXPECT_EQ(quacks(), 1);
}

TEST_F(DuckTest, TapsLessThanASecondApartQuackOnce) {
    tap(duckAt());
    seconds(0.5f);
    tap(duckAt());
    EXPECT_EQ(quacks(), 1);
    seconds(0.4f);  // 58 frames after the first
    tap(duckAt());
    EXPECT_EQ(quacks(), 1);
    seconds(0.1f);
    tap(duckAt());
    EXPECT_EQ(quacks(), 2);
}

TEST_F(DuckTest, ADragSplashesOnlyFromTheSixthMove) {
    struct Case {
        int moves;
        int splashes;
    };
    const Case cases[] = {{1, 0}, {5, 0}, {6, 1}, {12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const int before = splashes();
        press(c.moves, duckAt());
        seconds(0.5f);  // the pending splash comes 0.4 s after the first move
        EXPECT_EQ(splashes(), before + c.splashes);
        seconds(1);
    }
    EXPECT_EQ(quacks(), 1);  // only the one-move press was a tap
}

TEST_F(DuckTest, ALongDragSplashesAboutEveryFourTenthsOfASecond) {
    const Vec2 start = duckAt();
    touch(TouchPhase::Began, start);
    frames(1);
    for (int i = 0; i < 240; ++i) {  // four seconds of a finger going to and fro
        touch(TouchPhase::Moved, {start.x + 80 * std::sin(i * 0.05f), start.y});
        frames(1);
    }
    touch(TouchPhase::Ended, duckAt());
    frames(1);
    EXPECT_GE(splashes(), 9);
    EXPECT_LE(splashes(), 10);
    EXPECT_EQ(quacks(), 0);
}

TEST_F(DuckTest, TheDuckFollowsTheFingerSidewaysAtItsHeightWhereverItIsHeld) {
    const Size size = duck()->getDuckSprite()->getContentSize();
    // Near its top, middle and bottom: the held point stays level, so the duck does too.
    for (const float dy : {0.4f * size.height, 0.0f, -0.4f * size.height}) {
        SCOPED_TRACE(dy);
        const Vec2 start = duckAt();
        const Vec2 held = start + Vec2{0, dy};
        touch(TouchPhase::Began, held);
        frames(1);
        ASSERT_EQ(duck()->getGrabbedBody(), duck()->getDuckBody());
        ASSERT_NE(duck()->getDragJoint(), nullptr);
        for (int i = 1; i <= 120; ++i) {  // right and up, then left and down
            const float t = i / 120.0f;
            touch(TouchPhase::Moved, held + Vec2{100 * std::sin(t * 6.283f), 60 * std::sin(t * 12.566f)});
            frames(1);
            ASSERT_NEAR(duckAt().y, start.y, 0.5f) << i;
        }
        touch(TouchPhase::Moved, held + Vec2{-60, 40});
        seconds(1.5f);
        EXPECT_NEAR(duckAt().x, start.x - 60, 2);
        touch(TouchPhase::Ended, held);
        frames(1);
        EXPECT_EQ(duck()->getDragJoint(), nullptr);
        EXPECT_EQ(duck()->getGrabbedBody(), nullptr);
        EXPECT_EQ(duck()->getWorld()->GetJointCount(), 0);
        // No gravity: let go, it stays there rocking.
        const Vec2 released = duckAt();
        seconds(2);
        EXPECT_NEAR(duckAt().x, released.x, 1);
        EXPECT_NEAR(duckAt().y, start.y, 0.5f);
        // Back to the middle for the next grip.
        touch(TouchPhase::Began, duckAt());
        frames(1);
        touch(TouchPhase::Moved, {VisibleRect::center().x, duckAt().y});
        seconds(1.5f);
        touch(TouchPhase::Ended, duckAt());
        seconds(1);
    }
}

TEST_F(DuckTest, ASecondFingerDuringADragIsIgnored) {
    const Vec2 start = duckAt();
    touch(TouchPhase::Began, start, 0);
    frames(1);
    b2MouseJoint* joint = duck()->getDragJoint();
    ASSERT_NE(joint, nullptr);
    duck()->beganTouchAtPosition(start + Vec2{10, 5});
    EXPECT_EQ(duck()->getDragJoint(), joint);
    EXPECT_EQ(duck()->getWorld()->GetJointCount(), 1);
    EXPECT_EQ(duck()->getMoveCounter(), 1);
    EXPECT_EQ(logCount("You touched a body"), 1);
}

TEST_F(DuckTest, TheDuckFramesSnapToWholePoints) {
    duck()->getDuckBody()->SetTransform({7.31f, 4.77f}, 0);
    frames(1);
    const Vec2 at = duck()->getDuckSprite()->getPosition();
    EXPECT_FLOAT_EQ(at.x, std::trunc(duck()->getDuckBody()->GetPosition().x * Duck::kRatio));
    EXPECT_FLOAT_EQ(at.y, std::trunc(duck()->getDuckBody()->GetPosition().y * Duck::kRatio));
}

TEST_F(DuckTest, WithoutAnyPicturesTheDuckStillFloatsAndCanBeDraggedAndTapped) {
    startGameWithoutResources();
    open();
    EXPECT_GT(duck()->getDuckBody()->GetMass(), 0);
    const Vec2 start = duckAt();
    press(10, start);
    tap(start);
    tap(duck()->getLetterSprite()->getPosition());
    seconds(2);
    EXPECT_TRUE(std::isfinite(duckAt().x) && std::isfinite(duckAt().y));
    EXPECT_NEAR(duckAt().y, start.y, 0.5f);
}

}  // namespace

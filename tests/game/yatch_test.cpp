// The Y scene with real Box2D: the sea, its five wave rows, the yacht and its sails on every
// screen shape; the rows' quicker sway; the yacht sinking onto the raised floor and held under the
// lowered ceiling; the grab only inside the physics box; the release on the boat or its sails,
// however long the drag, swinging the sails by a slant; the one-second lock; the splash by the
// move count; a second finger; the letter's guard; the tune; and the scene without any pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Yatch.h"
#include "GameTest.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class YatchTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 25);
        run(Yatch::scene());
    }
    static Yatch* yatch() {
        return dynamic_cast<Yatch*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 bodyAt() { return physics::toPoints(yatch()->getYatchBody()->GetPosition(), Yatch::kRatio); }
    // The middle of the hull's picture, which hangs from the body by its top edge.
    static Vec2 hullAt() { return bodyAt() - Vec2{0, yatch()->getYatchSprite()->getContentSize().height / 2}; }
    static float boxHalfHeight() {
        const auto* box = static_cast<const b2PolygonShape*>(yatch()->getYatchBody()->GetFixtureList()->GetShape());
        return box->m_vertices[2].y * Yatch::kRatio;
    }
    static std::vector<float> fenceLevels() {  // heights of the level edges, in points
        std::vector<float> levels;
        for (const b2Fixture* f = yatch()->getFenceBody()->GetFixtureList(); f; f = f->GetNext()) {
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            if (edge->m_vertex1.y == edge->m_vertex2.y) levels.push_back(edge->m_vertex1.y * Yatch::kRatio);
        }
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    int bells() const { return played("y_yatch_ontap"); }
    int splashes() const { return played("w_wyd_splash"); }
    // A press at `at`, `moves` moves a point apart, and the release at `release`.
    void press(Vec2 at, int moves, Vec2 release) {
        touch(TouchPhase::Began, at);
        frames(1);
        for (int i = 1; i <= moves; ++i) {
            touch(TouchPhase::Moved, at + Vec2{static_cast<float>(i), 0});
            frames(1);
        }
        touch(TouchPhase::Ended, release);
        frames(1);
    }
    void drag(Vec2 from, Vec2 to, float secondsLong) {
        touch(TouchPhase::Began, from);
        frames(1);
        const int steps = static_cast<int>(secondsLong * 60);
        for (int i = 1; i <= steps; ++i) {
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
    }
};

TEST_F(YatchTest, BuildsTheSeaTheRowsAndTheYachtOnEveryScreenShape) {
    // The letter comes in front of the back rows that its foot meets at the top of their bob:
    // the last row's crests on most screens, two rows on a wide one.
    const struct {
        Vec2 window;
        int letterZ;
    } shapes[] = {{{960, 640}, 4}, {{1920, 1080}, 5}, {{1024, 768}, 4}};
    for (const auto& [window, letterZ] : shapes) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        ASSERT_EQ(yatch()->getWorld()->GetBodyCount(), 2);  // fence and yacht
        EXPECT_FLOAT_EQ(yatch()->getWorld()->GetGravity().y, -1.5f);
        const float windowHeight = Director::getInstance().getWinSize().height;
        const std::vector<float> levels = fenceLevels();
        ASSERT_EQ(levels.size(), 2u);
        EXPECT_NEAR(levels[0], VisibleRect::leftBottom().y + windowHeight / 17, 1e-3f);
        EXPECT_NEAR(levels[1], VisibleRect::leftTop().y - windowHeight / 5.35f, 1e-3f);

        // The body starts half a wave above the hull's place, as wide as the hull and four
        // fifths of the whole boat high.
        const Sprite* hull = yatch()->getYatchSprite();
        const Size s = hull->getContentSize();
        const float h1 = yatch()->getWave(0)->getContentSize().height;
        const Vec2 lb = VisibleRect::leftBottom();
        EXPECT_NEAR(bodyAt().x, lb.x + 0.5f * s.width, 1e-3f);
        EXPECT_NEAR(bodyAt().y, lb.y + 2 * h1 + 0.5f * s.height, 0.05f);
        EXPECT_EQ(hull->getLocalZOrder(), 6);
        EXPECT_FLOAT_EQ(hull->getAnchorPoint().y, 1.0f);
        const b2Body* body = yatch()->getYatchBody();
        EXPECT_TRUE(body->IsFixedRotation());
        const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
        EXPECT_NEAR((box->m_vertices[2].x - box->m_vertices[0].x) * Yatch::kRatio, s.width, 1e-3f);
        const float boatHeight = Sprite::create("letters/yatchscene/yatch.png")->getContentSize().height;
        EXPECT_NEAR(2 * boxHalfHeight(), 0.8f * boatHeight, 1e-3f);
        EXPECT_NEAR(body->GetMass(), 3.0f * s.width * 0.8f * boatHeight / (Yatch::kRatio * Yatch::kRatio), 1e-3f);
        EXPECT_FLOAT_EQ(body->GetFixtureList()->GetRestitution(), 0.1f);

        // The sails stand on the hull at their pins, the jib drawn over the mainsail.
        const Sprite* top = yatch()->getTopPiece();
        const Sprite* middle = yatch()->getMiddlePiece();
        ASSERT_EQ(top->getParent(), hull);
        ASSERT_EQ(middle->getParent(), hull);
        EXPECT_NEAR(middle->getPositionX(), s.width / 2.11f, 1e-3f);
        EXPECT_NEAR(middle->getPositionY(), 0.7f * s.height, 1e-3f);
        EXPECT_NEAR(top->getPositionX(), s.width / 1.7f, 1e-3f);
        EXPECT_NEAR(top->getPositionY(), s.height / 1.05f, 1e-3f);
        EXPECT_FLOAT_EQ(middle->getAnchorPoint().x, 0.8f);
        EXPECT_FLOAT_EQ(top->getAnchorPoint().x, 0.2f);
        EXPECT_EQ(hull->getChildren().back(), top);

        const float heights[Yatch::kWaveRows] = {1.0f / 7, 0.5f, 1, 1.5f, 2};
        const int z[Yatch::kWaveRows] = {8, 7, 5, 4, 3};
        for (int row = 0; row < Yatch::kWaveRows; ++row) {
            const Sprite* wave = yatch()->getWave(row);
            EXPECT_FLOAT_EQ(wave->getPositionX(), VisibleRect::bottom().x) << row;
            EXPECT_NEAR(wave->getPositionY(), VisibleRect::bottom().y + heights[row] * h1, 0.05f) << row;
            EXPECT_EQ(wave->getLocalZOrder(), z[row]) << row;
        }
        const Sprite* letter = yatch()->getLetterSprite();
        const Size l = letter->getContentSize();
        // At the top right, moved left until it is clear of the picker button in the corner.
        const float picker = Sprite::create("abcbutton.png")->getContentSize().width;
        EXPECT_NEAR(letter->getPositionX() + 0.5f * l.width, VisibleRect::rightTop().x - 5 - picker - 5, 1e-3f);
        EXPECT_NEAR(letter->getPositionY(), VisibleRect::rightTop().y - l.height / 1.7f, 1e-3f);
        EXPECT_EQ(letter->getLocalZOrder(), letterZ);
    }
}

TEST_F(YatchTest, TheRowsSwayAndBobOverOneAndAHalfSecondsAMove) {
    std::vector<Vec2> start;
    for (int row = 0; row < Yatch::kWaveRows; ++row) start.push_back(yatch()->getWave(row)->getPosition());
    const float firstSway[Yatch::kWaveRows] = {15, -15, 15, -15, 15};
    seconds(1.5f);
    for (int row = 0; row < Yatch::kWaveRows; ++row) {
        const Vec2 moved = yatch()->getWave(row)->getPosition() - start[row];
        EXPECT_NEAR(moved.x, firstSway[row], 0.2f) << row;
        EXPECT_NEAR(moved.y, 10, 0.2f) << row;
    }
    seconds(1.5f);
    for (int row = 0; row < Yatch::kWaveRows; ++row) {
        EXPECT_NEAR(yatch()->getWave(row)->getPositionX(), start[row].x, 0.2f) << row;
        EXPECT_NEAR(yatch()->getWave(row)->getPositionY(), start[row].y, 0.2f) << row;
    }
}

TEST_F(YatchTest, TheYachtSinksSlowlyOntoTheRaisedFloorRockingButNeverTurning) {
    const float start = bodyAt().y;
    seconds(0.5f);
    EXPECT_LT(bodyAt().y, start);
    EXPECT_GT(bodyAt().y, start - 10);  // slowly
    seconds(0.5f);
    EXPECT_NEAR(yatch()->getYatchSprite()->getRotation(), -10, 0.2f);
    seconds(2);
    EXPECT_NEAR(yatch()->getYatchSprite()->getRotation(), 10, 0.2f);
    seconds(20);
    EXPECT_NEAR(bodyAt().y - boxHalfHeight(), fenceLevels()[0], 1.0f);
    EXPECT_FLOAT_EQ(yatch()->getYatchBody()->GetAngle(), 0);
    // Whole points, the picture on its body.
    const Vec2 at = yatch()->getYatchSprite()->getPosition();
    EXPECT_FLOAT_EQ(at.x, std::trunc(bodyAt().x));
    EXPECT_FLOAT_EQ(at.y, std::trunc(bodyAt().y));
}

TEST_F(YatchTest, OnlyATouchInsideThePhysicsBoxGrabsTheYacht) {
    seconds(5);  // settled and awake or asleep, it does not matter
    const float boxTop = bodyAt().y + boxHalfHeight();
    const float halfWidth = yatch()->getYatchSprite()->getContentSize().width / 2;
    struct Case {
        const char* where;
        Vec2 offset;  // from the body
        bool grabs;
    };
    const Case cases[] = {
        {"the middle", {0, 0}, true},
        {"the hull", hullAt() - bodyAt(), true},
        {"just inside the top", {0, boxHalfHeight() - 2}, true},
        {"the mainsail above the box", {-10, boxHalfHeight() + 20}, false},
        {"the jib above the box", {30, boxHalfHeight() + 10}, false},
        {"beside the box", {halfWidth + 4, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        touch(TouchPhase::Began, bodyAt() + c.offset);
        frames(1);
        EXPECT_EQ(yatch()->getDragJoint() != nullptr, c.grabs);
        EXPECT_EQ(yatch()->getWorld()->GetJointCount(), c.grabs ? 1 : 0);
        touch(TouchPhase::Ended, {VisibleRect::center().x, boxTop + 60});  // off the boat
        frames(1);
        EXPECT_EQ(yatch()->getDragJoint(), nullptr);
        EXPECT_EQ(yatch()->getWorld()->GetJointCount(), 0);
    }
}

TEST_F(YatchTest, TheYachtFollowsTheFingerBothWaysBetweenTheFloorAndTheCeiling) {
    seconds(3);
    const Vec2 start = bodyAt();
    drag(start, start + Vec2{150, 30}, 1.0f);
    seconds(1);
    EXPECT_NEAR(bodyAt().x, start.x + 150, 3);
    EXPECT_NEAR(bodyAt().y, start.y + 30, 3);
    // Pulled far up and down, the box stays between the lowered ceiling and the raised floor.
    touch(TouchPhase::Moved, {start.x + 150, VisibleRect::leftTop().y + 100});
    seconds(1.5f);
    EXPECT_NEAR(bodyAt().y + boxHalfHeight(), fenceLevels()[1], 1.5f);
    touch(TouchPhase::Moved, {start.x + 150, VisibleRect::leftBottom().y - 100});
    seconds(1.5f);
    EXPECT_NEAR(bodyAt().y - boxHalfHeight(), fenceLevels()[0], 1.5f);
    touch(TouchPhase::Ended, {VisibleRect::center().x, VisibleRect::top().y - 10});
    frames(1);
    EXPECT_EQ(yatch()->getWorld()->GetJointCount(), 0);
}

TEST_F(YatchTest, AReleaseOnTheBoatOrEitherSailSwingsTheSailsWithABellWhateverTheDrag) {
    seconds(5);
    struct Case {
        const char* where;
        int moves;
        const Sprite* (*target)();
        bool swings;
    };
    // In the layer's space through the hull's rocking, as the scene tests them.
    auto inLayer = [](const Sprite* piece) {
        return yatch()->getYatchSprite()->nodeToParentTransform().apply(piece->getBoundingBox());
    };
    const Case cases[] = {
        {"the hull after a tap", 0, [] { return static_cast<const Sprite*>(yatch()->getYatchSprite()); }, true},
        {"the hull after a long drag", 40, [] { return static_cast<const Sprite*>(yatch()->getYatchSprite()); }, true},
        {"the jib", 0, [] { return static_cast<const Sprite*>(yatch()->getTopPiece()); }, true},
        {"the mainsail", 0, [] { return static_cast<const Sprite*>(yatch()->getMiddlePiece()); }, true},
        {"the open sky", 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int before = bells();
        Vec2 release{VisibleRect::center().x + 60, VisibleRect::top().y - 100};
        if (c.target) {
            const Sprite* t = c.target();
            const Rect box = t == yatch()->getYatchSprite() ? t->getBoundingBox() : inLayer(t);
            release = {box.getMidX(), box.getMaxY() - 4};
        }
        press(bodyAt(), c.moves, release);
        EXPECT_EQ(bells(), before + (c.swings ? 1 : 0));
        EXPECT_EQ(yatch()->isTapLocked(), c.swings);
        seconds(0.5f);
        const float slant = c.swings ? 10.0f : 0.0f;
        EXPECT_NEAR(yatch()->getTopPiece()->getRotationY(), -slant, 0.5f);
        EXPECT_NEAR(yatch()->getMiddlePiece()->getRotationY(), slant, 0.5f);
        EXPECT_FLOAT_EQ(yatch()->getTopPiece()->getRotationX(), 0);
        EXPECT_FLOAT_EQ(yatch()->getMiddlePiece()->getRotationX(), 0);
        seconds(0.6f);
        EXPECT_FALSE(yatch()->isTapLocked());
        EXPECT_NEAR(yatch()->getTopPiece()->getRotationY(), 0, 1e-3f);
        EXPECT_NEAR(yatch()->getMiddlePiece()->getRotationY(), 0, 1e-3f);
        seconds(3);  // let it settle back
    }
}

TEST_F(YatchTest, ReleasesOnTheYachtLessThanASecondApartSwingOnce) {
    seconds(5);
    tap(hullAt());
    seconds(0.5f);
    tap(hullAt());
    EXPECT_EQ(bells(), 1);
    seconds(0.4f);  // 58 frames after the first
    tap(hullAt());
    EXPECT_EQ(bells(), 1);
    seconds(0.1f);
    tap(hullAt());
    EXPECT_EQ(bells(), 2);
}

TEST_F(YatchTest, ADragSplashesOnlyFromTheSixthMove) {
    seconds(5);
    struct Case {
        int moves;
        int splashes;
    };
    const Case cases[] = {{1, 0}, {5, 0}, {6, 1}, {12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const int before = splashes();
        press(bodyAt(), c.moves, {VisibleRect::center().x, VisibleRect::top().y - 10});
        seconds(0.5f);  // the pending splash comes 0.4 s after the first move
        EXPECT_EQ(splashes(), before + c.splashes);
        seconds(1);
    }
    // Moves with no boat held splash nothing.
    touch(TouchPhase::Began, {VisibleRect::center().x, VisibleRect::top().y - 10});
    for (int i = 0; i < 20; ++i) {
        touch(TouchPhase::Moved, {VisibleRect::center().x + i, VisibleRect::top().y - 10});
        frames(1);
    }
    seconds(1);
    EXPECT_EQ(splashes(), 2);
}

TEST_F(YatchTest, ALongDragSplashesAboutEveryFourTenthsOfASecond) {
    seconds(5);
    const Vec2 start = bodyAt();
    touch(TouchPhase::Began, start);
    frames(1);
    for (int i = 0; i < 240; ++i) {  // four seconds to and fro
        touch(TouchPhase::Moved, {start.x + 120 + 100 * std::sin(i * 0.05f), start.y + 20});
        frames(1);
    }
    EXPECT_GE(splashes(), 9);
    EXPECT_LE(splashes(), 10);
}

TEST_F(YatchTest, ASecondFingerDuringADragGrabsNothing) {
    seconds(5);
    const Vec2 start = bodyAt();
    touch(TouchPhase::Began, start, 0);
    frames(1);
    b2MouseJoint* joint = yatch()->getDragJoint();
    ASSERT_NE(joint, nullptr);
    touch(TouchPhase::Moved, start + Vec2{4, 0}, 0);
    frames(1);
    yatch()->beganTouchAtPosition(bodyAt());
    EXPECT_EQ(yatch()->getDragJoint(), joint);
    EXPECT_EQ(yatch()->getWorld()->GetJointCount(), 1);
    EXPECT_EQ(yatch()->getMoveCounter(), 2);
}

TEST_F(YatchTest, WithoutAnyPicturesTheSceneStillRunsAndTakesDragsAndTaps) {
    startGameWithoutResources();
    open();
    EXPECT_GT(yatch()->getYatchBody()->GetMass(), 0);
    seconds(3);
    const Vec2 start = bodyAt();
    press(start, 10, start);
    tap(start);
    tap(yatch()->getLetterSprite()->getPosition());
    seconds(2);
    EXPECT_TRUE(std::isfinite(bodyAt().x) && std::isfinite(bodyAt().y));
}

}  // namespace

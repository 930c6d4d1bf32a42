// The W scene with real Box2D: the sea, its five wave rows, the whale and its four parts on every
// screen shape; the rows' quicker sway; the whale sinking onto the raised sea bed and never
// falling asleep; the grab by its box or by its picture; the tap-or-drag rule by the move count
// and the call by the move count; the three-second tap lock; a second finger; the eye that opens
// again after a tap cut its blink short; the letter's guard; the tune; and the scene without any
// pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Whale.h"
#include "GameTest.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class WhaleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 23);
        run(Whale::scene());
    }
    static Whale* whale() {
        return dynamic_cast<Whale*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 whaleAt() { return physics::toPoints(whale()->getWhaleBody()->GetPosition(), Whale::kRatio); }
    int spouts() const { return played("w_wyd_splash"); }
    int calls() const { return played("w_whale_ontap"); }
    // A press on the whale, `moves` moves a point apart, and the release there.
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
    static float edgeY(bool lowest) {
        float y = lowest ? 1e9f : -1e9f;
        for (const b2Fixture* f = whale()->getFenceBody()->GetFixtureList(); f; f = f->GetNext()) {
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            if (edge->m_vertex1.y != edge->m_vertex2.y) continue;
            y = lowest ? std::min(y, edge->m_vertex1.y) : std::max(y, edge->m_vertex1.y);
        }
        return y * Whale::kRatio;
    }
};

TEST_F(WhaleTest, BuildsTheSeaTheRowsAndTheWhaleWithItsPartsOnEveryScreenShape) {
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
        b2World* world = whale()->getWorld();
        ASSERT_EQ(world->GetBodyCount(), 2);  // fence and whale
        EXPECT_FLOAT_EQ(world->GetGravity().y, -1.5f);
        int edges = 0;
        for (const b2Fixture* f = whale()->getFenceBody()->GetFixtureList(); f; f = f->GetNext()) ++edges;
        EXPECT_EQ(edges, 4);
        const float windowHeight = Director::getInstance().getWinSize().height;
        EXPECT_NEAR(edgeY(true), VisibleRect::leftBottom().y + windowHeight / 7, 1e-3f);
        EXPECT_NEAR(edgeY(false), VisibleRect::leftTop().y - windowHeight / 5, 1e-3f);

        const Sprite* body = whale()->getWhaleSprite();
        const Size s = body->getContentSize();
        const float h1 = whale()->getWave(0)->getContentSize().height;
        EXPECT_EQ(body->describeImage(), "wbody1.png");
        EXPECT_EQ(body->getLocalZOrder(), 6);
        EXPECT_NEAR(whaleAt().x, VisibleRect::rightBottom().x - s.width / 1.7f, 1e-3f);
        EXPECT_NEAR(whaleAt().y, VisibleRect::rightBottom().y + h1 + 0.5f * s.height, 1e-3f);
        const b2Body* whaleBody = whale()->getWhaleBody();
        EXPECT_TRUE(whaleBody->IsFixedRotation());
        const auto* box = static_cast<const b2PolygonShape*>(whaleBody->GetFixtureList()->GetShape());
        EXPECT_NEAR((box->m_vertices[2].x - box->m_vertices[0].x) * Whale::kRatio, s.width / 0.9f, 1e-3f);
        EXPECT_NEAR((box->m_vertices[2].y - box->m_vertices[0].y) * Whale::kRatio, s.height, 1e-3f);
        EXPECT_NEAR(whaleBody->GetMass(), 3.0f * (s.width / 0.9f) * s.height / (Whale::kRatio * Whale::kRatio), 1e-2f);
        EXPECT_FLOAT_EQ(whaleBody->GetFixtureList()->GetRestitution(), 0.1f);
        // Its whole picture starts on the screen, the tail included.
        EXPECT_LE(body->getBoundingBox().getMaxX() + whale()->getTailSprite()->getContentSize().width * 0.845f,
                  VisibleRect::rightBottom().x + 0.5f);

        struct Part {
            const Sprite* sprite;
            const char* frame;
            Vec2 anchor, at;
        };
        const float tail = whale()->getTailSprite()->getContentSize().width;
        const Part parts[] = {
            {whale()->getTailSprite(), "wtail1.png", {1, 0.5f}, {s.width + 0.845f * tail, s.height / 3.25f}},
            {whale()->getFinSprite(), "wfin.png", {0.2f, 1}, {s.width / 2.3f, s.height / 6.5f}},
            // Its blink has begun.
            {whale()->getEyeSprite(), "weye2.png", {0.2f, 1}, {s.width / 4.5f, s.height / 1.6f}},
            {whale()->getSpoutSprite(), "wbase.png", {0.2f, 1}, {s.width / 6.7f, 1.39f * s.height}},
        };
        for (const Part& part : parts) {
            SCOPED_TRACE(part.frame);
            EXPECT_EQ(part.sprite->getParent(), body);
            EXPECT_EQ(part.sprite->getLocalZOrder(), 1);
            EXPECT_EQ(part.sprite->describeImage(), part.frame);
            EXPECT_FLOAT_EQ(part.sprite->getAnchorPoint().x, part.anchor.x);
            EXPECT_FLOAT_EQ(part.sprite->getAnchorPoint().y, part.anchor.y);
            EXPECT_NEAR(part.sprite->getPositionX(), part.at.x, 1e-3f);
            EXPECT_NEAR(part.sprite->getPositionY(), part.at.y, 1e-3f);
        }

        const float heights[Whale::kWaveRows] = {1.0f / 7, 0.5f, 1, 1.5f, 2};
        const int z[Whale::kWaveRows] = {8, 7, 5, 4, 3};
        for (int row = 0; row < Whale::kWaveRows; ++row) {
            const Sprite* wave = whale()->getWave(row);
            EXPECT_NEAR(wave->getPositionY(), VisibleRect::bottom().y + heights[row] * h1, 0.01f) << row;
            EXPECT_EQ(wave->getLocalZOrder(), z[row]) << row;
        }
        const Sprite* letter = whale()->getLetterSprite();
        const Size l = letter->getContentSize();
        EXPECT_NEAR(letter->getPositionX(), VisibleRect::leftTop().x + 0.5f * l.width, 1e-3f);
        EXPECT_NEAR(letter->getPositionY(), VisibleRect::leftTop().y - l.height / 1.7f, 1e-3f);
        EXPECT_EQ(letter->getLocalZOrder(), letterZ);
    }
}

TEST_F(WhaleTest, EachRowSwaysItsOwnWayAndBobsOverASecondAndAHalfAMove) {
    std::vector<Vec2> start;
    for (int row = 0; row < Whale::kWaveRows; ++row) start.push_back(whale()->getWave(row)->getPosition());
    const float firstSway[Whale::kWaveRows] = {15, -15, 15, -15, 15};
    seconds(1.5f);
    for (int row = 0; row < Whale::kWaveRows; ++row) {
        const Vec2 moved = whale()->getWave(row)->getPosition() - start[row];
        EXPECT_NEAR(moved.x, firstSway[row], 0.3f) << row;
        EXPECT_NEAR(moved.y, 10, 0.3f) << row;
    }
    seconds(1.5f);
    for (int row = 0; row < Whale::kWaveRows; ++row)
        EXPECT_NEAR(whale()->getWave(row)->getPositionX(), start[row].x, 0.3f) << row;
}

TEST_F(WhaleTest, TheWhaleSinksSlowlyOntoTheSeaBedRocksAndNeverFallsAsleep) {
    const float startY = whaleAt().y;
    seconds(0.5f);
    EXPECT_LT(whaleAt().y, startY);
    EXPECT_GT(whaleAt().y, startY - 10);  // slowly: under -10 it would have dropped 40 points
    seconds(1.2f - 0.5f);
    EXPECT_NEAR(whale()->getWhaleSprite()->getRotation(), -5, 0.3f);
    seconds(10);
    const float half = whale()->getWhaleSprite()->getContentSize().height / 2;
    EXPECT_NEAR(whaleAt().y - half, edgeY(true), 1);
    EXPECT_TRUE(whale()->getWhaleBody()->IsAwake());
    EXPECT_FLOAT_EQ(whale()->getWhaleBody()->GetAngle(), 0);
    // Whole points on the sprite, and the body's place in them.
    const Vec2 sprite = whale()->getWhaleSprite()->getPosition();
    EXPECT_FLOAT_EQ(sprite.x, std::trunc(whaleAt().x));
    EXPECT_FLOAT_EQ(sprite.y, std::trunc(whaleAt().y));
}

TEST_F(WhaleTest, ATouchOnTheBoxOrOnThePictureGrabsTheWhaleAndNothingElseDoes) {
    const Size s = whale()->getWhaleSprite()->getContentSize();
    struct Case {
        const char* where;
        Vec2 offset;  // from the whale's anchor
        bool grabs;
    };
    const Case cases[] = {
        {"the middle", {0, 0}, true},
        {"the picture's left edge, left of the box", {-0.58f * s.width + 1.5f, 0}, true},
        {"the box's right end, past the picture", {0.42f * s.width + 0.1f * s.width, 0}, true},
        {"above the whale", {0, 0.5f * s.height + 20}, false},
        {"left of the picture", {-0.58f * s.width - 10, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        touch(TouchPhase::Began, whaleAt() + c.offset);
        frames(1);
        EXPECT_EQ(whale()->getDragJoint() != nullptr, c.grabs);
        if (c.grabs) {
            EXPECT_EQ(whale()->getDragJoint()->GetBodyB(), whale()->getWhaleBody());
        }
        EXPECT_EQ(whale()->getWorld()->GetJointCount(), c.grabs ? 1 : 0);
        touch(TouchPhase::Ended, whaleAt() + Vec2{0, s.height + 40});  // off the whale: no tap
        frames(1);
        EXPECT_EQ(whale()->getDragJoint(), nullptr);
        EXPECT_EQ(whale()->getWorld()->GetJointCount(), 0);
    }
    EXPECT_EQ(spouts(), 0);
}

TEST_F(WhaleTest, AReleaseAfterAtMostFiveMovesSpoutsShutsTheEyeAndWriggles) {
    struct Case {
        int moves;
        bool tap;
    };
    const Case cases[] = {{0, true}, {1, true}, {5, true}, {6, false}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const int before = spouts();
        press(c.moves, whaleAt());
        EXPECT_EQ(spouts(), before + (c.tap ? 1 : 0));
        EXPECT_EQ(whale()->isTapLocked(), c.tap);
        seconds(0.3f);
        const bool moving = whale()->getSpoutSprite()->describeImage() != "wbase.png";
        EXPECT_EQ(moving, c.tap);
        EXPECT_EQ(whale()->getEyeSprite()->describeImage() == "weye4.png", c.tap);
        EXPECT_EQ(whale()->getWhaleSprite()->describeImage() != "wbody1.png", c.tap);
        seconds(1.5f);  // the spout, the eye and the wriggle are over and back at rest
        EXPECT_EQ(whale()->getSpoutSprite()->describeImage(), "wbase.png");
        EXPECT_EQ(whale()->getWhaleSprite()->describeImage(), "wbody1.png");
        EXPECT_EQ(whale()->getEyeSprite()->describeImage(), "weye1.png");
        seconds(1.3f);
        EXPECT_FALSE(whale()->isTapLocked());
        seconds(6.1f);  // the blink that follows a tap
    }
}

TEST_F(WhaleTest, TheFirstTapBeforeAnyGrabCountsAndTapsLessThanThreeSecondsApartSpoutOnce) {
    whale()->endTouchAtPosition(whaleAt());  // a release with no press before it
    EXPECT_EQ(spouts(), 1);
    seconds(1);
    tap(whaleAt());
    seconds(1.9f);  // 2.97 s after the first
    tap(whaleAt());
    EXPECT_EQ(spouts(), 1);
    seconds(0.1f);
    tap(whaleAt());
    EXPECT_EQ(spouts(), 2);
}

TEST_F(WhaleTest, ADragCallsOnlyFromTheSixthMoveAndALongOneAboutEveryFourTenthsOfASecond) {
    struct Case {
        int moves;
        int calls;
    };
    const Case cases[] = {{1, 0}, {5, 0}, {6, 1}, {12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const int before = calls();
        press(c.moves, whaleAt());
        seconds(0.5f);  // the pending call comes 0.4 s after the first move
        EXPECT_EQ(calls(), before + c.calls);
        seconds(3.1f);  // past any tap's lock
    }
    const int before = calls();
    const Vec2 start = whaleAt();
    touch(TouchPhase::Began, start);
    frames(1);
    for (int i = 0; i < 240; ++i) {  // four seconds of a finger circling
        touch(TouchPhase::Moved, start + Vec2{60 * std::sin(i * 0.05f), 30 * std::cos(i * 0.05f) - 30});
        frames(1);
    }
    touch(TouchPhase::Ended, whaleAt());
    frames(1);
    EXPECT_GE(calls() - before, 9);
    EXPECT_LE(calls() - before, 10);
}

TEST_F(WhaleTest, TheWhaleFollowsTheFingerBothWaysBetweenTheSeaBedAndTheSurface) {
    const Size s = whale()->getWhaleSprite()->getContentSize();
    const Vec2 start = whaleAt();
    touch(TouchPhase::Began, start);
    frames(1);
    touch(TouchPhase::Moved, start + Vec2{-120, 40});
    seconds(2);
    EXPECT_NEAR(whaleAt().x, start.x - 120, 3);
    EXPECT_NEAR(whaleAt().y, start.y + 40, 3);
    // Far above the surface and far below the sea bed, the fence holds it.
    touch(TouchPhase::Moved, start + Vec2{-120, 400});
    seconds(2);
    EXPECT_LE(whaleAt().y + s.height / 2, edgeY(false) + 0.5f);
    touch(TouchPhase::Moved, start + Vec2{-120, -400});
    seconds(2);
    EXPECT_GE(whaleAt().y - s.height / 2, edgeY(true) - 0.5f);
    touch(TouchPhase::Ended, whaleAt());
    frames(1);
    EXPECT_EQ(whale()->getDragJoint(), nullptr);
    EXPECT_EQ(whale()->getWorld()->GetJointCount(), 0);
}

TEST_F(WhaleTest, ASecondFingerDuringADragGrabsNothing) {
    const Vec2 start = whaleAt();
    touch(TouchPhase::Began, start, 0);
    frames(1);
    b2MouseJoint* joint = whale()->getDragJoint();
    ASSERT_NE(joint, nullptr);
    touch(TouchPhase::Moved, start + Vec2{2, 0}, 0);
    frames(1);
    whale()->beganTouchAtPosition(start + Vec2{10, 5});
    EXPECT_EQ(whale()->getDragJoint(), joint);
    EXPECT_EQ(whale()->getWorld()->GetJointCount(), 1);
    EXPECT_EQ(whale()->getMoveCounter(), 2);
}

TEST_F(WhaleTest, TheEyeOpensAgainAfterATapCutsItsBlinkShort) {
    // The blink opens with half shut, shut, half shut: a tap in it must not leave the eye so.
    for (const float at : {0.3f, 0.5f}) {
        SCOPED_TRACE(at);
        startGame(960, 640);
        open();
        seconds(at);
        ASSERT_NE(whale()->getEyeSprite()->describeImage(), "weye1.png");
        tap(whaleAt());
        ASSERT_EQ(spouts(), 1);
        seconds(1.3f);
        EXPECT_EQ(whale()->getEyeSprite()->describeImage(), "weye1.png");
        seconds(1.8f + 0.3f);  // the blink after the tap
        EXPECT_NE(whale()->getEyeSprite()->describeImage(), "weye1.png");
        seconds(6);
        EXPECT_EQ(whale()->getEyeSprite()->describeImage(), "weye1.png");
    }
}

TEST_F(WhaleTest, WithoutAnyPicturesTheWhaleStillFloatsAndCanBeDraggedAndTapped) {
    startGameWithoutResources();
    open();
    EXPECT_GT(whale()->getWhaleBody()->GetMass(), 0);
    const Vec2 start = whaleAt();
    press(10, start);
    tap(start);
    tap(whale()->getLetterSprite()->getPosition());
    seconds(8);
    // With no wave picture to stand on it starts under the sea bed and sinks away, unharmed.
    EXPECT_TRUE(std::isfinite(whaleAt().x) && std::isfinite(whaleAt().y));
}

}  // namespace

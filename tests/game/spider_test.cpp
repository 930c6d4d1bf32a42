// The S scene with real Box2D: what it builds on each screen shape, the spider hanging still on
// its thread and swinging on it after a fling inside its box, the drag of one finger, the tap
// area of its right three quarters, the funny face with its guard, the letter, a scene without
// any pictures, and a seeded run of drags that never gets the spider off its thread or out of
// its box; and leaving the scene while a finger holds the spider.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "AlphabetScenes/Spider.h"
#include "GameTest.h"
#include "Physics/PhysicsWorld.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

constexpr float kSlop = 1.0f;  // points: how far Box2D lets a taut thread stretch

class SpiderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 19);
        run(Spider::scene());
    }
    static Spider* spider() {
        return dynamic_cast<Spider*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 spiderAt() { return physics::toPoints(spider()->getSpiderBody()->GetPosition(), Spider::kRatio); }
    static Vec2 anchorAt() { return physics::toPoints(spider()->getAnchorBody()->GetPosition(), Spider::kRatio); }
    static float threadLength() {
        return static_cast<const b2DistanceJoint*>(spider()->getWorld()->GetJointList())->GetMaxLength() *
               Spider::kRatio;
    }
    // A finger that goes down in an empty corner of the web and lifts at a point of the spider's
    // own picture, as the spider is placed now.
    void liftOnSpider(Vec2 local) {
        touch(TouchPhase::Began, {60, 290});
        frames(1);
        touch(TouchPhase::Ended, spider()->getSpiderSprite()->convertToWorldSpace(local));
        frames(1);
    }
};

TEST_F(SpiderTest, BuildsTheSpiderOnItsThreadInsideItsBoxForEveryScreenShape) {
    struct Screen {
        const char* name;
        Vec2 window;
    };
    const Screen screens[] = {{"3:2", {960, 640}}, {"16:9", {1920, 1080}}, {"4:3", {1024, 768}}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        startGame(s.window.x, s.window.y);
        open();
        EXPECT_NEAR(spiderAt().x, VisibleRect::center().x, 1e-3f);
        EXPECT_NEAR(spiderAt().y, VisibleRect::center().y, 0.5f);  // one frame of gravity
        EXPECT_NEAR(anchorAt().x, VisibleRect::top().x, 1e-3f);
        EXPECT_NEAR(anchorAt().y, VisibleRect::top().y + 100, 1e-3f);
        EXPECT_EQ(spider()->getAnchorBody()->GetFixtureList(), nullptr);

        // A box of density 0 the size of the picture, which Box2D gives a mass of 1.
        b2Body* body = spider()->getSpiderBody();
        EXPECT_FLOAT_EQ(body->GetMass(), 1);
        const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
        const Size size = spider()->getSpiderSprite()->getContentSize();
        EXPECT_GT(size.width, 50);
        EXPECT_NEAR(box->m_vertices[2].x * 2 * Spider::kRatio, size.width, 0.01f);
        EXPECT_NEAR(box->m_vertices[2].y * 2 * Spider::kRatio, size.height, 0.01f);

        // The box: floor, ceiling at one and a half window heights, walls at the window's sides.
        std::vector<std::pair<b2Vec2, b2Vec2>> edges;
        for (const b2Fixture* f = spider()->getFenceBody()->GetFixtureList(); f; f = f->GetNext()) {
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            edges.emplace_back(edge->m_vertex1, edge->m_vertex2);
        }
        ASSERT_EQ(edges.size(), 4u);
        const auto has = [&](b2Vec2 a, b2Vec2 b) {
            return std::any_of(edges.begin(), edges.end(), [&](const auto& e) {
                return (e.first - a).Length() < 1e-4f && (e.second - b).Length() < 1e-4f;
            });
        };
        EXPECT_TRUE(has({0, 0}, {4.8f, 0}));
        EXPECT_TRUE(has({0, 4.8f}, {4.8f, 4.8f}));
        EXPECT_TRUE(has({0, 4.8f}, {0, 0}));
        EXPECT_TRUE(has({4.8f, 4.8f}, {4.8f, 0}));

        // The thread as long as the spider hangs below its knot, its rope owned by the spider.
        ASSERT_EQ(spider()->getWorld()->GetJointCount(), 1);
        EXPECT_NEAR(threadLength(), VisibleRect::top().y + 100 - VisibleRect::center().y, 1e-3f);
        const VRope* rope = spider()->getSpiderSprite()->getRope();
        ASSERT_NE(rope, nullptr);
        const Node* threadBatch = spider()->getChildByTag(Spider::kThreadBatchTag);
        EXPECT_EQ(threadBatch->getChildrenCount(), rope->getSprites().size());
        EXPECT_GT(rope->getSprites().size(), 5u);

        // Background, web, letter and thread at z 0 in that order, the spider's batch above.
        const std::vector<Node*>& layer = spider()->getChildren();
        const auto at = [&](const Node* n) { return std::find(layer.begin(), layer.end(), n) - layer.begin(); };
        const Node* spiderBatch = spider()->getChildByTag(Spider::kSpiderBatchTag);
        EXPECT_LT(at(spider()->getLetterSprite()), at(threadBatch));
        EXPECT_EQ(threadBatch->getLocalZOrder(), 0);
        EXPECT_EQ(spiderBatch->getLocalZOrder(), 1);
        EXPECT_EQ(spider()->getSpiderSprite()->getParent(), spiderBatch);
        EXPECT_FLOAT_EQ(spider()->getLetterSprite()->getPosition().x,
                        VisibleRect::left().x + spider()->getLetterSprite()->getContentSize().width);

        // The face's patch and its animated features, a third of the way up the spider.
        const std::vector<Node*>& parts = spider()->getSpiderSprite()->getChildren();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0]->describeImage(), "face.png");
        EXPECT_EQ(parts[1], spider()->getFaceSprite());
        for (const Node* part : parts) {
            EXPECT_FLOAT_EQ(part->getPosition().x, size.width * 0.5f);
            EXPECT_FLOAT_EQ(part->getPosition().y, size.height / 3);
            EXPECT_EQ(static_cast<const Box2DSprite*>(part)->getBody(), nullptr);
        }
    }
}

TEST_F(SpiderTest, LeftAloneTheSpiderHangsStillUnderTheKnot) {
    const float startY = spiderAt().y;
    seconds(10);
    EXPECT_NEAR(spiderAt().x, anchorAt().x, 0.01f);
    EXPECT_LE(spiderAt().y, startY + 0.01f);
    EXPECT_GE(spiderAt().y, startY - kSlop);
    EXPECT_FALSE(spider()->getSpiderBody()->IsAwake());
    // The rope hangs straight down from the knot to the spider.
    for (const VPoint& p : spider()->getSpiderSprite()->getRope()->getPoints()) EXPECT_NEAR(p.x, anchorAt().x, 0.5f);
}

TEST_F(SpiderTest, AFlingSwingsItLikeAPendulumOffTheWallsAndUnderTheCeiling) {
    struct Fling {
        const char* name;
        Vec2 to;
    };
    // Thrown hard to the right and low, and up over the top edge.
    const Fling flings[] = {{"sideways", {470, 60}}, {"upwards", {250, 318}}};
    for (const Fling& f : flings) {
        SCOPED_TRACE(f.name);
        startGame(960, 640);
        open();
        const float length = threadLength();
        touch(TouchPhase::Began, spiderAt());
        frames(1);
        ASSERT_NE(spider()->getDragJoint(), nullptr);
        for (int i = 1; i <= 6; ++i) {
            touch(TouchPhase::Moved, spiderAt() + (f.to - spiderAt()) * (i / 6.0f));
            frames(1);
        }
        touch(TouchPhase::Ended, f.to);
        frames(1);
        EXPECT_EQ(spider()->getDragJoint(), nullptr);

        int crossings = 0;
        bool right = spiderAt().x > anchorAt().x;
        float farthest = 0, highest = -1000, leftmost = 1000, rightmost = -1000;
        for (int i = 0; i < 60 * 8; ++i) {
            frames(1);
            const Vec2 p = spiderAt();
            if ((p.x > anchorAt().x) != right) {
                right = !right;
                ++crossings;
            }
            farthest = std::max(farthest, (p - anchorAt()).length());
            highest = std::max(highest, p.y);
            leftmost = std::min(leftmost, p.x);
            rightmost = std::max(rightmost, p.x);
        }
        EXPECT_GE(crossings, 3);  // to and fro under the knot
        EXPECT_LE(farthest, length + kSlop);
        const float halfWidth = spider()->getSpiderSprite()->getContentSize().width / 2;
        const float halfHeight = spider()->getSpiderSprite()->getContentSize().height / 2;
        EXPECT_GE(leftmost, halfWidth - kSlop);
        EXPECT_LE(rightmost, 480 - halfWidth + kSlop);
        EXPECT_LE(highest, 480 - halfHeight + kSlop);
    }
}

TEST_F(SpiderTest, OneFingerDragsTheSpiderAndASecondFindsItHeld) {
    touch(TouchPhase::Began, {60, 290});  // the empty web: no joint
    frames(1);
    EXPECT_EQ(spider()->getDragJoint(), nullptr);
    touch(TouchPhase::Ended, {60, 290});
    frames(1);

    touch(TouchPhase::Began, spiderAt());
    frames(1);
    b2MouseJoint* joint = spider()->getDragJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetBodyA(), spider()->getFenceBody());
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 1000);
    EXPECT_FLOAT_EQ(joint->GetCollideConnected(), true);
    touch(TouchPhase::Began, spiderAt(), 1);
    frames(1);
    EXPECT_EQ(spider()->getDragJoint(), joint);
    EXPECT_EQ(spider()->getWorld()->GetJointCount(), 2);
    touch(TouchPhase::Moved, {300, 120});
    seconds(1);
    EXPECT_NEAR(spiderAt().x, 300, 30);
    touch(TouchPhase::Ended, {300, 120});
    frames(1);
    EXPECT_EQ(spider()->getDragJoint(), nullptr);
    EXPECT_EQ(spider()->getWorld()->GetJointCount(), 1);
}

TEST_F(SpiderTest, OnlyTheRightThreeQuartersOfTheSpiderPullAFace) {
    const Size size = spider()->getSpiderSprite()->getContentSize();
    struct Tap {
        const char* name;
        float x, y;  // in fractions of the picture
        bool hits;
    };
    const Tap taps[] = {
        {"its left third", 0.2f, 0.5f, false},
        {"just left of a third", 0.32f, 0.5f, false},
        {"below it", 0.6f, -0.05f, false},
        {"above it", 0.6f, 1.05f, false},
        {"beyond three quarters from a third", 1.1f, 0.5f, false},
        {"just right of a third", 0.35f, 0.5f, true},
        {"its middle", 0.5f, 0.5f, true},
        {"its right edge", 0.98f, 0.95f, true},
        {"just beyond its right edge", 1.05f, 0.5f, true},  // a third plus three quarters is 13/12
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.name);
        const int before = played("s_spider_touch");
        liftOnSpider({size.width * t.x, size.height * t.y});
        EXPECT_EQ(spider()->isFaceBusy(), t.hits);
        EXPECT_EQ(played("s_spider_touch"), before + (t.hits ? 1 : 0));
        seconds(2.1f);
    }
}

TEST_F(SpiderTest, TheFunnyFacePlaysOnceAndTheFaceGoesBackToBlinking) {
    Sprite* face = spider()->getFaceSprite();
    struct Moment {
        float at;
        const char* frame;
    };
    float now = 0;
    // Idle: 1, 2, 3, 2 and 1 for the rest of its 2.4 s, 0.2 s a frame, round and round.
    for (const Moment& m : {Moment{0.1f, "fe1.png"}, Moment{0.3f, "fe2.png"}, Moment{0.5f, "fe3.png"},
                            Moment{0.7f, "fe2.png"}, Moment{0.9f, "fe1.png"}, Moment{2.3f, "fe1.png"},
                            Moment{2.7f, "fe2.png"}}) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(face->describeImage(), m.frame);
    }
    const Size size = spider()->getSpiderSprite()->getContentSize();
    const Vec2 middle{size.width * 0.6f, size.height * 0.5f};
    liftOnSpider(middle);
    ASSERT_TRUE(spider()->isFaceBusy());
    EXPECT_EQ(logCount("noOfImage : 13"), 1);
    // 4 to 14, 14 again and 1, 0.15 s a frame (1.95 s); taps meanwhile change nothing.
    now = 0;
    for (const Moment& m : {Moment{0.05f, "fe4.png"}, Moment{0.2f, "fe5.png"}, Moment{0.95f, "fe10.png"},
                            Moment{1.55f, "fe14.png"}, Moment{1.7f, "fe14.png"}, Moment{1.85f, "fe1.png"}}) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(face->describeImage(), m.frame);
        EXPECT_TRUE(spider()->isFaceBusy());
        liftOnSpider(middle);
        now += 2.0f / 60;
    }
    EXPECT_EQ(played("s_spider_touch"), 1);
    seconds(0.2f);
    EXPECT_FALSE(spider()->isFaceBusy());
    // Back to blinking: a fresh idle loop starts on frame 1.
    EXPECT_EQ(face->describeImage(), "fe1.png");
    seconds(0.15f);
    EXPECT_EQ(face->describeImage(), "fe2.png");
    liftOnSpider(middle);
    EXPECT_EQ(played("s_spider_touch"), 2);
}

TEST_F(SpiderTest, LeavingWhileAFingerHoldsTheSpiderFreesTheWorldBeforeTheThread) {
    touch(TouchPhase::Began, spiderAt());
    frames(1);
    ASSERT_NE(spider()->getDragJoint(), nullptr);
    spider()->replaceCurrentAlphabet(20);
    seconds(2);
    EXPECT_NE(runningLayerClass(), "Spider");
    touch(TouchPhase::Moved, {100, 100});
    touch(TouchPhase::Ended, {100, 100});
    frames(2);
}

TEST_F(SpiderTest, WithoutAnyPicturesTheSpiderStillHangsAndSwings) {
    startGameWithoutResources();
    open();
    EXPECT_GT(spider()->getSpiderBody()->GetMass(), 0);
    touch(TouchPhase::Began, spiderAt());
    frames(1);
    touch(TouchPhase::Moved, {100, 200});
    seconds(1);
    touch(TouchPhase::Ended, spiderAt());
    seconds(3);
    EXPECT_TRUE(std::isfinite(spiderAt().x) && std::isfinite(spiderAt().y));
    EXPECT_TRUE(spider()->getSpiderSprite()->getRope()->getSprites().empty());
    EXPECT_EQ(runningLayerClass(), "Spider");
}

TEST_F(SpiderTest, ThreeThousandSeededDragsKeepTheSpiderOnItsThreadAndInItsBox) {
    std::mt19937 random(20261223);
    std::uniform_real_distribution<float> x(0, 480), y(0, 320), near(-40, 40);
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
    const float length = threadLength();
    float farthest = 0;
    int mostJoints = 0;
    const auto check = [&] {
        frames(1);
        const Vec2 p = spiderAt();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        ASSERT_TRUE(p.x > 0 && p.x < 480 && p.y > 0 && p.y < 480);
        farthest = std::max(farthest, (p - anchorAt()).length());
        mostJoints = std::max(mostJoints, spider()->getWorld()->GetJointCount());
    };
    for (int drag = 0; drag < 3000; ++drag) {
        Vec2 start = coin(random) ? spiderAt() + Vec2(near(random), near(random)) : anywhere();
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
    ASSERT_EQ(runningLayerClass(), "Spider");
    EXPECT_LE(farthest, length * 1.1f);  // a finger pulls harder than the solver holds
    seconds(0.5f);
    EXPECT_LE((spiderAt() - anchorAt()).length(), length + kSlop);
    EXPECT_EQ(mostJoints, 2);  // the thread and at most one finger's joint
    for (const VPoint& p : spider()->getSpiderSprite()->getRope()->getPoints())
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace

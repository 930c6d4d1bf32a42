// The drawn rope: how many points and sticks a distance gives (ends closer than 40 points
// included), exact positions after a few steps, a rope pulled too far straightens without
// breaking, a slack rope keeps its length, the joint, body and point constructors make the same
// rope and follow their ends, the sprites lie along the sticks, and stepping allocates nothing.
#include <box2d/box2d.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "GameTest.h"
#include "Physics/Box2DCompat.h"
#include "Rope/VRope.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"

// Every allocation of this test program is counted, so that a test can show that a stretch of
// code makes none. AddressSanitizer brings its own allocator, which must not be replaced.
#if defined(__SANITIZE_ADDRESS__)
#define LB_COUNTS_ALLOCATIONS 0
#else
#define LB_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> allocations{0};
}  // namespace

#if LB_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

using namespace sprig;
using game_testing::GameTest;
using game_testing::kFrame;

namespace {

constexpr int kStringPixelsHigh = 8;

class RopeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        VPoint::setGravityX(VPoint::kDefaultGravity.x, VPoint::kDefaultGravity.y);
        const std::vector<unsigned char> pixels(16 * kStringPixelsHigh * 4, 200);
        batch = SpriteBatchNode::createWithTexture(Texture2D::createFromRGBA(pixels.data(), 16, kStringPixelsHigh), 100);
    }
    void TearDown() override {
        VPoint::setGravityX(VPoint::kDefaultGravity.x, VPoint::kDefaultGravity.y);
        GameTest::TearDown();
    }
    static float stickLength(const VStick& stick) {
        return std::hypot(stick.getPointB()->x - stick.getPointA()->x, stick.getPointB()->y - stick.getPointA()->y);
    }
    static float ropeLength(const VRope& rope) {
        float length = 0;
        for (const VStick& stick : rope.getSticks()) length += stickLength(stick);
        return length;
    }
    static void expectSamePoints(const VRope& a, const VRope& b) {
        ASSERT_EQ(a.getNumPoints(), b.getNumPoints());
        for (int i = 0; i < a.getNumPoints(); ++i) {
            SCOPED_TRACE(i);
            // Metres times 100 in floats: the same rope to within rounding.
            EXPECT_NEAR(a.getPoints()[i].x, b.getPoints()[i].x, 1e-3f);
            EXPECT_NEAR(a.getPoints()[i].y, b.getPoints()[i].y, 1e-3f);
        }
    }

    RefPtr<SpriteBatchNode> batch;
};

TEST_F(RopeTest, OnePointPerTwentyPointsOfDistanceAndAtLeastTwo) {
    struct Case {
        Vec2 a, b;
        int points;
        float spacing;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 5, 25},      {{50, 40}, {110, 120}, 5, 25},  // a diagonal 100 long
        {{0, 0}, {60, 0}, 3, 30},       {{0, 0}, {119.9f, 0}, 5, 29.975f},
        {{0, 0}, {40, 0}, 2, 40},       {{0, 0}, {39.9f, 0}, 2, 39.9f},
        {{10, 10}, {10, 40}, 2, 30},    {{7, 7}, {7, 7}, 2, 0},  // both ends on one point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y);
        batch->removeAllChildrenWithCleanup(true);
        const VRope rope(c.a, c.b, batch.get());
        ASSERT_EQ(rope.getNumPoints(), c.points);
        EXPECT_FLOAT_EQ(rope.getSpacing(), c.spacing);
        ASSERT_EQ(rope.getSticks().size(), static_cast<std::size_t>(c.points - 1));
        for (const VStick& stick : rope.getSticks()) EXPECT_NEAR(stick.getRestLength(), 0.9f * c.spacing, 1e-4f);
        // Laid 10 % short from end A, at rest.
        const VPoint& last = rope.getPoints().back();
        EXPECT_NEAR(last.x, c.a.x + (c.b.x - c.a.x) * 0.9f, 1e-4f);
        EXPECT_NEAR(last.y, c.a.y + (c.b.y - c.a.y) * 0.9f, 1e-4f);
        EXPECT_EQ(last.oldX, last.x);
        ASSERT_EQ(rope.getSprites().size(), rope.getSticks().size());
        ASSERT_EQ(batch->getChildrenCount(), rope.getSticks().size());
        for (const RefPtr<Sprite>& sprite : rope.getSprites()) {
            EXPECT_FLOAT_EQ(sprite->getContentSize().width, c.spacing);
            EXPECT_FLOAT_EQ(sprite->getContentSize().height, kStringPixelsHigh / 3.5f);
        }
    }
    EXPECT_TRUE(batch->getTexture()->getTexParameters().repeat);
    EXPECT_TRUE(VRope({0, 0}, {100, 0}, nullptr).getSprites().empty());
}

TEST_F(RopeTest, StepsGiveExactPositions) {
    struct Case {
        const char* what;
        Vec2 a, b;
        Vec2 gravity;
        int steps;
        std::vector<Vec2> expected;
        float tolerance;
    };
    const Case cases[] = {
        // Two points only: each relaxation splits the 3-point error evenly, and one pass is enough.
        {"30 apart", {0, 0}, {30, 0}, {0, 9.8f}, 1, {{1.5f, 0}, {28.5f, 0}}, 0},
        {"30 apart, after 50 steps", {0, 0}, {30, 0}, {0, 9.8f}, 50, {{1.5f, 0}, {28.5f, 0}}, 0},
        {"both ends on one point", {7, 7}, {7, 7}, {0, 9.8f}, 10, {{7, 7}, {7, 7}}, 0},
        {"100 apart without gravity",
         {0, 0},
         {100, 0},
         {0, 0},
         1,
         {{0.625f, 0}, {24.0625f, 0}, {47.34375f, 0}, {70.234375f, 0}, {92.734375f, 0}},
         0},
        {"100 apart with gravity",
         {0, 0},
         {100, 0},
         {0, 9.8f},
         2,
         {{3.43905f, -0.10168f}, {26.77161f, -0.70781f}, {49.96187f, -0.76077f}, {72.80645f, -0.60835f},
          {95.30099f, -0.11274f}},
         1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VPoint::setGravityX(c.gravity.x, c.gravity.y);
        VRope rope(c.a, c.b, nullptr);
        for (int i = 0; i < c.steps; ++i) rope.updateWithPoints(c.a, c.b, kFrame);
        ASSERT_EQ(rope.getNumPoints(), static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(rope.getPoints()[i].x, c.expected[i].x, c.tolerance);
            EXPECT_NEAR(rope.getPoints()[i].y, c.expected[i].y, c.tolerance);
        }
    }
}

TEST_F(RopeTest, PulledBeyondItsLengthItStraightensWithoutBreaking) {
    for (const float apart : {100.0f, 200.0f, 1000.0f}) {
        SCOPED_TRACE(apart);
        VRope rope(Vec2{0, 0}, Vec2{100, 0}, nullptr);
        for (int i = 0; i < 600; ++i) rope.updateWithPoints({0, 0}, {apart, 0}, kFrame);
        float lastX = -1;
        for (const VPoint& p : rope.getPoints()) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_GT(p.x, lastX);
            EXPECT_LT(std::fabs(p.y), 0.02f * apart);
            lastX = p.x;
        }
        // Stretched past its 90 points of string, and still one chain from end to end.
        EXPECT_GT(ropeLength(rope), 90);
    }
}

TEST_F(RopeTest, ASlackRopeHangsAndKeepsItsLength) {
    VRope rope(Vec2{0, 100}, Vec2{100, 100}, nullptr);
    float lowest = 100;
    for (int i = 0; i < 1200; ++i) {
        rope.updateWithPoints({20, 100}, {70, 100}, kFrame);  // ends 50 apart, 90 of string
        lowest = std::min(lowest, rope.getPoints()[2].y);
    }
    EXPECT_NEAR(ropeLength(rope), 90, 1);
    EXPECT_LT(rope.getPoints()[2].y, 100 - 25);  // sagging down
    EXPECT_GT(lowest, 100 - 45 - 1);             // never longer than its string
}

TEST_F(RopeTest, JointBodyAndPointConstructorsMakeOneRopeAndFollowTheirEnds) {
    auto world = std::make_unique<b2World>(b2Vec2{0, -10});
    b2BodyDef def;
    def.position = {1.2f, 0.5f};
    b2Body* anchor = world->CreateBody(&def);
    def.type = b2_dynamicBody;
    def.position = {1.2f, 2.0f};
    b2Body* kite = world->CreateBody(&def);
    const b2DistanceJointDef ropeDef = physics::ropeJointDef(anchor, kite, 1.5f);
    b2Joint* joint = world->CreateJoint(&ropeDef);

    VRope fromJoint(joint, nullptr);
    VRope fromBodies(anchor, kite, nullptr);
    VRope fromPoints(Vec2{120, 50}, Vec2{120, 200}, nullptr);
    ASSERT_EQ(fromPoints.getNumPoints(), 7);
    expectSamePoints(fromJoint, fromPoints);
    expectSamePoints(fromBodies, fromPoints);

    // The kite moves in towards its anchor: both physics ropes read the new end, the point rope is told it.
    kite->SetTransform({1.6f, 1.4f}, 0);
    for (int i = 0; i < 30; ++i) {
        fromJoint.update(kFrame);
        fromBodies.update(kFrame);
        fromPoints.updateWithPoints({120, 50}, {160, 140}, kFrame);
    }
    expectSamePoints(fromJoint, fromPoints);
    expectSamePoints(fromBodies, fromPoints);

    // Without physics ends a rope keeps the ends it was last given.
    VRope alone(Vec2{0, 0}, Vec2{30, 0}, nullptr);
    alone.update(kFrame);
    alone.update(kFrame);
    EXPECT_FLOAT_EQ(alone.getPoints().front().x, 1.5f);
    EXPECT_FLOAT_EQ(alone.getPoints().back().x, 28.5f);
}

TEST_F(RopeTest, SpritesLieAlongTheSticks) {
    struct Case {
        Vec2 a, b;
        float rotation;  // degrees clockwise: the angle of A - B, negated
    };
    const Case cases[] = {{{0, 0}, {100, 0}, -180}, {{100, 0}, {0, 0}, 0}, {{0, 0}, {0, 100}, 90}, {{0, 100}, {0, 0}, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rotation);
        VRope rope(c.a, c.b, batch.get());
        for (int i = 0; i < 5; ++i) rope.updateWithPoints(c.a, c.b, 0.0f, 0.0f);
        rope.updateSprites();
        for (std::size_t i = 0; i < rope.getSticks().size(); ++i) {
            const VStick& stick = rope.getSticks()[i];
            const Sprite& sprite = *rope.getSprites()[i];
            EXPECT_FLOAT_EQ(sprite.getPosition().x, (stick.getPointA()->x + stick.getPointB()->x) / 2);
            EXPECT_FLOAT_EQ(sprite.getPosition().y, (stick.getPointA()->y + stick.getPointB()->y) / 2);
            EXPECT_NEAR(sprite.getRotation(), c.rotation, 1e-3f);
        }
    }
    VRope rope(Vec2{0, 0}, Vec2{100, 0}, batch.get());
    const std::size_t before = batch->getChildrenCount();
    rope.removeSprites();
    EXPECT_EQ(batch->getChildrenCount(), before - 4);
    EXPECT_TRUE(rope.getSprites().empty());
    rope.updateSprites();  // nothing left to lay
}

TEST_F(RopeTest, GravityVariantsAndResetBringTheRopeBackStraightAndAtRest) {
    // The pre-multiplied forms give what the shared gravity gives.
    VRope shared(Vec2{0, 0}, Vec2{100, 0}, nullptr), given(Vec2{0, 0}, Vec2{100, 0}, nullptr);
    for (int i = 0; i < 20; ++i) {
        shared.updateWithPoints({0, 0}, {100, 0}, kFrame);
        given.updateWithPoints({0, 0}, {100, 0}, 0.0f, 9.8f * kFrame);
    }
    expectSamePoints(shared, given);

    // Towards the origin: a rope high up and to the right is pulled down and to the left.
    auto world = std::make_unique<b2World>(b2Vec2{0, -10});
    b2BodyDef def;
    def.position = {3, 3};
    b2Body* a = world->CreateBody(&def);
    def.position = {4, 3};
    b2Body* b = world->CreateBody(&def);
    VRope pulled(a, b, nullptr), unpulled(a, b, nullptr);
    for (int i = 0; i < 10; ++i) {
        pulled.updateWithPreIntegratedOriginGravity(kFrame);
        unpulled.updateWithPreIntegratedGravity(kFrame, 0, 0);
    }
    for (int i = 1; i < 4; ++i) {
        EXPECT_LT(pulled.getPoints()[i].x, unpulled.getPoints()[i].x);
        EXPECT_LT(pulled.getPoints()[i].y, unpulled.getPoints()[i].y);
    }

    pulled.reset();
    const VRope fresh(Vec2{300, 300}, Vec2{400, 300}, nullptr);
    expectSamePoints(pulled, fresh);
    for (const VPoint& p : pulled.getPoints()) {
        EXPECT_EQ(p.oldX, p.x);
        EXPECT_EQ(p.oldY, p.y);
    }
}

TEST_F(RopeTest, SteppingLayingAndResettingAllocateNothing) {
    if (!LB_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are counted only without AddressSanitizer";
    auto world = std::make_unique<b2World>(b2Vec2{0, -10});
    b2BodyDef def;
    b2Body* anchor = world->CreateBody(&def);
    def.type = b2_dynamicBody;
    def.position = {0.5f, 3.0f};
    b2Body* kite = world->CreateBody(&def);
    const b2DistanceJointDef ropeDef = physics::ropeJointDef(anchor, kite, 3.0f);
    const long unbuilt = allocations.load();
    VRope rope(world->CreateJoint(&ropeDef), batch.get());
    ASSERT_GT(allocations.load(), unbuilt);  // the count is live: building the rope allocates

    const long before = allocations.load();
    for (int i = 0; i < 1000; ++i) {
        rope.update(kFrame);
        rope.updateWithPreIntegratedGravity(kFrame);
        rope.updateWithPreIntegratedOriginGravity(kFrame);
        rope.updateSprites();
        if (i % 100 == 0) rope.reset();
    }
    EXPECT_EQ(allocations.load(), before);
}

}  // namespace

// The M scene with real Box2D: the rag doll it builds on each screen shape, which of its parts
// may touch which, the body hanging from its pivot and never coming to rest, which part a finger
// grabs where parts overlap, the body's chatter and the face's funny face with their guards, the
// letter, a scene without any pictures, and a seeded run of 3,000 drags that never tears the
// monkey off its branch or drags a part through the ground.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "AlphabetScenes/Monkey.h"
#include "GameTest.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class MonkeySceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 13);
        run(Monkey::scene());
    }
    static Monkey* monkey() {
        return dynamic_cast<Monkey*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 at(const b2Body* body) { return physics::toPoints(body->GetPosition(), Monkey::kRatio); }
    static Vec2 hangingPoint() { return {VisibleRect::top().x + 50, VisibleRect::top().y + 25}; }
    // Where the body's top middle is now: pinned to the pivot.
    static Vec2 bodyTop() {
        const b2Body* body = monkey()->getMonkeyBody();
        const float half = monkey()->getBodySprite()->getContentSize().height * 0.5f / Monkey::kRatio;
        return physics::toPoints(body->GetWorldPoint({0, half}), Monkey::kRatio);
    }
    // The five parts in the order they were made.
    static std::vector<b2Body*> parts() {
        Monkey* m = monkey();
        return {m->getMonkeyBody(), m->getPivotBody(), m->getRightHandBody(), m->getLeftHandBody(), m->getHeadBody()};
    }
    static bool contains(const b2Body* body, Vec2 point) {
        return body->GetFixtureList()->TestPoint(physics::toMetres(point, Monkey::kRatio));
    }
    // Lowest point of a part's fixture, in points.
    static float bottomOf(const b2Body* body) {
        b2AABB box;
        body->GetFixtureList()->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        return box.lowerBound.y * Monkey::kRatio;
    }
};

// As Box2D decides it: the fixtures' filters, and no joint between the two that keeps them apart.
bool mayTouch(b2Body* a, b2Body* b) {
    b2ContactFilter filter;
    if (!filter.ShouldCollide(a->GetFixtureList(), b->GetFixtureList())) return false;
    for (const b2JointEdge* edge = a->GetJointList(); edge; edge = edge->next)
        if (edge->other == b && !edge->joint->GetCollideConnected()) return false;
    return true;
}

TEST_F(MonkeySceneTest, BuildsTheRagDollOnItsBranchForEveryScreenShape) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        Monkey* m = monkey();
        b2World* world = m->getWorld();
        EXPECT_FALSE(world->GetAllowSleeping());
        EXPECT_EQ(world->GetGravity(), b2Vec2(0, -10));

        // Newest first: head, hands, pivot, body, and the ground, one edge along the visible bottom.
        std::vector<b2Body*> list;
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) list.push_back(b);
        const std::vector<b2Body*> made = parts();
        ASSERT_EQ(list.size(), 6u);
        EXPECT_TRUE(std::equal(made.rbegin(), made.rend(), list.begin()));
        EXPECT_EQ(list.back(), m->getFenceBody());
        const auto* ground = static_cast<const b2EdgeShape*>(m->getFenceBody()->GetFixtureList()->GetShape());
        EXPECT_EQ(m->getFenceBody()->GetFixtureList()->GetNext(), nullptr);
        EXPECT_NEAR(ground->m_vertex1.y * Monkey::kRatio, VisibleRect::leftBottom().y, 1e-3f);
        EXPECT_NEAR(ground->m_vertex1.x * Monkey::kRatio, VisibleRect::leftBottom().x, 1e-3f);
        EXPECT_NEAR(ground->m_vertex2.x * Monkey::kRatio, VisibleRect::rightBottom().x, 1e-3f);

        // Everything starts at the hanging point 25 points above the top edge, the head a head's
        // width higher; the first frame carries no time, so nothing has moved yet.
        const Vec2 p = hangingPoint();
        const Size head = m->getHeadSprite()->getContentSize();
        for (b2Body* part : {m->getMonkeyBody(), m->getPivotBody(), m->getRightHandBody(), m->getLeftHandBody()})
            EXPECT_NEAR((at(part) - p).length(), 0, 1e-3f);
        EXPECT_NEAR((at(m->getHeadBody()) - Vec2{p.x, p.y + head.width}).length(), 0, 1e-3f);
        EXPECT_EQ(m->getPivotBody()->GetType(), b2_staticBody);
        EXPECT_TRUE(m->getPivotBody()->IsFixedRotation());

        // Shapes from the pictures: the body's box two thirds wide, the pivot a tenth, both hands
        // the right hand's box, the head a circle of a third of its width.
        const Size body = m->getBodySprite()->getContentSize();
        const Size rightHand = physics::spriteOf(m->getRightHandBody())->getContentSize();
        struct Box {
            b2Body* part;
            float width, height;  // points
        };
        for (const Box& b : {Box{m->getMonkeyBody(), body.width * 2 / 3, body.height},
                             Box{m->getPivotBody(), body.width / 10, body.height / 10},
                             Box{m->getRightHandBody(), rightHand.width, rightHand.height},
                             Box{m->getLeftHandBody(), rightHand.width, rightHand.height}}) {
            const auto* shape = static_cast<const b2PolygonShape*>(b.part->GetFixtureList()->GetShape());
            EXPECT_NEAR(shape->m_vertices[2].x * 2 * Monkey::kRatio, b.width, 0.01f);
            EXPECT_NEAR(shape->m_vertices[2].y * 2 * Monkey::kRatio, b.height, 0.01f);
        }
        EXPECT_NEAR(m->getHeadBody()->GetFixtureList()->GetShape()->m_radius * Monkey::kRatio, head.width / 3, 0.01f);

        // The hanging joint and three limited hinges, all on the monkey body.
        int hinges = 0;
        for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) {
            ASSERT_EQ(j->GetType(), e_revoluteJoint);
            auto* hinge = static_cast<b2RevoluteJoint*>(j);
            EXPECT_FALSE(hinge->GetCollideConnected());
            if (hinge->GetBodyA() == m->getPivotBody()) {
                EXPECT_FALSE(hinge->IsLimitEnabled());
                EXPECT_NEAR(hinge->GetLocalAnchorB().y * Monkey::kRatio, body.height / 2, 1e-3f);
                continue;
            }
            ++hinges;
            EXPECT_EQ(hinge->GetBodyA(), m->getMonkeyBody());
            EXPECT_TRUE(hinge->IsLimitEnabled());
            const float degrees = hinge->GetUpperLimit() * physics::kDegreesPerRadian;
            const b2Body* limb = hinge->GetBodyB();
            EXPECT_NEAR(degrees, limb == m->getLeftHandBody() ? 100 : limb == m->getRightHandBody() ? 60 : 10, 1e-3f);
        }
        EXPECT_EQ(hinges, 3);
    }
}

TEST_F(MonkeySceneTest, PartsTouchOnlyAsTheirCategoriesAndHingesAllow) {
    Monkey* m = monkey();
    b2Body* ground = m->getFenceBody();
    struct Pair {
        const char* name;
        b2Body *a, *b;
        bool touch;
    };
    const Pair pairs[] = {
        {"body and ground", m->getMonkeyBody(), ground, true},
        {"right hand and ground", m->getRightHandBody(), ground, true},
        {"left hand and ground", m->getLeftHandBody(), ground, true},
        {"right hand and pivot", m->getRightHandBody(), m->getPivotBody(), true},
        {"left hand and pivot", m->getLeftHandBody(), m->getPivotBody(), true},
        {"hand and hand", m->getRightHandBody(), m->getLeftHandBody(), false},
        {"right hand and its body", m->getRightHandBody(), m->getMonkeyBody(), false},
        {"left hand and its body", m->getLeftHandBody(), m->getMonkeyBody(), false},
        {"hand and head", m->getRightHandBody(), m->getHeadBody(), false},
        {"head and ground", m->getHeadBody(), ground, false},
        {"head and body", m->getHeadBody(), m->getMonkeyBody(), false},
        {"body and pivot", m->getMonkeyBody(), m->getPivotBody(), false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(mayTouch(p.a, p.b), p.touch);
        EXPECT_EQ(mayTouch(p.b, p.a), p.touch);
    }
}

TEST_F(MonkeySceneTest, TheBodyHangsFromItsPivotAndKeepsSwayingForAMinute) {
    const Vec2 p = hangingPoint();
    const float bodyHeight = monkey()->getBodySprite()->getContentSize().height;
    seconds(2);
    // It has dropped by half its height and hangs below the pivot by its top.
    EXPECT_LT((bodyTop() - p).length(), 1.0f);
    EXPECT_NEAR(at(monkey()->getMonkeyBody()).y, p.y - bodyHeight / 2, bodyHeight * 0.1f);
    seconds(55);
    float least = 1e9f, most = -1e9f;
    for (int i = 0; i < 5 * 60; ++i) {
        frames(1);
        const float x = at(monkey()->getHeadBody()).x;
        least = std::min(least, x);
        most = std::max(most, x);
    }
    for (b2Body* part : parts()) {
        if (part->GetType() == b2_dynamicBody) {
            EXPECT_TRUE(part->IsAwake());
        }
    }
    EXPECT_GT(most - least, 0.01f);  // never quite still
    EXPECT_LT((bodyTop() - p).length(), 1.0f);
    // The sprites follow their bodies, turned with them.
    const b2Body* head = monkey()->getHeadBody();
    EXPECT_NEAR((monkey()->getHeadSprite()->getPosition() - at(head)).length(), 0, 1e-3f);
    EXPECT_NEAR(monkey()->getHeadSprite()->getRotation(), physics::spriteRotation(head->GetAngle()), 1e-3f);
}

TEST_F(MonkeySceneTest, AFingerGrabsTheOldestPartUnderItAndASecondTouchMovesTheJoint) {
    const std::vector<b2Body*> made = parts();
    const Vec2 clear{220, 70};  // nothing hangs this low
    struct Case {
        const char* name;
        b2Body* movedClear;  // taken out of the others' way just before the touch, or null
        std::vector<b2Body*> under;  // parts whose fixtures hold the point
        b2Body* grabbed;
    };
    const Case cases[] = {
        {"body alone", made[0], {made[0]}, made[0]},
        {"right hand alone", made[2], {made[2]}, made[2]},
        {"left hand alone", made[3], {made[3]}, made[3]},
        {"head alone", made[4], {made[4]}, made[4]},
        {"head over the body: the body", nullptr, {made[0], made[4]}, made[0]},
        {"top of the right hand over the body: the body", nullptr, {made[0], made[2]}, made[0]},
        {"above the top edge on the pivot", nullptr, {made[1]}, made[1]},
        {"empty sky", nullptr, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seconds(2);
        Vec2 point = clear;
        if (c.movedClear) {
            c.movedClear->SetTransform(physics::toMetres(clear, Monkey::kRatio), 0);
        } else if (c.under.size() == 2) {
            // On the second part, as near its top as lies on the first too.
            const b2Body* upper = c.under[1];
            for (float up = 0; up < 60 && !contains(c.under[0], point); up += 1) point = at(upper) + Vec2(0, up);
        } else if (!c.under.empty()) {
            point = {hangingPoint().x, hangingPoint().y + 5};
        }
        // The point lies on the listed parts; where one part is listed, on no other.
        for (b2Body* part : made) {
            const bool listed = std::find(c.under.begin(), c.under.end(), part) != c.under.end();
            if (listed || c.under.size() < 2) {
                EXPECT_EQ(contains(part, point), listed) << "precondition";
            }
        }
        const int jointsBefore = monkey()->getWorld()->GetJointCount();
        touch(TouchPhase::Began, point);
        frames(1);
        EXPECT_EQ(monkey()->getGrabbedBody(), c.grabbed);
        b2MouseJoint* joint = monkey()->getDragJoint();
        if (c.grabbed) {
            ASSERT_NE(joint, nullptr);
            EXPECT_EQ(joint->GetBodyA(), monkey()->getFenceBody());
            EXPECT_EQ(joint->GetBodyB(), c.grabbed);
            EXPECT_TRUE(joint->GetCollideConnected());
            EXPECT_FLOAT_EQ(joint->GetMaxForce(), 2000 * c.grabbed->GetMass());
            // A second finger's touch takes the joint over instead of adding one.
            touch(TouchPhase::Began, point, 1);
            frames(1);
            EXPECT_EQ(monkey()->getWorld()->GetJointCount(), jointsBefore + 1);
        } else {
            EXPECT_EQ(joint, nullptr);
        }
        touch(TouchPhase::Ended, {400, 60});
        touch(TouchPhase::Ended, {400, 60}, 1);
        frames(2);
        EXPECT_EQ(monkey()->getDragJoint(), nullptr);
        EXPECT_EQ(monkey()->getWorld()->GetJointCount(), 4);
    }
    // Holding the pivot held nothing: the monkey still hangs from it.
    seconds(2);
    EXPECT_LT((bodyTop() - hangingPoint()).length(), 1.0f);
}

// Only a ground: no walls, no ceiling. The pivot hangs 50 points right of the middle, so a hand
// reaches past the right edge; the body swings up over the top.
TEST_F(MonkeySceneTest, DraggedOffTheRightSideOrOverTheTopItSwingsBackIntoView) {
    const Vec2 p = hangingPoint();
    const auto box = [](const b2Body* body) {
        b2AABB aabb;
        body->GetFixtureList()->GetShape()->ComputeAABB(&aabb, body->GetTransform(), 0);
        return aabb;
    };
    struct Swing {
        const char* name;
        int part;  // in the order of making
        Vec2 to;   // where the finger goes
        bool (*off)(const b2AABB& box);
    };
    const Swing swings[] = {
        {"a hand off the right side", 2, {p.x + 400, p.y - 120},
         [](const b2AABB& b) { return b.upperBound.x * Monkey::kRatio > VisibleRect::right().x; }},
        {"the body over the top", 0, {p.x - 40, p.y + 300},
         [](const b2AABB& b) { return b.lowerBound.y * Monkey::kRatio > VisibleRect::top().y; }},
    };
    for (const Swing& s : swings) {
        SCOPED_TRACE(s.name);
        seconds(2);
        b2Body* part = parts()[static_cast<std::size_t>(s.part)];
        const Vec2 from = at(part);
        touch(TouchPhase::Began, from);
        frames(1);
        ASSERT_NE(monkey()->getGrabbedBody(), nullptr);
        for (int i = 1; i <= 60; ++i) {
            touch(TouchPhase::Moved, from + (s.to - from) * (i / 60.0f));
            frames(1);
        }
        seconds(0.5f);
        EXPECT_TRUE(s.off(box(part))) << at(part).x << ", " << at(part).y;
        touch(TouchPhase::Ended, {400, 60});
        bool back = false;
        for (int i = 0; i < 3 * 60; ++i) {
            frames(1);
            back = back || !s.off(box(part));
        }
        EXPECT_TRUE(back);
        EXPECT_LT((bodyTop() - p).length(), 2.0f);
    }
}

TEST_F(MonkeySceneTest, TouchingTheBodyChattersAgainOnlyTwoSecondsAfterItStarted) {
    seconds(3);
    struct Touch {
        float after;  // seconds since the previous touch
        bool onBody;
        int chatters;  // heard so far
    };
    const Touch touches[] = {
        {0, true, 1}, {0.5f, true, 1}, {1.0f, true, 1}, {0.6f, true, 2},
        {2.1f, false, 2},  // on the empty sky: nothing, and the guard stays clear
        {0, true, 3},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(::testing::Message() << "after " << t.after << (t.onBody ? " on the body" : " in the sky"));
        seconds(t.after);
        // The image rectangle of the body, not its narrower box: its outer edge counts too.
        const Vec2 onBody = monkey()->getBodySprite()->convertToWorldSpace(
            {2, monkey()->getBodySprite()->getContentSize().height * 0.5f});
        touch(TouchPhase::Began, t.onBody ? onBody : Vec2{400, 60});
        frames(1);
        EXPECT_EQ(played("m_monkey_face1"), t.chatters);
        touch(TouchPhase::Ended, {400, 60});
        frames(1);
    }
    EXPECT_EQ(played("m_monkey_face2"), 0);
}

TEST_F(MonkeySceneTest, ATapOnTheFacePullsAFunnyFaceOnceAndTheFaceGoesBackToBlinking) {
    Sprite* face = monkey()->getFaceSprite();
    // Idle: 1, 2, 3, 2 and 1 for the rest of its 2.4 s, 0.2 s a frame, round and round.
    struct Moment {
        float at;
        const char* frame;
    };
    float now = 0;
    const Moment idle[] = {{0.1f, "monkey_fe1.png"}, {0.3f, "monkey_fe2.png"}, {0.5f, "monkey_fe3.png"},
                           {0.7f, "monkey_fe2.png"}, {0.9f, "monkey_fe1.png"}, {2.3f, "monkey_fe1.png"},
                           {2.7f, "monkey_fe2.png"}, {2.9f, "monkey_fe3.png"}};
    for (const Moment& m : idle) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(face->describeImage(), m.frame);
    }
    seconds(1);

    // Lifting a finger at a point of the face's own picture, as the face is placed now.
    const auto liftAt = [&](Vec2 local) {
        touch(TouchPhase::Began, {400, 60});
        frames(1);
        touch(TouchPhase::Ended, face->convertToWorldSpace(local));
        frames(1);
    };
    // The tap area is the picture made a quarter larger and moved a third of its size left and down.
    const Size size = face->getContentSize();
    struct Tap {
        const char* name;
        Vec2 local;
        bool hits;
    };
    const Tap misses[] = {
        {"right of the picture's right edge", {size.width * 0.95f, size.height * 0.5f}, false},
        {"above its top", {size.width * 0.5f, size.height * 0.95f}, false},
        {"too far left", {-size.width * 0.36f, size.height * 0.5f}, false},
    };
    for (const Tap& t : misses) {
        SCOPED_TRACE(t.name);
        liftAt(t.local);
        EXPECT_FALSE(monkey()->isFaceBusy());
    }
    EXPECT_EQ(played("m_monkey_face2"), 0);

    liftAt({-size.width * 0.3f, -size.height * 0.3f});  // below and left of the picture, still the face
    ASSERT_TRUE(monkey()->isFaceBusy());
    EXPECT_EQ(played("m_monkey_face2"), 1);
    // 4 to 15, 15 three times more and 1, 0.15 s a frame; taps meanwhile change nothing.
    now = 0;
    for (const Moment& m : {Moment{0.05f, "monkey_fe4.png"}, Moment{0.2f, "monkey_fe5.png"},
                            Moment{0.95f, "monkey_fe10.png"}, Moment{1.7f, "monkey_fe15.png"},
                            Moment{2.2f, "monkey_fe15.png"}, Moment{2.32f, "monkey_fe1.png"}}) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(face->describeImage(), m.frame);
        EXPECT_TRUE(monkey()->isFaceBusy());
    }
    liftAt({size.width * 0.5f, size.height * 0.5f});
    EXPECT_EQ(played("m_monkey_face2"), 1);
    seconds(0.2f);
    EXPECT_FALSE(monkey()->isFaceBusy());
    EXPECT_EQ(logCount("noOfImage : 16"), 1);
    // Back to blinking: a fresh idle loop starts on frame 1.
    seconds(0.15f);
    EXPECT_EQ(face->describeImage(), "monkey_fe2.png");
    liftAt({size.width * 0.5f, size.height * 0.5f});
    EXPECT_EQ(played("m_monkey_face2"), 2);
}

TEST_F(MonkeySceneTest, WithoutAnyPicturesTheMonkeyStillHangsAndSwings) {
    startGameWithoutResources();
    open();
    for (b2Body* part : parts()) {
        if (part->GetType() == b2_dynamicBody) {
            EXPECT_GT(part->GetMass(), 0);
        }
    }
    touch(TouchPhase::Began, at(monkey()->getMonkeyBody()));
    frames(1);
    touch(TouchPhase::Moved, {100, 200});
    seconds(1);
    touch(TouchPhase::Ended, at(monkey()->getHeadBody()));
    seconds(3);
    for (b2Body* part : parts()) EXPECT_TRUE(std::isfinite(at(part).x) && std::isfinite(at(part).y));
    EXPECT_EQ(runningLayerClass(), "Monkey");
}

TEST_F(MonkeySceneTest, ThreeThousandSeededDragsKeepTheMonkeyOnItsBranchAndAboveTheGround) {
    std::mt19937 random(20261223);
    std::uniform_real_distribution<float> x(0, 480), y(0, 320), near(-30, 30);
    std::uniform_int_distribution<int> moves(0, 5), part(0, 4);
    const Rect screen = VisibleRect::getVisibleRect();
    const auto onButton = [&](Vec2 q) {
        return (q.y < screen.getMinY() + 54 && (q.x < screen.getMinX() + 54 || q.x > screen.getMaxX() - 54)) ||
               (q.y > screen.getMaxY() - 54 && q.x > screen.getMaxX() - 54);
    };
    const auto anywhere = [&] {
        Vec2 q{x(random), y(random)};
        while (onButton(q)) q = {x(random), y(random)};
        return q;
    };
    const float ground = VisibleRect::bottom().y;
    float lowest = 1e9f;
    int mostJoints = 0;
    const auto check = [&] {
        frames(1);
        for (b2Body* b : parts()) {
            ASSERT_TRUE(std::isfinite(at(b).x) && std::isfinite(at(b).y));
            if (b != monkey()->getHeadBody()) lowest = std::min(lowest, bottomOf(b));
        }
        mostJoints = std::max(mostJoints, monkey()->getWorld()->GetJointCount());
    };
    for (int drag = 0; drag < 3000; ++drag) {
        Vec2 start = at(parts()[static_cast<std::size_t>(part(random))]) + Vec2(near(random), near(random));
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
    ASSERT_EQ(runningLayerClass(), "Monkey");
    EXPECT_LE(mostJoints, 5);  // four hinges and at most one finger's joint
    EXPECT_GT(lowest, ground - 3);
    seconds(3);
    EXPECT_LT((bodyTop() - hangingPoint()).length(), 2.0f);
}

}  // namespace

// The N scene with real Box2D: the nest's edges from its front picture and the eggs settling in
// its bowl on every screen shape, an edge strike on the move knocking once until the egg has been
// back in the middle, a straight drop and the nest itself staying silent, one egg per finger and
// the newest of overlapping eggs, the letter tap, the scene without any pictures, and a seeded
// monkey of drags that never gets an egg off the screen.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <utility>

#include "AlphabetScenes/Nest.h"
#include "GameTest.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

constexpr float kEggRadius = 14;  // points: half egg 1's width

class NestTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 14);
        run(Nest::scene());
    }
    static Nest* nest() {
        return dynamic_cast<Nest*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static b2Body* egg(int index) { return nest()->getEggBody(index); }
    static Vec2 eggAt(int index) { return physics::toPoints(egg(index)->GetPosition(), Nest::kRatio); }
    int knocks() const { return played("n_egg_bounce"); }
    // Holds an egg still somewhere: no gravity, no speed, awake or asleep.
    static void placeStill(int index, Vec2 at, bool awake = true) {
        b2Body* body = egg(index);
        body->SetGravityScale(0);
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetAwake(awake);
        body->SetTransform(physics::toMetres(at, Nest::kRatio), 0);
    }
    static void launch(int index, Vec2 from, b2Vec2 velocity) {
        placeStill(index, from);
        egg(index)->SetGravityScale(1);
        egg(index)->SetLinearVelocity(velocity);
    }
    bool untilKnock(int limit) {
        const int before = knocks();
        for (int i = 0; i < limit && knocks() == before; ++i) frames(1);
        return knocks() > before;
    }
    // The region that re-arms a knock on a 480 x 320 screen, edges excluded.
    static bool inMiddle(Vec2 p) { return p.x > 81.6f && p.x < 422.4f && p.y > 96 && p.y < 240; }
    // Inside the bowl: between the inner walls and below their tops.
    static bool inBowl(Vec2 p) {
        const Vec2 c = VisibleRect::center();
        const float w = nest()->getNestFrontSprite()->getContentSize().width;
        return p.x > c.x + 5 - 0.25f * w && p.x < c.x + 0.25f * w && p.y < c.y + 7 + kEggRadius &&
               p.y > c.y - 0.5f * nest()->getNestFrontSprite()->getContentSize().height;
    }
};

TEST_F(NestTest, TheNestsEdgesFollowItsFrontPictureAndTheEggsSettleInItsBowlOnEveryScreenShape) {
    const std::pair<float, float> screens[] = {{960, 640}, {1920, 1080}, {1024, 768}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        startGame(width, height);
        open();
        const Vec2 c = VisibleRect::center();
        const Size front = nest()->getNestFrontSprite()->getContentSize();
        const float w = front.width, h = front.height, frontY = nest()->getNestFrontSprite()->getPosition().y;
        EXPECT_FLOAT_EQ(frontY, c.y + 7 - 0.5f * h);
        EXPECT_EQ(nest()->getNestFrontSprite()->getLocalZOrder(), 100);
        EXPECT_EQ(nest()->getWorld()->GetBodyCount(), 6);  // fence, nest and four eggs

        // Ten edges from the front's size, with K 5 points above its bottom.
        const Vec2 a{c.x, c.y - 0.5f * h}, b{c.x + 5 - 0.25f * w, c.y - 10}, d{c.x + 0.25f * w, c.y - 10},
            e{c.x + 5 - 0.25f * w, c.y + 7}, f{c.x + 0.25f * w, c.y + 7}, g{c.x + 5 - 0.5f * w, c.y - 5},
            hr{c.x + 0.5f * w, c.y}, i{c.x + 15 - 0.5f * w, c.y - 50}, j{c.x - 3 + 0.5f * w, c.y - 40},
            k{c.x, frontY - (h - 10) * 0.5f};
        const std::pair<Vec2, Vec2> expected[] = {{b, a}, {a, d}, {f, d}, {e, b}, {e, g},
                                                  {f, hr}, {g, i}, {hr, j}, {k, j}, {k, i}};
        std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
        const auto key = [](b2Vec2 v) { return std::pair<int, int>(std::lround(v.x * 3200), std::lround(v.y * 3200)); };
        for (const b2Fixture* fixture = nest()->getNestBody()->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
            edges.insert({key(edge->m_vertex1), key(edge->m_vertex2)});
        }
        ASSERT_EQ(edges.size(), 10u);
        for (const auto& [from, to] : expected)
            EXPECT_EQ(edges.count({key(physics::toMetres(from, Nest::kRatio)), key(physics::toMetres(to, Nest::kRatio))}), 1u);
        EXPECT_NEAR(k.y, frontY - 0.5f * h + 5, 0.01f);

        // The fence's ceiling is the window's top, above the visible top on a wide screen.
        float ceiling = 0;
        for (const b2Fixture* fixture = nest()->getFenceBody()->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
            if (edge->m_vertex1.y == edge->m_vertex2.y) ceiling = std::max(ceiling, edge->m_vertex1.y * Nest::kRatio);
        }
        EXPECT_FLOAT_EQ(ceiling, 320);

        seconds(4);
        for (int n = 0; n < Nest::kEggCount; ++n) {
            SCOPED_TRACE(n + 1);
            EXPECT_EQ(physics::spriteOf(egg(n))->getTag(), Nest::kFirstEggTag + n);
            EXPECT_FLOAT_EQ(egg(n)->GetFixtureList()->GetShape()->m_radius, kEggRadius / Nest::kRatio);
            EXPECT_TRUE(inBowl(eggAt(n))) << eggAt(n).x << ", " << eggAt(n).y;
            EXPECT_FALSE(nest()->hasEggBounced(n));
        }
        EXPECT_EQ(knocks(), 0);  // the nest is soft
    }
}

TEST_F(NestTest, AStrikeOnTheMoveKnocksOnceAndAgainOnlyAfterTheMiddle) {
    struct Throw {
        const char* wall;
        int egg;
        Vec2 from;
        b2Vec2 velocity;  // metres per second
    };
    const Throw throws[] = {
        {"right", 0, {420, 250}, {14, 3}},
        {"left", 1, {60, 250}, {-14, 2}},
        {"ceiling", 2, {420, 250}, {3, 14}},
        {"floor", 3, {60, 60}, {4, -14}},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.wall);
        startGame(960, 640);
        open();
        seconds(2);
        launch(t.egg, t.from, t.velocity);
        ASSERT_TRUE(untilKnock(60));
        EXPECT_TRUE(nest()->hasEggBounced(t.egg));
        // Whatever it strikes next, it stays silent until it has been back in the middle.
        for (int i = 0; i < 180 && nest()->hasEggBounced(t.egg); ++i) {
            frames(1);
            EXPECT_EQ(knocks(), 1);
        }
        if (!nest()->hasEggBounced(t.egg)) {
            EXPECT_TRUE(inMiddle(eggAt(t.egg))) << eggAt(t.egg).x << ", " << eggAt(t.egg).y;
        }
        // Through the middle, then into a wall again.
        placeStill(t.egg, {240, 230});
        frames(1);
        EXPECT_FALSE(nest()->hasEggBounced(t.egg));
        launch(t.egg, {420, 250}, {14, 3});
        ASSERT_TRUE(untilKnock(60));
        EXPECT_EQ(knocks(), 2);
    }
}

TEST_F(NestTest, AKnockedEggReArmsOnlyAwakeAndStrictlyInsideTheMiddle) {
    // The middle of a 480 x 320 screen: x 81.6..422.4, y 96..240, edges excluded.
    struct Place {
        Vec2 at;
        bool awake;
        bool reArmed;
    };
    const Place places[] = {
        {{240, 230}, true, true},    {{82.5f, 97}, true, true},    {{421.5f, 239}, true, true},
        {{80.5f, 200}, true, false}, {{423.5f, 200}, true, false}, {{240, 95}, true, false},
        {{240, 241}, true, false},   {{240, 230}, false, false},
    };
    seconds(2);
    for (const Place& p : places) {
        SCOPED_TRACE(::testing::Message() << p.at.x << ", " << p.at.y << (p.awake ? " awake" : " asleep"));
        launch(0, {420, 250}, {14, 3});
        untilKnock(60);
        ASSERT_TRUE(nest()->hasEggBounced(0));
        placeStill(0, p.at, p.awake);
        frames(1);
        EXPECT_EQ(nest()->hasEggBounced(0), !p.reArmed);
        placeStill(0, {240, 230});  // re-armed for the next case
        frames(1);
    }
}

TEST_F(NestTest, AStraightDropOntoTheFloorIsSilent) {
    seconds(2);
    launch(2, {420, 280}, {0, 0});  // straight down: the horizontal speed stays exactly 0
    seconds(3);
    EXPECT_NEAR(eggAt(2).x, 420, 0.001f);
    EXPECT_LT(eggAt(2).y, kEggRadius + 1);
    EXPECT_EQ(knocks(), 0);
}

TEST_F(NestTest, OneEggPerFingerAndTheNewestOfOverlappingEggs) {
    // On arrival all four lie on the centre: the newest body, egg 4, is taken.
    touch(TouchPhase::Began, VisibleRect::center(), 0);
    frames(1);
    ASSERT_TRUE(nest()->isDragging());
    b2Joint* joint = nest()->getWorld()->GetJointList();
    EXPECT_EQ(joint->GetBodyB(), egg(3));
    EXPECT_EQ(joint->GetBodyA(), nest()->getFenceBody());

    // A second finger on another egg grabs nothing.
    touch(TouchPhase::Moved, {240, 250}, 0);
    seconds(1);
    const int hits = logCount("You touched a body");
    touch(TouchPhase::Began, eggAt(0), 1);
    frames(1);
    EXPECT_EQ(nest()->getWorld()->GetJointCount(), 1);
    EXPECT_EQ(logCount("You touched a body"), hits);

    // The held egg follows the finger left and down, then falls when it is let go.
    touch(TouchPhase::Moved, {100, 120}, 0);
    seconds(1);
    EXPECT_NEAR(eggAt(3).x, 100, 3);
    EXPECT_NEAR(eggAt(3).y, 120, 3);
    touch(TouchPhase::Ended, {100, 120}, 0);
    frames(1);
    EXPECT_FALSE(nest()->isDragging());
    EXPECT_EQ(nest()->getWorld()->GetJointCount(), 0);
    seconds(2);
    EXPECT_LT(eggAt(3).y, kEggRadius + 1);
}

TEST_F(NestTest, ADropOnTheLetterLetsGoThenSpeaksNOutsideTheGuard) {
    seconds(0.4f);
    EXPECT_EQ(played("letter_n"), 0);
    seconds(0.2f);
    EXPECT_EQ(played("letter_n"), 1);  // half a second after the start
    seconds(2);
    const Sprite* letter = nest()->getLetterSprite();
    const Vec2 middle{VisibleRect::leftTop().x + letter->getContentSize().width * 0.5f,
                      VisibleRect::leftTop().y - letter->getContentSize().height * 0.5f};
    touch(TouchPhase::Began, eggAt(0));
    frames(1);
    touch(TouchPhase::Moved, middle);
    frames(10);
    touch(TouchPhase::Ended, middle);
    frames(1);
    EXPECT_FALSE(nest()->isDragging());
    EXPECT_EQ(played("letter_n"), 2);
    tap(middle);
    EXPECT_EQ(played("letter_n"), 2);  // within 2 s of the last
    seconds(2);
    tap({VisibleRect::leftTop().x + letter->getContentSize().width + 2, middle.y});  // just right of it
    EXPECT_EQ(played("letter_n"), 2);
    tap(middle);
    EXPECT_EQ(played("letter_n"), 3);
}

TEST_F(NestTest, WithoutAnyPicturesTheEggsStillFallAndCanBeDragged) {
    startGameWithoutResources();
    open();
    seconds(1);
    touch(TouchPhase::Began, eggAt(0));
    frames(1);
    touch(TouchPhase::Moved, {100, 200});
    seconds(1);
    touch(TouchPhase::Ended, {100, 200});
    seconds(2);
    for (int n = 0; n < Nest::kEggCount; ++n) {
        EXPECT_GT(egg(n)->GetMass(), 0);
        EXPECT_TRUE(std::isfinite(eggAt(n).x) && std::isfinite(eggAt(n).y));
        EXPECT_TRUE(VisibleRect::getVisibleRect().containsPoint(eggAt(n)));
    }
}

TEST_F(NestTest, TenThousandSeededDragsNeverGetAnEggOffTheScreen) {
    std::mt19937 random(20261223);
    std::uniform_real_distribution<float> x(0, 480), y(0, 320), near(-kEggRadius, kEggRadius);
    std::uniform_int_distribution<int> moves(0, 4), which(0, Nest::kEggCount - 1), coin(0, 1);
    const Rect screen = VisibleRect::getVisibleRect();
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
        for (int n = 0; n < Nest::kEggCount; ++n) {
            const Vec2 p = eggAt(n);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            deepest = std::max({deepest, screen.getMinX() - (p.x - kEggRadius), (p.x + kEggRadius) - screen.getMaxX(),
                                screen.getMinY() - (p.y - kEggRadius), (p.y + kEggRadius) - screen.getMaxY()});
        }
    };
    for (int drag = 0; drag < 10000; ++drag) {
        Vec2 start = coin(random) ? eggAt(which(random)) + Vec2(near(random), near(random)) : anywhere();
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
    ASSERT_EQ(runningLayerClass(), "Nest");
    EXPECT_LT(deepest, 2.0f);  // points past an edge: contact slop, never a way out
}

}  // namespace

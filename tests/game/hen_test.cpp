// The H scene with real Box2D: the hen hovers in her house shape on three screen shapes, tilt
// runs her and she turns within half a second, a drag keeps her height and shuts tilt out, a
// release on her lays an egg behind her at 0.9 s only when the egg was armed, a fourth egg fades
// the oldest (also from under a finger holding it), eggs knock only on the move and re-arm in
// the inner area, the letter tap and its guard, and a hen without pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AlphabetScenes/Hen.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

constexpr float kHenWidth = 160, kHenHeight = 192;  // points: her picture and her shape
constexpr float kEggRadius = 10;                    // points: a 32 pt egg picture / 3.2

class HenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 8);
        run(Hen::scene());
    }
    static Hen* hen() { return dynamic_cast<Hen*>(Director::getInstance().getRunningScene()->getChildren().front()); }
    static b2Body* body() { return hen()->getHenBody(); }
    static Vec2 pointsOf(const b2Body* b) { return {b->GetPosition().x * Hen::kRatio, b->GetPosition().y * Hen::kRatio}; }
    static Vec2 henAt() { return pointsOf(body()); }
    static int eggBodies() { return body()->GetWorld()->GetBodyCount() - 2; }  // less the fence and the hen
    // A reading every frame, as a device sends them.
    void tiltFor(double x, float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            tilt(x);
            frames(1);
        }
    }
    // A release on her middle, then the whole tap animation: an armed egg is laid on the way.
    void layEgg() {
        tap(henAt());
        seconds(1.9f);
    }
    static bool isChild(const Node* node) {
        const auto& children = hen()->getChildren();
        return std::find(children.begin(), children.end(), node) != children.end();
    }
    // An egg somewhere with a speed, free of gravity for the moment it is placed.
    static void throwEgg(b2Body* egg, Vec2 from, b2Vec2 velocity, bool awake = true) {
        egg->SetAngularVelocity(0);
        egg->SetTransform({from.x / Hen::kRatio, from.y / Hen::kRatio}, 0);
        egg->SetLinearVelocity(velocity);
        egg->SetAwake(awake);
    }
};

TEST_F(HenTest, SheHoversInTheMiddleInHerHouseShapeWithTheLetterTopRightOnEveryScreen) {
    const float windows[][2] = {{960, 640}, {1024, 768}, {1136, 640}};
    for (const auto& window : windows) {
        SCOPED_TRACE(::testing::Message() << window[0] << " x " << window[1]);
        startGame(window[0], window[1]);
        open();
        EXPECT_EQ(body()->GetWorld()->GetBodyCount(), 2);
        const auto* house = static_cast<const b2PolygonShape*>(body()->GetFixtureList()->GetShape());
        ASSERT_EQ(house->m_count, 5);
        b2Vec2 lowest = house->m_vertices[0], highest = house->m_vertices[0];
        for (int i = 1; i < house->m_count; ++i) {
            lowest = b2Min(lowest, house->m_vertices[i]);
            highest = b2Max(highest, house->m_vertices[i]);
        }
        EXPECT_FLOAT_EQ(highest.x - lowest.x, kHenWidth / Hen::kRatio);
        EXPECT_FLOAT_EQ(highest.y - lowest.y, kHenHeight / Hen::kRatio);
        EXPECT_TRUE(body()->IsFixedRotation());
        seconds(2);
        EXPECT_NEAR(henAt().x, VisibleRect::center().x, 0.01f);
        EXPECT_NEAR(henAt().y, VisibleRect::center().y, 0.01f);  // no gravity for her
        const Vec2 sprite = hen()->getHenSprite()->getPosition();
        EXPECT_EQ(sprite.x, std::trunc(sprite.x));  // on whole points
        EXPECT_EQ(sprite.y, std::trunc(sprite.y));

        const Rect letter = hen()->getLetterSprite()->getBoundingBox();
        EXPECT_FLOAT_EQ(letter.getMaxX(), VisibleRect::rightTop().x);
        EXPECT_FLOAT_EQ(letter.getMaxY(), VisibleRect::rightTop().y - letter.size.height * 0.5f);
    }
}

TEST_F(HenTest, TheIdleLoopShowsItsSevenFramesAtATenthOfASecond) {
    std::vector<std::string> shown;
    for (int i = 0; i < 42; ++i) {
        const std::string frame = hen()->getHenSprite()->describeImage();
        if (shown.empty() || shown.back() != frame) shown.push_back(frame);
        frames(1);
    }
    const std::vector<std::string> loop{"h1.png", "h2.png", "h3.png", "h4.png", "h5.png", "h6.png", "h7.png"};
    ASSERT_GE(shown.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 7), loop);
}

TEST_F(HenTest, TiltRunsHerSidewaysAndWithinHalfASecondSheFacesTheWaySheRuns) {
    struct Case {
        const char* tilt;
        double x;
        bool flipped;  // her own picture faces left
    };
    const Case cases[] = {
        {"right", 0.5, true}, {"hard right", 1.0, true}, {"left", -0.5, false}, {"too gently to turn", 0.15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        startGame(960, 640);
        open();
        const float startX = henAt().x;
        tiltFor(c.x, 0.55f);
        EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, static_cast<float>(4.81 * c.x));
        EXPECT_EQ(body()->GetLinearVelocity().y, 0);
        EXPECT_EQ(henAt().x > startX, c.x > 0);
        EXPECT_EQ(hen()->getHenSprite()->isFlippedX(), c.flipped);
        EXPECT_EQ(hen()->isFacingRight(), c.flipped);
    }
    // Back to the left: she turns again, and each reading stops any drift up or down.
    tiltFor(1.0, 0.55f);
    tiltFor(-1.0, 0.55f);
    EXPECT_FALSE(hen()->getHenSprite()->isFlippedX());
    body()->SetLinearVelocity({0, 3});
    tilt(0.2);
    frames(1);
    EXPECT_EQ(body()->GetLinearVelocity().y, 0);
}

TEST_F(HenTest, AFingerSlidesHerSidewaysAtHerOwnHeightWhereverItHoldsHerAndTiltIsIgnoredMeanwhile) {
    // Points of her house shape, from her centre: the middle, low and high, and off to a side.
    const Vec2 grips[] = {{0, 0}, {0, -35}, {0, -80}, {0, 60}, {-50, -40}, {45, 20}};
    for (const Vec2 grip : grips) {
        SCOPED_TRACE(::testing::Message() << "held at " << grip.x << ", " << grip.y);
        startGame(960, 640);
        open();
        const Vec2 start = henAt();
        const Vec2 held = start + grip;
        press(held);
        ASSERT_TRUE(hen()->isHoldingHen());
        EXPECT_FALSE(hen()->isAccelerometerEnabled());
        for (int i = 1; i <= 60; ++i) {
            tilt(-1.0);
            touch(TouchPhase::Moved, {held.x + i * 1.5f, held.y + i * 1.5f});  // up and to the right
            frames(1);
            ASSERT_NEAR(henAt().y, start.y, 0.5f) << "frame " << i;
        }
        seconds(0.5f);
        EXPECT_NEAR(henAt().x, start.x + 90, 3);
        EXPECT_NEAR(henAt().y, start.y, 0.5f);
        release({held.x + 90, held.y + 90});
        EXPECT_FALSE(hen()->isHoldingHen());
        EXPECT_EQ(body()->GetWorld()->GetJointCount(), 0);
        EXPECT_TRUE(hen()->isAccelerometerEnabled());
        tilt(0.5);
        frames(1);
        EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 4.81f * 0.5f);
    }
}

TEST_F(HenTest, AReleaseOnHerClucksAndLaysAnEggBehindHerAtNineTenthsOfASecond) {
    struct Case {
        const char* facing;
        double tilt;
        float behind;  // a fifth of her width, on the side she faces away from
    };
    const Case cases[] = {{"left", 0, kHenWidth / 5}, {"right", 0.5, -kHenWidth / 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        startGame(960, 640);
        open();
        if (c.tilt != 0) {
            tiltFor(c.tilt, 0.55f);
            tiltFor(0, 0.1f);
        }
        audio.clear();
        const Vec2 at = hen()->getHenSprite()->getPosition();
        tap(henAt());
        EXPECT_EQ(played("h_hen_ontap2"), 1);
        EXPECT_TRUE(hen()->isTapAnimating());
        frames(1);
        EXPECT_EQ(hen()->getHenSprite()->describeImage().rfind("ht", 0), 0u);
        int frame = 3;
        while (eggBodies() == 0 && frame < 120) {
            frames(1);
            ++frame;
        }
        EXPECT_NEAR(frame, 0.9f * 60, 2);
        const Vec2 egg = pointsOf(hen()->getEgg(0).body);
        EXPECT_NEAR(egg.x, at.x + c.behind, 3);
        EXPECT_NEAR(egg.y, at.y - kHenHeight / 3, 3);
        EXPECT_FLOAT_EQ(hen()->getEgg(0).fixture->GetShape()->m_radius, kEggRadius / Hen::kRatio);

        // A second release during the animation neither restarts it nor lays a second egg.
        tap(henAt());
        EXPECT_EQ(played("h_hen_ontap2"), 1);
        seconds(1.0f);
        EXPECT_FALSE(hen()->isTapAnimating());
        EXPECT_EQ(hen()->getHenSprite()->describeImage().rfind("ht", 0), std::string::npos);
        EXPECT_EQ(eggBodies(), 1);
    }
}

TEST_F(HenTest, OnlyATouchInHerPictureArmsTheEggAndAGrabAloneLaysNone) {
    struct Case {
        const char* touches;
        bool roofCornerFirst;  // in her picture's box, above her roof: arms without grabbing
        bool shrunk;           // her picture made half as big, her shape unchanged
        int eggs;
    };
    const Case cases[] = {
        {"on her", false, false, 1},
        {"on her but outside her shrunken picture", false, true, 0},
        {"the roof corner, then on her outside her shrunken picture", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touches);
        startGame(960, 640);
        open();
        const Vec2 centre = henAt();
        if (c.roofCornerFirst) {
            tap(centre + Vec2(-70, 85));
            EXPECT_TRUE(hen()->isEggReady());
            EXPECT_FALSE(hen()->isTapAnimating());
            EXPECT_EQ(played("h_hen_ontap2"), 0);
        }
        if (c.shrunk) hen()->getHenSprite()->setScale(0.5f);
        tap(centre + Vec2(-70, -60));
        EXPECT_EQ(played("h_hen_ontap2"), 1);
        seconds(1.9f);
        EXPECT_EQ(eggBodies(), c.eggs);
        EXPECT_FALSE(hen()->isEggReady());
    }
}

TEST_F(HenTest, AFourthEggFadesTheOldestOutAndItsBodyGoesAtOnce) {
    for (int i = 0; i < 3; ++i) layEgg();
    ASSERT_EQ(eggBodies(), 3);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Sprite* oldest = hen()->getEgg(0).sprite;
        const b2Body* second = hen()->getEgg(1).body;
        tap(henAt());
        int frame = 2;
        while (hen()->getEgg(0).body != second && frame < 120) {
            ASSERT_LE(eggBodies(), 4);
            frames(1);
            ++frame;
        }
        EXPECT_EQ(eggBodies(), 3);
        EXPECT_EQ(hen()->getEggCount(), 3);
        EXPECT_EQ(hen()->getEgg(3).body, nullptr);
        seconds(0.25f);
        ASSERT_TRUE(isChild(oldest));
        EXPECT_LT(oldest->getOpacity(), 255);
        seconds(1.4f);
        EXPECT_FALSE(isChild(oldest));
    }
}

TEST_F(HenTest, AnEggHeldWhenItIsTheOldestAndAFourthIsLaidIsLetGo) {
    for (int i = 0; i < 3; ++i) layEgg();
    tap(henAt());
    seconds(0.3f);
    const Vec2 oldest = pointsOf(hen()->getEgg(0).body);
    press(oldest);
    ASSERT_TRUE(hen()->isHoldingEgg());
    for (int i = 1; i <= 60; ++i) {
        touch(TouchPhase::Moved, oldest + Vec2(i * 0.5f, i * 0.5f));
        frames(1);
    }
    EXPECT_FALSE(hen()->isHoldingEgg());
    EXPECT_EQ(body()->GetWorld()->GetJointCount(), 0);
    release(oldest + Vec2(40, 40));
    EXPECT_EQ(eggBodies(), 3);
    // The remaining eggs can still be picked up.
    press(pointsOf(hen()->getEgg(2).body));
    EXPECT_TRUE(hen()->isHoldingEgg());
    EXPECT_EQ(body()->GetWorld()->GetJointCount(), 1);
}

TEST_F(HenTest, AnEggKnocksOnlyWhenItStrikesAnEdgeOnTheMove) {
    struct Throw {
        const char* how;
        Vec2 from;
        b2Vec2 velocity;  // metres per second
        int knocks;
    };
    const Throw throws[] = {
        {"into the floor on the move", {100, 150}, {4, -12}, 1},
        {"straight down", {100, 150}, {0, -12}, 0},
        {"into the left wall", {80, 150}, {-14, 0}, 1},
        // and on its way down through the middle it re-arms, to knock on the floor as well
        {"up into the ceiling", {100, 150}, {2, 25}, 2},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.how);
        startGame(960, 640);
        open();
        layEgg();
        b2Body* egg = hen()->getEgg(0).body;
        throwEgg(egg, {100, 150}, {0, 0});  // awake in the inner area: re-armed
        frames(1);
        audio.clear();
        throwEgg(egg, t.from, t.velocity);
        seconds(1.5f);
        EXPECT_EQ(played("h_hen_egg"), t.knocks);
    }
}

TEST_F(HenTest, AfterAKnockTheEggStaysSilentUntilItIsAwakeInTheInnerArea) {
    layEgg();
    b2Body* egg = hen()->getEgg(0).body;
    const auto knockAtTheLeftWall = [&] {
        throwEgg(egg, {60, 30}, {-10, 3});  // low: outside the inner area
        seconds(0.5f);
        return played("h_hen_egg");
    };
    throwEgg(egg, {100, 150}, {0, 0});
    frames(1);
    audio.clear();
    EXPECT_EQ(knockAtTheLeftWall(), 1);
    EXPECT_EQ(knockAtTheLeftWall(), 1);
    throwEgg(egg, {100, 150}, {0, 0}, false);  // asleep there: not re-armed
    frames(1);
    EXPECT_EQ(knockAtTheLeftWall(), 1);
    throwEgg(egg, {100, 150}, {0, 0});
    frames(1);
    EXPECT_EQ(knockAtTheLeftWall(), 2);
}

TEST_F(HenTest, WithoutAnyPicturesTheHenStillHoversRunsAndCanBeDraggedAndTapped) {
    startGameWithoutResources();
    open();
    EXPECT_GT(body()->GetMass(), 0);
    const Vec2 start = henAt();
    tiltFor(0.5, 0.6f);
    press(henAt());
    touch(TouchPhase::Moved, start);
    frames(10);
    release(start);
    for (int i = 0; i < 5; ++i) layEgg();
    tap(hen()->getLetterSprite()->getPosition());
    seconds(1);
    EXPECT_TRUE(std::isfinite(henAt().x) && std::isfinite(henAt().y));
    EXPECT_NEAR(henAt().y, start.y, 0.5f);
}

}  // namespace

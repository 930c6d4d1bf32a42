// The K scene with real Box2D: what it builds on each screen shape, the kite left alone never
// rising above its start and staying on its string, a push once a second, the rocking and the
// frame animations, the clouds' round trips, the kite sound's guard, and a seeded monkey of
// 10,000 drags that never gets the kite off its string or through a wall.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "AlphabetScenes/Kite.h"
#include "GameTest.h"
#include "Physics/PhysicsWorld.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace sprig;
using game_testing::GameTest;
using game_testing::kFrame;

namespace {

constexpr float kSlop = 1.0f;  // points: how far Box2D lets a taut string stretch

class KiteTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 11);
        run(Kite::scene());
    }
    static Kite* kite() {
        return dynamic_cast<Kite*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 kiteAt() { return physics::toPoints(kite()->getKiteBody()->GetPosition(), Kite::kRatio); }
    static Vec2 anchorAt() { return physics::toPoints(kite()->getAnchorBody()->GetPosition(), Kite::kRatio); }
    static Node* child(int tag) { return kite()->getChildByTag(tag); }
};

TEST_F(KiteTest, BuildsTheKiteOnItsStringForEveryScreenShape) {
    struct Screen {
        const char* name;
        Vec2 window;
    };
    const Screen screens[] = {{"3:2", {960, 640}}, {"16:9", {1920, 1080}}, {"4:3", {1024, 768}}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        startGame(s.window.x, s.window.y);
        open();
        const Size visible = Director::getInstance().getVisibleSize();
        EXPECT_NEAR(kiteAt().x, visible.width / 2, 1e-3f);
        EXPECT_NEAR(kiteAt().y, visible.height * 0.75f, 1e-3f);
        EXPECT_NEAR(anchorAt().x, visible.width / 2, 1e-3f);
        EXPECT_NEAR(anchorAt().y, -visible.height * 0.25f, 1e-3f);

        b2Body* body = kite()->getKiteBody();
        EXPECT_FLOAT_EQ(body->GetGravityScale(), -0.2f);
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 1);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.5f);
        const b2Vec2 corner = static_cast<const b2PolygonShape*>(fixture->GetShape())->m_vertices[2];
        const Size kiteSize = kite()->getKiteSprite()->getContentSize();
        EXPECT_NEAR(corner.x * 2 * Kite::kRatio, kiteSize.width, 0.01f);
        EXPECT_NEAR(corner.y * 2 * Kite::kRatio, kiteSize.height, 0.01f);

        // A string exactly as long as the kite is high above its anchor: slack allowed, never longer.
        const b2Joint* joint = kite()->getWorld()->GetJointList();
        ASSERT_NE(joint, nullptr);
        ASSERT_EQ(joint->GetType(), e_distanceJoint);
        const auto* string = static_cast<const b2DistanceJoint*>(joint);
        EXPECT_NEAR(string->GetMaxLength() * Kite::kRatio, visible.height, 1e-3f);
        EXPECT_LE(string->GetMinLength(), 0.005f);

        // One rope point per 20 points of string, its sprites in the tagged batch.
        const VRope* rope = kite()->getRope();
        EXPECT_EQ(rope->getNumPoints(), static_cast<int>(visible.height) / 20);
        EXPECT_EQ(child(Kite::kRopeBatchTag)->getChildrenCount(), rope->getSprites().size());

        // Drawn in order of addition: sky, clouds, string, letter, kite.
        const std::vector<Node*>& layer = kite()->getChildren();
        const auto at = [&](const Node* n) { return std::find(layer.begin(), layer.end(), n) - layer.begin(); };
        EXPECT_LT(at(child(Kite::kCloud1Tag)), at(child(Kite::kCloud2Tag)));
        EXPECT_LT(at(child(Kite::kCloud2Tag)), at(child(Kite::kRopeBatchTag)));
        EXPECT_LT(at(child(Kite::kRopeBatchTag)), at(kite()->getLetterSprite()));
        EXPECT_LT(at(kite()->getLetterSprite()), at(kite()->getKiteSprite()));
    }
}

TEST_F(KiteTest, LeftAloneItStaysOnTheStringsCircleAndNeverRisesAboveItsStart) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        const float startY = kiteAt().y;
        const float length = startY - anchorAt().y;
        float highest = -1000, farthest = 0, leftmost = kiteAt().x, rightmost = kiteAt().x;
        for (int i = 0; i < 60 * 60; ++i) {
            frames(1);
            highest = std::max(highest, kiteAt().y);
            farthest = std::max(farthest, (kiteAt() - anchorAt()).length());
            leftmost = std::min(leftmost, kiteAt().x);
            rightmost = std::max(rightmost, kiteAt().x);
        }
        EXPECT_LE(highest, startY + kSlop);
        EXPECT_LE(farthest, length + kSlop);
        EXPECT_GT(rightmost - leftmost, 10);  // the pushes do move it
        // Still up on its string: the rope is taut, the kite high above the anchor.
        EXPECT_GT((kiteAt() - anchorAt()).length(), length - kSlop);
    }
}

TEST_F(KiteTest, APushOfOneStepEverySecond) {
    const float mass = kite()->getKiteBody()->GetMass();
    const float kick = 15 * kFrame / mass;  // metres per second the push adds to the speed
    std::vector<int> kicks;
    float lastVx = kite()->getKiteBody()->GetLinearVelocity().x;
    for (int frame = 1; frame <= 60 * 3 + 5; ++frame) {
        frames(1);
        const float vx = kite()->getKiteBody()->GetLinearVelocity().x;
        if (vx - lastVx > kick * 0.5f) kicks.push_back(frame);
        lastVx = vx;
    }
    ASSERT_EQ(kicks.size(), 3u);
    EXPECT_NEAR(kicks[1] - kicks[0], 60, 1);
    EXPECT_NEAR(kicks[2] - kicks[1], 60, 1);
}

TEST_F(KiteTest, TheKiteRocksByItsActionAndItsEyesAndTailPlayTheirFrames) {
    Sprite* kiteSprite = kite()->getKiteSprite();
    ASSERT_EQ(kiteSprite->getChildrenCount(), 2u);
    const auto* eyes = static_cast<const Sprite*>(kiteSprite->getChildren()[0]);
    const auto* tail = static_cast<const Sprite*>(kiteSprite->getChildren()[1]);
    struct Moment {
        float at;  // seconds after the scene opened
        float rotation;
        const char* eyes;
        const char* tail;
    };
    const Moment moments[] = {
        // The eyes loop every 2.4 s (e1 to e5, then e5 held), the tail every second; the kite
        // turns 20 degrees left, back, 20 degrees right and back, 2 s each.
        {0.1f, -1, "e1.png", "kite_tail1.png"},     {0.5f, -5, "e3.png", "kite_tail3.png"},
        {1.1f, -11, "e5.png", "kite_tail1.png"},    {2.05f, -19.5f, "e5.png", "kite_tail1.png"},
        {2.3f, -17, "e5.png", "kite_tail2.png"},    {2.5f, -15, "e1.png", "kite_tail3.png"},
        {4.05f, 0.5f, "e5.png", "kite_tail1.png"},  {6.1f, 19, "e5.png", "kite_tail1.png"},
        {8.1f, -1, "e5.png", "kite_tail1.png"},     {10.1f, -19, "e3.png", "kite_tail1.png"},
    };
    float now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(kiteSprite->getRotation(), m.rotation, 0.4f);
        EXPECT_EQ(eyes->describeImage(), m.eyes);
        EXPECT_EQ(tail->describeImage(), m.tail);
    }
    // The body turns as the pushes turn it; the picture does not follow it.
    kite()->getKiteBody()->SetTransform(kite()->getKiteBody()->GetPosition(), 1.0f);
    frames(1);
    EXPECT_NEAR(kiteSprite->getRotation(), -19 + 20 * kFrame / 2, 0.4f);
}

TEST_F(KiteTest, CloudsCrossWaitOutOfSightAndComeBackAtTheirOwnHeight) {
    Node* cloud1 = child(Kite::kCloud1Tag);
    Node* cloud2 = child(Kite::kCloud2Tag);
    const float right = VisibleRect::right().x, centreY = VisibleRect::center().y;
    const float gone1 = VisibleRect::left().x - cloud1->getContentSize().width;
    const float gone2 = VisibleRect::left().x - cloud2->getContentSize().width;
    struct Moment {
        float at;
        float x1, x2;
    };
    const Moment moments[] = {
        {0.0f, right, right},
        {5.0f, right + (gone1 - right) * 0.25f, right},             // cloud 2 waits its first 5 s
        {10.0f, right + (gone1 - right) * 0.5f, right + (gone2 - right) * 0.2f},
        {20.0f, gone1, right + (gone2 - right) * 0.6f},
        {24.9f, gone1, right + (gone2 - right) * 0.796f},           // cloud 1 waits out of sight
        {25.1f, right + (gone1 - right) * 0.005f, right + (gone2 - right) * 0.804f},
        {30.0f, right + (gone1 - right) * 0.25f, gone2},
        {36.9f, right + (gone1 - right) * 0.595f, gone2},           // cloud 2 waits 7 s
        {37.1f, right + (gone1 - right) * 0.605f, right},
        {42.1f, right + (gone1 - right) * 0.855f, right + (gone2 - right) * 0.004f},
    };
    float now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(cloud1->getPosition().x, m.x1, 1.5f);
        EXPECT_NEAR(cloud2->getPosition().x, m.x2, 1.5f);
        EXPECT_FLOAT_EQ(cloud1->getPosition().y, centreY - 100);
        EXPECT_FLOAT_EQ(cloud2->getPosition().y, centreY + 50);
    }
}

TEST_F(KiteTest, TheKiteSoundPlaysAgainOnlyTwoSecondsAfterItStarted) {
    struct Tap {
        float after;  // seconds since the previous tap
        bool onKite;  // else in the empty sky at the left
        int sounds;   // kite sounds heard so far
    };
    const Tap taps[] = {
        {0, true, 1}, {0.5f, true, 1}, {1.0f, true, 1}, {0.6f, true, 2},
        {2.1f, false, 2},  // off the kite: nothing, and the guard stays clear
        {0, true, 3},
    };
    seconds(1.0f);
    for (const Tap& t : taps) {
        SCOPED_TRACE(::testing::Message() << "after " << t.after << (t.onKite ? " on the kite" : " in the sky"));
        seconds(t.after);
        tap(t.onKite ? kiteAt() : Vec2{40, 160});
        EXPECT_EQ(played("k_kite_flying"), t.sounds);
    }
    EXPECT_EQ(played("letter_k"), 1);  // only the greeting; the kite is not the letter
    seconds(2.1f);
    tap(kite()->getLetterSprite()->getPosition());
    EXPECT_EQ(played("letter_k"), 2);
    EXPECT_EQ(played("k_kite_flying"), 3);
}

TEST_F(KiteTest, WithoutItsPicturesTheSceneStillFliesAKiteOfSomeSize) {
    startGameWithoutResources();
    open();
    touch(TouchPhase::Began, kiteAt());
    frames(1);
    touch(TouchPhase::Moved, {100, 200});
    seconds(1);
    touch(TouchPhase::Ended, {100, 200});
    seconds(2);
    EXPECT_GT(kite()->getKiteBody()->GetMass(), 0);
    EXPECT_TRUE(std::isfinite(kiteAt().x) && std::isfinite(kiteAt().y));
    EXPECT_TRUE(kite()->getRope()->getSprites().empty());
}

TEST_F(KiteTest, TenThousandSeededDragsKeepTheKiteOnItsStringAndInsideTheWalls) {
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
    const float length = kiteAt().y - anchorAt().y;
    const float wallLeft = -240, wallRight = 720;  // half a window outside the screen
    float farthest = 0, leftmost = 1000, rightmost = -1000;
    int mostJoints = 0;
    const auto check = [&] {
        frames(1);
        const Vec2 p = kiteAt();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        farthest = std::max(farthest, (p - anchorAt()).length());
        leftmost = std::min(leftmost, p.x);
        rightmost = std::max(rightmost, p.x);
        mostJoints = std::max(mostJoints, kite()->getWorld()->GetJointCount());
    };
    for (int drag = 0; drag < 10000; ++drag) {
        Vec2 start = coin(random) ? kiteAt() + Vec2(near(random), near(random)) : anywhere();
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
    ASSERT_EQ(runningLayerClass(), "Kite");
    // A finger pulls harder than the solver's few iterations hold: the string gives a little
    // while the kite is held, and takes it back once it is let go.
    EXPECT_LE(farthest, length * 1.1f);
    seconds(0.5f);
    EXPECT_LE((kiteAt() - anchorAt()).length(), length + kSlop);
    EXPECT_GT(leftmost, wallLeft);
    EXPECT_LT(rightmost, wallRight);
    EXPECT_EQ(mostJoints, 2);  // the string and at most one finger's joint
    for (const VPoint& p : kite()->getRope()->getPoints()) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace

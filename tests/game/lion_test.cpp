// The L scene with real Box2D: the layered lion it builds on each screen shape, the mane wheel
// pinned at the face that touches nothing and is braked by its motor, which body a finger grabs,
// spinning the mane by its rim, the roar and the wag with their busy sprites, the letter, and a
// scene without any pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Lion.h"
#include "GameTest.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

// Each test drives the running scene through touches and whole frames, then reads the result from
// Box2D bodies, sprites, the sound record and the log. The helpers look the layer up afresh on
// each call, so they follow the newest scene after a test restarts the game, whereas pointers a
// test has kept belong to the scene they came from. Positions are compared in points, so body
// positions in metres go through the layer's ratio first. Timed tests keep a running clock of
// their own and must add the frames their taps use up.
class LionSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    // Also called by tests that have started the game again. The letter's number is stored before
    // the scene runs, so the stored choice and the scene agree: L is the twelfth letter.
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 12);
        run(Lion::scene());
    }
    // The layer must be the scene's first child; with anything else in front the cast gives null
    // and the caller crashes on it instead of failing an expectation.
    static Lion* lion() {
        return dynamic_cast<Lion*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 at(const b2Body* body) { return physics::toPoints(body->GetPosition(), Lion::kRatio); }
    static Vec2 faceAt() { return lion()->getFaceSprite()->getPosition(); }
    static float maneRadius() { return lion()->getManeSprite()->getContentSize().width * 0.5f; }
    // A complete tap with a frame after each half, so it takes two frames of game time. Tests that
    // follow an animation from the tap therefore start their clock at 2 * kFrame, not at zero.
    void lift(Vec2 point) {
        touch(TouchPhase::Began, point);
        frames(1);
        touch(TouchPhase::Ended, point);
        frames(1);
    }
    // Searches by type because a held finger adds a mouse joint to the same list, so the hinge
    // cannot be assumed to come first. Null means the scene has no hinge.
    static b2RevoluteJoint* axle() {
        for (b2Joint* j = lion()->getWorld()->GetJointList(); j; j = j->GetNext())
            if (j->GetType() == e_revoluteJoint) return static_cast<b2RevoluteJoint*>(j);
        return nullptr;
    }
};

// Asks Box2D's default filter about every pair of fixtures, which looks only at their categories,
// masks and groups. That gives an answer even for two static bodies, which would never make a
// contact whatever their filters said, and needs no simulated step.
bool mayTouch(b2Body* a, b2Body* b) {
    b2ContactFilter filter;
    for (b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext())
        for (b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext())
            if (filter.ShouldCollide(fa, fb)) return true;
    return false;
}

TEST_F(LionSceneTest, BuildsTheLayeredLionAndItsPinnedManeForEveryScreenShape) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        Lion* l = lion();
        b2World* world = l->getWorld();
        EXPECT_FALSE(world->GetAllowSleeping());
        EXPECT_TRUE(world->GetContinuousPhysics());
        EXPECT_EQ(world->GetGravity(), b2Vec2(0, -10));

        // Newest first: the wheel, the pivot, the fence with the four visible edges.
        std::vector<b2Body*> list;
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) list.push_back(b);
        // An assertion, not an expectation, because the next lines index the list.
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0], l->getManeBody());
        EXPECT_EQ(list[1], l->getPivotBody());
        EXPECT_EQ(list[2], l->getFenceBody());
        const Rect visible = VisibleRect::getVisibleRect();
        int edges = 0;
        for (const b2Fixture* f = l->getFenceBody()->GetFixtureList(); f; f = f->GetNext(), ++edges) {
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            for (const b2Vec2 v : {edge->m_vertex1, edge->m_vertex2}) {
                // Each end must lie on a vertical side and on a horizontal side at once, which
                // only the corners of the visible rectangle do.
                const float x = v.x * Lion::kRatio, y = v.y * Lion::kRatio;
                EXPECT_TRUE(std::fabs(x - visible.getMinX()) < 1e-3f || std::fabs(x - visible.getMaxX()) < 1e-3f);
                EXPECT_TRUE(std::fabs(y - visible.getMinY()) < 1e-3f || std::fabs(y - visible.getMaxY()) < 1e-3f);
            }
        }
        EXPECT_EQ(edges, 4);

        // The layers from the body down, as the pictures' sizes place them.
        const Vec2 c = VisibleRect::center();
        const Size body = l->getBodySprite()->getContentSize();
        const Size mane = l->getManeSprite()->getContentSize();
        const Size eyes = l->getEyesSprite()->getContentSize();
        const Size letter = l->getLetterSprite()->getContentSize();
        const Vec2 bodyAt{c.x - body.width * 0.5f, c.y};
        // The mane's bottom lies a third of its height below the body's position, and half a
        // height more reaches its centre. For a mane 120 points high that is -40 + 60, so the face
        // sits 20 points above the body's position.
        const Vec2 m{bodyAt.x, bodyAt.y - mane.height / 3 + mane.height * 0.5f};
        struct Layer {
            const char* name;
            Sprite* sprite;
            Vec2 where;
            int z;
        };
        for (const Layer& s : {Layer{"body", l->getBodySprite(), bodyAt, 2},
                               Layer{"tail", l->getTailSprite(), {bodyAt.x - body.width * 0.6f, bodyAt.y - body.height * 0.2f}, 1},
                               Layer{"face", l->getFaceSprite(), m, 4},
                               Layer{"eyes", l->getEyesSprite(), {m.x - eyes.width / 3 + 6, m.y + eyes.height / 3 + 4}, 5},
                               Layer{"letter", l->getLetterSprite(), {c.x + letter.width * 1.25f, c.y}, 0}}) {
            SCOPED_TRACE(s.name);
            EXPECT_NEAR((s.sprite->getPosition() - s.where).length(), 0, 1e-3f);
            EXPECT_EQ(s.sprite->getLocalZOrder(), s.z);
        }
        // Only the mane's depth is checked here, between body and face. Its sprite reaches the
        // position of its wheel with the first step, which the next test looks at.
        EXPECT_EQ(l->getManeSprite()->getLocalZOrder(), 3);
        // The pictures fit every screen: the letter's right edge and the body's feet stay in view.
        EXPECT_LE(l->getLetterSprite()->getPosition().x + letter.width * 0.5f, visible.getMaxX());
        EXPECT_GE(bodyAt.y - body.height, visible.getMinY());

        // Pivot and wheel both at the face, which is the mane's centre.
        EXPECT_NEAR((at(l->getPivotBody()) - m).length(), 0, 1e-3f);
        EXPECT_NEAR((at(l->getManeBody()) - m).length(), 0, 1e-3f);
        EXPECT_EQ(logCount("point : x:"), 1);
        EXPECT_EQ(l->getPivotBody()->GetType(), b2_staticBody);
        EXPECT_TRUE(l->getPivotBody()->IsFixedRotation());
        const auto* square = static_cast<const b2PolygonShape*>(l->getPivotBody()->GetFixtureList()->GetShape());
        // Vertex 2 of a Box2D box is its upper right corner, so its coordinates are the half
        // sizes. A tenth of the mane's width each way makes the pivot's square a fifth of the mane
        // wide.
        EXPECT_NEAR(square->m_vertices[2].x * Lion::kRatio, mane.width / 10, 1e-3f);
        EXPECT_NEAR(square->m_vertices[2].y * Lion::kRatio, mane.width / 10, 1e-3f);
        const b2Fixture* wheel = l->getManeBody()->GetFixtureList();
        EXPECT_EQ(wheel->GetShape()->GetType(), b2Shape::e_circle);
        EXPECT_NEAR(wheel->GetShape()->m_radius * Lion::kRatio, mane.width / 2, 1e-3f);
        EXPECT_FLOAT_EQ(wheel->GetDensity(), 500);
        EXPECT_FLOAT_EQ(wheel->GetFriction(), 2.5f);
        EXPECT_EQ(physics::spriteOf(l->getManeBody()), l->getManeSprite());

        b2RevoluteJoint* hinge = axle();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(world->GetJointCount(), 1);
        EXPECT_EQ(hinge->GetBodyA(), l->getPivotBody());
        EXPECT_EQ(hinge->GetBodyB(), l->getManeBody());
        EXPECT_TRUE(hinge->IsMotorEnabled());
        EXPECT_FALSE(hinge->IsLimitEnabled());
        // A motor told to hold speed 0 works as a brake: it opposes turning either way with at
        // most the torque checked below, so a stronger pull can still spin the mane.
        EXPECT_EQ(hinge->GetMotorSpeed(), 0);
        EXPECT_FLOAT_EQ(hinge->GetMaxMotorTorque(), 10);
    }
}

TEST_F(LionSceneTest, TheManeTouchesNothingAndStaysPinnedAtTheFace) {
    Lion* l = lion();
    EXPECT_FALSE(mayTouch(l->getManeBody(), l->getFenceBody()));
    EXPECT_FALSE(mayTouch(l->getManeBody(), l->getPivotBody()));
    EXPECT_FALSE(mayTouch(l->getPivotBody(), l->getFenceBody()));
    // The first step moves the mane from where it was laid out onto its body, centred on the face.
    frames(1);
    EXPECT_NEAR((l->getManeSprite()->getPosition() - faceAt()).length(), 0, 1e-2f);
    // Gravity pulls on the wheel all this time and no contact holds it up, so only the hinge keeps
    // it at the face.
    seconds(20);
    EXPECT_NEAR((at(l->getManeBody()) - faceAt()).length(), 0, 0.5f);
    EXPECT_TRUE(l->getManeBody()->IsAwake());
    // The wheel overlaps the pivot's square from the start, so a filter that let them collide
    // would show up here as a contact.
    EXPECT_EQ(l->getWorld()->GetContactCount(), 0);
}

TEST_F(LionSceneTest, AFingerGrabsTheLastBodyUnderItInTheList) {
    frames(1);
    const Vec2 m = faceAt();
    const float r = maneRadius();
    struct Case {
        const char* name;
        Vec2 point;
        bool pivot;  // else the wheel, when anything is grabbed
        bool grabbed;
    };
    // The pivot's square reaches 0.2 r from the centre each way, r being half the mane's width.
    // The point at 0.25 r, 0.25 r is thus outside it but, about 0.35 r out, well inside the wheel.
    // In the middle both bodies lie under the finger, and the pivot wins because it comes after
    // the wheel in the list.
    const Case cases[] = {
        {"the rim", {m.x + r * 0.9f, m.y}, false, true},
        {"half way out", {m.x, m.y - r * 0.5f}, false, true},
        {"just beyond the pivot's square", {m.x + r * 0.25f, m.y + r * 0.25f}, false, true},
        {"the middle, on the pivot too", m, true, true},
        {"outside the mane", {m.x + r * 1.1f, m.y}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touch(TouchPhase::Began, c.point);
        frames(1);
        b2Body* expected = !c.grabbed ? nullptr : c.pivot ? lion()->getPivotBody() : lion()->getManeBody();
        EXPECT_EQ(lion()->getGrabbedBody(), expected);
        b2MouseJoint* joint = lion()->getDragJoint();
        if (expected) {
            ASSERT_NE(joint, nullptr);
            EXPECT_EQ(joint->GetBodyA(), lion()->getFenceBody());
            EXPECT_EQ(joint->GetBodyB(), expected);
            EXPECT_TRUE(joint->GetCollideConnected());
            // The limit grows with the mass of the grabbed body. The pivot is static and Box2D
            // gives static bodies no mass, so for it the expected force is 0.
            EXPECT_FLOAT_EQ(joint->GetMaxForce(), 100 * expected->GetMass());
            // A second finger takes the joint over instead of adding one.
            touch(TouchPhase::Began, c.point, 1);
            frames(1);
            // The hinge and one finger joint; a second finger joint would make three.
            EXPECT_EQ(lion()->getWorld()->GetJointCount(), 2);
        } else {
            EXPECT_EQ(joint, nullptr);
        }
        // Both fingers are lifted at one fixed place whatever the case, so letting go must not
        // depend on where the finger went down.
        touch(TouchPhase::Ended, {400, 40});
        touch(TouchPhase::Ended, {400, 40}, 1);
        frames(2);
        EXPECT_EQ(lion()->getDragJoint(), nullptr);
        EXPECT_EQ(lion()->getWorld()->GetJointCount(), 1);
    }
    // Holding the pivot moved nothing.
    EXPECT_NEAR((at(lion()->getPivotBody()) - m).length(), 0, 1e-4f);
}

TEST_F(LionSceneTest, SpunByItsRimTheManeTurnsThenTheBrakeSlowsItSteadilyToRest) {
    frames(1);
    const Vec2 m = faceAt();
    const float r = maneRadius() * 0.8f;
    touch(TouchPhase::Began, {m.x + r, m.y});
    frames(1);
    ASSERT_EQ(lion()->getGrabbedBody(), lion()->getManeBody());
    // Half a turn counter-clockwise in half a second.
    for (int i = 1; i <= 30; ++i) {
        // Six degrees a frame: step 15 is straight above the centre and step 30 is at the far
        // left, where the finger lifts. Small steps keep the finger on the circle, so its pull
        // stays mostly along the rim.
        const float a = static_cast<float>(M_PI) * i / 30;
        touch(TouchPhase::Moved, {m.x + r * std::cos(a), m.y + r * std::sin(a)});
        frames(1);
    }
    touch(TouchPhase::Ended, {m.x - r, m.y});
    frames(1);
    b2Body* wheel = lion()->getManeBody();
    const float spin = wheel->GetAngularVelocity();
    // Positive is counter-clockwise, the way the finger went. The finger averaged about 6.3
    // radians a second, but the wheel trails it on a joint of limited force, so only a clear spin
    // is asked for.
    EXPECT_GT(spin, 1.0f);
    EXPECT_NEAR(lion()->getManeSprite()->getRotation(), physics::spriteRotation(wheel->GetAngle()), 1e-3f);

    // The motor's 10 N m against the wheel's inertia: a steady, slow deceleration, awake until still.
    const float deceleration = 10 / wheel->GetInertia();
    const float stopsAfter = spin / deceleration;
    seconds(stopsAfter * 0.5f);
    EXPECT_NEAR(wheel->GetAngularVelocity(), spin * 0.5f, spin * 0.1f);
    float previous = wheel->GetAngularVelocity();
    int frame = 0;
    // Half the stopping time has already gone, so a bound of the whole time leaves twice the
    // frames needed while still ending the loop if the wheel never stops.
    for (; frame < static_cast<int>(stopsAfter * 60) && wheel->GetAngularVelocity() > 1e-4f; ++frame) {
        frames(1);
        EXPECT_TRUE(wheel->IsAwake());
        // The speed may only fall; the tiny allowance is for rounding.
        EXPECT_LE(wheel->GetAngularVelocity(), previous + 1e-6f);
        previous = wheel->GetAngularVelocity();
    }
    seconds(1);
    EXPECT_NEAR(wheel->GetAngularVelocity(), 0, 1e-3f);
    EXPECT_NEAR((at(wheel) - m).length(), 0, 0.5f);
    const float restingAngle = wheel->GetAngle();
    seconds(1);
    EXPECT_NEAR(wheel->GetAngle(), restingAngle, 1e-3f);
}

TEST_F(LionSceneTest, TheFaceRoarsOnceWithItsEyesHiddenUntilTheRoarHasEnded) {
    // Lets the greeting pass first: L is spoken at 0.5 s and its guard lasts two seconds more.
    seconds(3);
    Sprite* face = lion()->getFaceSprite();
    Sprite* eyes = lion()->getEyesSprite();
    const Size size = face->getContentSize();
    // Takes fractions of the face's own size, so the points stay on the same features whatever the
    // picture's size and place.
    const auto onFace = [&](float u, float v) { return face->convertToWorldSpace({size.width * u, size.height * v}); };
    // Only the middle half of the face's width counts; its sides fall to the mane.
    for (const Vec2 miss : {onFace(0.2f, 0.5f), onFace(0.8f, 0.5f)}) {
        lift(miss);
        EXPECT_EQ(played("l_lion_roar"), 0);
        EXPECT_EQ(eyes->getOpacity(), 255);
    }
    EXPECT_EQ(logCount("The lionMane touched"), 2);
    EXPECT_EQ(logCount("The lionFace touched"), 0);

    lift(onFace(0.3f, 0.1f));
    EXPECT_EQ(played("l_lion_roar"), 1);
    EXPECT_EQ(eyes->getOpacity(), 0);
    // Still two, so the face took this tap and did not pass it on to the mane.
    EXPECT_EQ(logCount("The lionMane touched"), 2);
    // 1 to 6 and 6 twice more at 0.15 s, back again, a second's rest, and the eyes.
    struct Moment {
        float at;  // since the tap
        const char* frame;
        int opacity;
    };
    float now = 2 * game_testing::kFrame;
    bool tappedAgain = false;
    // Eight frames of 0.15 s take 1.2 s, the way back ends at 2.4 s and the rest at 3.4 s, so the
    // last two moments stand on either side of the eyes' return. At 1.75 s the way back is in its
    // fourth frame, after three of face6, hence face5.
    for (const Moment& m : {Moment{0.1f, "face1.png", 0}, Moment{0.35f, "face3.png", 0}, Moment{0.8f, "face6.png", 0},
                            Moment{1.15f, "face6.png", 0}, Moment{1.75f, "face5.png", 0}, Moment{2.35f, "face1.png", 0},
                            Moment{3.3f, "face1.png", 0}, Moment{3.5f, "face1.png", 255}}) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(face->describeImage(), m.frame);
        EXPECT_EQ(eyes->getOpacity(), m.opacity);
        if (!tappedAgain && m.at > 1) {
            // Shown for a moment by hand, the eyes hide again at the next tap, which roars nothing.
            eyes->setOpacity(255);
            lift(onFace(0.5f, 0.5f));
            // The extra tap used two frames of the same roar; without adding them every later
            // moment would be sampled too late.
            now += 2 * game_testing::kFrame;
            tappedAgain = true;
            EXPECT_EQ(eyes->getOpacity(), 0);
        }
    }
    EXPECT_EQ(played("l_lion_roar"), 1);
    EXPECT_EQ(logCount("The lionFace touched"), 2);
    // The roar has ended by now, so the face answers again; the refused tap in the middle did not
    // put that off.
    lift(onFace(0.5f, 0.5f));
    EXPECT_EQ(played("l_lion_roar"), 2);
}

TEST_F(LionSceneTest, TheTailWagsTwiceWithASwishAndNotAgainUntilItHasStopped) {
    seconds(3);
    Sprite* tail = lion()->getTailSprite();
    const Size size = tail->getContentSize();
    const Vec2 clearOfTheMane = tail->convertToWorldSpace({size.width * 0.2f, size.height * 0.1f});
    // The mane lies over part of the tail and takes taps there, so the point must be clear of it
    // or the counts below would say nothing about the tail.
    ASSERT_FALSE(lion()->hitsImageRect(lion()->getManeSprite(), clearOfTheMane));
    struct Tap {
        float after;  // seconds since the previous tap
        int swishes;  // heard so far
    };
    // A wag lasts 2.4 s, two rounds of twelve 0.1 s frames. Counting the two frames each tap
    // takes, the taps fall at about 0, 1.03, 2.27 and 2.5 s after the first, so only the fourth
    // comes after the wag's end.
    for (const Tap& t : {Tap{0, 1}, Tap{1.0f, 1}, Tap{1.2f, 1}, Tap{0.2f, 2}}) {
        SCOPED_TRACE(t.after);
        seconds(t.after);
        lift(clearOfTheMane);
        EXPECT_EQ(played("l_lion_tail"), t.swishes);
    }
    // Where the mane lies over the tail, the mane takes the tap and the tail does nothing.
    seconds(2.5f);
    const Vec2 underTheMane = lion()->getManeSprite()->convertToWorldSpace({4, 40});
    ASSERT_TRUE(lion()->hitsImageRect(tail, underTheMane));
    lift(underTheMane);
    EXPECT_EQ(played("l_lion_tail"), 2);
    // The frames: 1 to 6 at 0.1 s, back, and once more.
    lift(clearOfTheMane);
    struct Moment {
        float at;
        const char* frame;
    };
    float now = 2 * game_testing::kFrame;
    for (const Moment& m : {Moment{0.05f, "tail_1.png"}, Moment{0.55f, "tail_6.png"}, Moment{1.15f, "tail_1.png"},
                            Moment{1.75f, "tail_6.png"}, Moment{2.5f, "tail_1.png"}}) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(tail->describeImage(), m.frame);
    }
    EXPECT_EQ(tail->getNumberOfRunningActions(), 0);
    EXPECT_EQ(played("l_lion_roar"), 0);
}

TEST_F(LionSceneTest, TheEyesBlinkEveryFourSeconds) {
    Sprite* eyes = lion()->getEyesSprite();
    struct Moment {
        float at;
        const char* frame;
    };
    float now = 0;
    // The samples around the blink are 0.2 s apart and catch the eyes closing and opening again.
    // The last is 1.7 s plus the four-second period, and shows the same frame as the second.
    for (const Moment& m : {Moment{0.1f, "eye1.png"}, Moment{1.7f, "eye2.png"}, Moment{1.9f, "eye3.png"},
                            Moment{2.1f, "eye3.png"}, Moment{2.3f, "eye2.png"}, Moment{2.5f, "eye1.png"},
                            Moment{4.1f, "eye1.png"}, Moment{5.7f, "eye2.png"}}) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(eyes->describeImage(), m.frame);
    }
}

TEST_F(LionSceneTest, WithoutAnyPicturesTheManeStillSpinsAndTapsDoNothingHarmful) {
    startGameWithoutResources();
    open();
    b2Body* wheel = lion()->getManeBody();
    EXPECT_GT(wheel->GetMass(), 0);
    // Taken from the wheel's body, since without pictures no sprite size can say where the mane is
    // or how far it reaches.
    const Vec2 m = at(wheel);
    for (const Vec2 p : {m, m + Vec2{1, 1}, Vec2{240, 160}, Vec2{100, 100}}) {
        touch(TouchPhase::Began, p);
        frames(1);
        touch(TouchPhase::Moved, p + Vec2{30, 30});
        frames(5);
        touch(TouchPhase::Ended, p);
        frames(1);
    }
    // Outlasts both the 3.4 s roar and the 2.4 s wag, so whatever a tap may have started also runs
    // to its end without pictures.
    seconds(4);
    EXPECT_TRUE(std::isfinite(wheel->GetAngle()));
    EXPECT_NEAR((at(wheel) - m).length(), 0, 0.5f);
    // None of the taps and drags left the scene.
    EXPECT_EQ(runningLayerClass(), "Lion");
}

}  // namespace

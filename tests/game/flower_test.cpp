// The F scene with real Box2D: the flower it builds on each screen shape, the petal disc pinned
// at the centre that touches nothing and is braked by its motor, which body a finger grabs,
// taps against spins on the petals and the cycle of designs, the face's laugh and idle loop,
// the leaves' shake, the letter, and a scene without any pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Flower.h"
#include "GameTest.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

// Indexed by getDesignIndex(), as is kCentres: the two lists must keep the same order, since
// petals and centre change together.
const char* const kPetals[] = {"letters/flowerscene/flower1.png", "letters/flowerscene/flower2.png",
                               "letters/flowerscene/flower3.png"};
const char* const kCentres[] = {"letters/flowerscene/flower1_inner.png", "letters/flowerscene/flower2_inner.png",
                                "letters/flowerscene/flower3_inner.png"};

class FlowerSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    // Has to be called again after each startGame(), and pointers taken from the earlier scene
    // must be fetched again through flower().
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 6);
        run(Flower::scene());
    }
    static Flower* flower() {
        return dynamic_cast<Flower*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    // Turns a body's position from Box2D's metres into the points that sprites use, so the two can
    // be compared directly.
    static Vec2 at(const b2Body* body) { return physics::toPoints(body->GetPosition(), Flower::kRatio); }
    static Vec2 centre() { return flower()->getCentreSprite()->getPosition(); }
    static float radius() { return flower()->getPetalsSprite()->getContentSize().width * 0.5f; }
    // A point on the petals clear of the face and both leaves.
    static Vec2 onPetals() { return centre() + Vec2{0, radius() * 0.7f}; }
    // Compares textures, not names, and relies on the cache handing back the texture it already
    // holds for a path.
    static bool shows(const Sprite* sprite, const char* image) {
        return sprite->getTexture() == Director::getInstance().getTextureCache().addImage(image);
    }
    // A touch that begins at `from`, moves `moves` times towards `to` and ends there.
    void stroke(Vec2 from, Vec2 to, int moves) {
        // The press and each move get a frame of their own, so the scene handles them one at a
        // time and the world steps between them.
        touch(TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= moves; ++i) {
            // Evenly spaced, with the last move exactly on `to`: four moves over 6 points stop at
            // 1.5, 3, 4.5 and 6. The cast matters, as whole-number division would give 0 until the
            // last move. With no moves the loop is skipped and nothing is divided by zero.
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
            frames(1);
        }
        touch(TouchPhase::Ended, to);
        frames(1);
    }
    // A tap without moves. It takes two frames, which the timed tests must count.
    void lift(Vec2 point) { stroke(point, point, 0); }
    // Picks the hinge by its type, because the world's list also holds a mouse joint while a
    // finger drags. Returns null when there is none, so callers check it first.
    static b2RevoluteJoint* pin() {
        for (b2Joint* j = flower()->getWorld()->GetJointList(); j; j = j->GetNext())
            if (j->GetType() == e_revoluteJoint) return static_cast<b2RevoluteJoint*>(j);
        return nullptr;
    }
};

// Asks Box2D's default filter about every pair of fixtures. Without a shared group, each side's
// mask must contain the other's category: the disc (category 4, mask 2) and the hub (category 1,
// mask 2) fail, since 2 & 1 and 2 & 4 are both 0. Only the filter data counts here, not body types
// or joints.
bool mayTouch(b2Body* a, b2Body* b) {
    b2ContactFilter filter;
    for (b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext())
        for (b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext())
            if (filter.ShouldCollide(fa, fb)) return true;
    return false;
}

TEST_F(FlowerSceneTest, BuildsTheFlowerOnItsStemAndPinsThePetalsForEveryScreenShape) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        Flower* f = flower();
        b2World* world = f->getWorld();
        EXPECT_FALSE(world->GetAllowSleeping());
        EXPECT_TRUE(world->GetContinuousPhysics());
        EXPECT_EQ(world->GetGravity(), b2Vec2(0, -10));

        // Newest first: the disc, the hub, the fence with the four visible edges.
        std::vector<b2Body*> list;
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) list.push_back(b);
        // An assertion that stops the test, since the lines below index the list. Box2D puts each
        // new body at the head, so this order also shows that the fence was made first and the
        // disc last.
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0], f->getDiscBody());
        EXPECT_EQ(list[1], f->getHubBody());
        EXPECT_EQ(list[2], f->getFenceBody());
        const Rect visible = VisibleRect::getVisibleRect();
        int edges = 0;
        for (const b2Fixture* e = f->getFenceBody()->GetFixtureList(); e; e = e->GetNext(), ++edges) {
            const auto* edge = static_cast<const b2EdgeShape*>(e->GetShape());
            // Both ends of an edge must lie on a corner of the visible area: x on its left or
            // right side and y on its bottom or top.
            for (const b2Vec2 v : {edge->m_vertex1, edge->m_vertex2}) {
                const float x = v.x * Flower::kRatio, y = v.y * Flower::kRatio;
                EXPECT_TRUE(std::fabs(x - visible.getMinX()) < 1e-3f || std::fabs(x - visible.getMaxX()) < 1e-3f);
                EXPECT_TRUE(std::fabs(y - visible.getMinY()) < 1e-3f || std::fabs(y - visible.getMaxY()) < 1e-3f);
            }
        }
        EXPECT_EQ(edges, 4);

        // Everything hangs from the stem's top, as the pictures' sizes place it. The petals are
        // laid out by their corner, and the scene's first frame has put them on their body.
        const Vec2 c = VisibleRect::center();
        const Vec2 stemTop{c.x + 80, c.y + 20};
        const Size petals = f->getPetalsSprite()->getContentSize();
        const Size letter = f->getLetterSprite()->getContentSize();
        const Vec2 laidOut{stemTop.x - petals.width * 0.5f, stemTop.y - 20 - petals.height / 3};
        // The 20 added for the stem's top is taken off again, so the flower's centre ends up a
        // sixth of the petals' height above the screen's centre. For petals 120 high the lower
        // corner is 40 below it and the middle 60 higher, which is 20 above.
        const Vec2 p{stemTop.x, laidOut.y + petals.height * 0.5f};
        struct Part {
            const char* name;
            Sprite* sprite;
            Vec2 where;
            int z;
        };
        // The petals, the centre and the face share one position and differ only in z, so they
        // stack as one head.
        for (const Part& s : {Part{"stem", f->getStemSprite(), stemTop, 2}, Part{"petals (on their body)", f->getPetalsSprite(), p, 3},
                              Part{"centre", f->getCentreSprite(), p, 4}, Part{"face", f->getFaceSprite(), p, 5},
                              Part{"lower-right leaf", f->getLowerLeafSprite(),
                                   {p.x - 10, laidOut.y - petals.height * 0.5f + 42}, 4},
                              Part{"upper-left leaf", f->getUpperLeafSprite(),
                                   {laidOut.x + petals.width / 3 + 16, petals.height / 3 - 10}, 4},
                              Part{"letter", f->getLetterSprite(), {c.x - letter.width * 1.25f, c.y}, 0}}) {
            SCOPED_TRACE(s.name);
            EXPECT_NEAR((s.sprite->getPosition() - s.where).length(), 0, 1e-3f);
            EXPECT_EQ(s.sprite->getLocalZOrder(), s.z);
        }
        EXPECT_TRUE(shows(f->getPetalsSprite(), kPetals[0]));
        EXPECT_TRUE(shows(f->getCentreSprite(), kCentres[0]));
        EXPECT_EQ(f->getDesignIndex(), 0);
        // The pictures fit every screen: the letter, the head and the stem down to the bottom.
        EXPECT_GE(f->getLetterSprite()->getPosition().x - letter.width * 0.5f, visible.getMinX());
        EXPECT_LE(p.x + petals.width * 0.5f, visible.getMaxX());
        EXPECT_LE(p.y + petals.height * 0.5f, visible.getMaxY());
        // The stem hangs down from its top, so its lower end has to reach the bottom edge or a gap
        // would show under it.
        EXPECT_LE(stemTop.y - f->getStemSprite()->getContentSize().height, visible.getMinY());
        // The lower-right leaf does sit lower than the upper-left one.
        EXPECT_LT(f->getLowerLeafSprite()->getPosition().y, f->getUpperLeafSprite()->getPosition().y);

        // Hub and disc both at the flower's centre.
        EXPECT_NEAR((at(f->getHubBody()) - p).length(), 0, 1e-3f);
        EXPECT_NEAR((at(f->getDiscBody()) - p).length(), 0, 1e-3f);
        EXPECT_EQ(f->getHubBody()->GetType(), b2_staticBody);
        EXPECT_TRUE(f->getHubBody()->IsFixedRotation());
        EXPECT_EQ(physics::spriteOf(f->getHubBody()), nullptr);
        const b2Fixture* hub = f->getHubBody()->GetFixtureList();
        const auto* box = static_cast<const b2PolygonShape*>(hub->GetShape());
        // Vertex 2 is the box's upper right corner, so its coordinates are the half width and half
        // height. Petals 200 wide give a half side of 20 and a box 40 across.
        EXPECT_NEAR(box->m_vertices[2].x * Flower::kRatio, petals.width / 10, 1e-3f);
        EXPECT_NEAR(box->m_vertices[2].y * Flower::kRatio, petals.width / 10, 1e-3f);
        EXPECT_FLOAT_EQ(hub->GetDensity(), 10);
        EXPECT_EQ(hub->GetFilterData().categoryBits, 1);
        EXPECT_EQ(hub->GetFilterData().maskBits, 2);
        const b2Fixture* disc = f->getDiscBody()->GetFixtureList();
        EXPECT_EQ(f->getDiscBody()->GetType(), b2_dynamicBody);
        EXPECT_EQ(disc->GetShape()->GetType(), b2Shape::e_circle);
        EXPECT_NEAR(disc->GetShape()->m_radius * Flower::kRatio, petals.width / 2, 1e-3f);
        EXPECT_FLOAT_EQ(disc->GetDensity(), 500);
        EXPECT_FLOAT_EQ(disc->GetFriction(), 2.5f);
        EXPECT_EQ(disc->GetFilterData().categoryBits, 4);
        EXPECT_EQ(disc->GetFilterData().maskBits, 2);
        // The petals' sprite is tied to the disc, which is why it takes the disc's place and turn,
        // while the hub has no sprite at all.
        EXPECT_EQ(physics::spriteOf(f->getDiscBody()), f->getPetalsSprite());

        b2RevoluteJoint* hinge = pin();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(world->GetJointCount(), 1);
        EXPECT_EQ(hinge->GetBodyA(), f->getHubBody());
        EXPECT_EQ(hinge->GetBodyB(), f->getDiscBody());
        // A motor with a target speed of 0 works as a brake: it opposes any spin with a torque of
        // at most 10. Without the motor a spun flower would hardly slow down, and a limit would
        // stop it from turning full circles.
        EXPECT_TRUE(hinge->IsMotorEnabled());
        EXPECT_FALSE(hinge->IsLimitEnabled());
        EXPECT_EQ(hinge->GetMotorSpeed(), 0);
        EXPECT_FLOAT_EQ(hinge->GetMaxMotorTorque(), 10);
    }
}

TEST_F(FlowerSceneTest, ThePetalsTouchNothingAndStayPinnedAtTheCentre) {
    Flower* f = flower();
    EXPECT_FALSE(mayTouch(f->getDiscBody(), f->getFenceBody()));
    EXPECT_FALSE(mayTouch(f->getDiscBody(), f->getHubBody()));
    EXPECT_FALSE(mayTouch(f->getHubBody(), f->getFenceBody()));
    // Long enough for gravity to show any slow drift of the dynamic disc away from its hinge.
    seconds(20);
    EXPECT_NEAR((at(f->getDiscBody()) - centre()).length(), 0, 0.5f);
    EXPECT_TRUE(f->getDiscBody()->IsAwake());
    // The disc lies over the hub all the time, so a contact would be listed here if Box2D let the
    // pair through.
    EXPECT_EQ(f->getWorld()->GetContactCount(), 0);
}

TEST_F(FlowerSceneTest, AFingerGrabsTheLastBodyUnderItAndTheHubHoldsNothing) {
    frames(1);
    const Vec2 m = centre();
    const float r = radius();
    // The box's half side is a tenth of the petals' width, and the width is twice the radius.
    const float hub = r / 5;  // the hub's half side
    struct Case {
        const char* name;
        Vec2 point;
        bool onHub;  // else the disc, when anything is grabbed
        bool grabbed;
    };
    // The second point is about 0.31 of the radius from the centre, outside the box but well on
    // the disc. The third lies in both the hub and the disc, and there the hub must be the one
    // taken.
    const Case cases[] = {
        {"the rim", {m.x + r * 0.9f, m.y}, false, true},
        {"just beyond the hub's box", {m.x + hub * 1.1f, m.y + hub * 1.1f}, false, true},
        {"inside the hub's box", {m.x + hub * 0.9f, m.y - hub * 0.9f}, true, true},
        {"beyond the petals", {m.x - r * 1.05f, m.y}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touch(TouchPhase::Began, c.point);
        frames(1);
        b2Body* expected = !c.grabbed ? nullptr : c.onHub ? flower()->getHubBody() : flower()->getDiscBody();
        EXPECT_EQ(flower()->getTouchedBody(), expected);
        b2MouseJoint* joint = flower()->getDragJoint();
        if (expected) {
            ASSERT_NE(joint, nullptr);
            // The drag joint hangs on the fence, a body apart from the flower, and pulls the body
            // that was touched.
            EXPECT_EQ(joint->GetBodyA(), flower()->getFenceBody());
            EXPECT_EQ(joint->GetBodyB(), expected);
            EXPECT_TRUE(joint->GetCollideConnected());
            // The force grows with the mass. The hub is static and Box2D gives static bodies a
            // mass of 0, so a joint on it is expected to have no force, which is why holding it
            // moves nothing.
            EXPECT_FLOAT_EQ(joint->GetMaxForce(), 100 * expected->GetMass());
            // A second finger replaces the joint instead of adding one.
            touch(TouchPhase::Began, c.point, 1);
            frames(1);
            // The hinge and one drag joint. A first joint left behind by the second finger would
            // make it three.
            EXPECT_EQ(flower()->getWorld()->GetJointCount(), 2);
            // Dragging round the centre turns the petals only when the disc is held.
            for (int i = 1; i <= 20; ++i) {
                // Goes from 4.5 degrees at the first step to 90 at the twentieth.
                const float a = static_cast<float>(M_PI) * i / 40;
                const Vec2 d = c.point - m;
                // Turns the offset from the centre by the angle, anticlockwise and at a constant
                // distance: (r, 0) ends at (0, r). The finger thus pulls along the circle and not
                // away from the hinge.
                touch(TouchPhase::Moved, m + Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)});
                frames(1);
            }
            // Compares two truth values, so it demands a clear spin when the disc is held and the
            // lack of one when the hub is.
            EXPECT_EQ(std::fabs(flower()->getDiscBody()->GetAngularVelocity()) > 0.5f, !c.onHub);
        } else {
            EXPECT_EQ(joint, nullptr);
        }
        touch(TouchPhase::Ended, {100, 300});
        touch(TouchPhase::Ended, {100, 300}, 1);
        frames(2);
        EXPECT_EQ(flower()->getDragJoint(), nullptr);
        // Only the hinge may remain; the petals depend on it, so releasing a finger must not
        // remove it.
        EXPECT_EQ(flower()->getWorld()->GetJointCount(), 1);
        // The brake needs time, and a spin left from this case would spoil the speed check of the
        // next, above all the hub's, which expects a still disc.
        flower()->getDiscBody()->SetAngularVelocity(0);
    }
    EXPECT_NEAR((at(flower()->getHubBody()) - m).length(), 0, 1e-4f);
}

TEST_F(FlowerSceneTest, SpunByItsRimTheFlowerTurnsOnThenTheBrakeSlowsItToRest) {
    frames(1);
    const Vec2 m = centre();
    const float r = radius() * 0.8f;
    touch(TouchPhase::Began, {m.x + r, m.y});
    frames(1);
    ASSERT_EQ(flower()->getTouchedBody(), flower()->getDiscBody());
    // Half a turn in 30 frames, which keeps the grabbed point moving along its circle until the
    // release on the far side.
    for (int i = 1; i <= 30; ++i) {
        const float a = static_cast<float>(M_PI) * i / 30;
        touch(TouchPhase::Moved, {m.x + r * std::cos(a), m.y + r * std::sin(a)});
        frames(1);
    }
    touch(TouchPhase::Ended, {m.x - r, m.y});
    frames(1);
    b2Body* disc = flower()->getDiscBody();
    const float spin = disc->GetAngularVelocity();
    EXPECT_GT(spin, 1.0f);
    // A long drag changes no design, and the centre and face do not turn with the petals.
    EXPECT_EQ(flower()->getDesignIndex(), 0);
    // The sprite's rotation has its own unit and direction, so the body's angle goes through the
    // same conversion before it is compared.
    EXPECT_NEAR(flower()->getPetalsSprite()->getRotation(), physics::spriteRotation(disc->GetAngle()), 1e-3f);
    EXPECT_EQ(flower()->getCentreSprite()->getRotation(), 0);
    EXPECT_EQ(flower()->getFaceSprite()->getRotation(), 0);

    // The brake's torque is constant, so the speed falls in a straight line by torque / inertia
    // each second. A spin of 6 with an inertia of 20 would lose 0.5 a second and stop after 12 s.
    // The inertia is read from the body, so the test holds for any size of petals.
    const float stopsAfter = spin / (10 / disc->GetInertia());
    seconds(stopsAfter * 0.5f);
    // Halfway to the stop a constant brake leaves half the speed. The check allows a tenth of the
    // starting spin either way, as a little of it may go elsewhere in the simulation.
    EXPECT_NEAR(disc->GetAngularVelocity(), spin * 0.5f, spin * 0.1f);
    // The extra second covers the rounding to whole steps and the same small losses.
    seconds(stopsAfter * 0.5f + 1);
    EXPECT_NEAR(disc->GetAngularVelocity(), 0, 1e-3f);
    EXPECT_NEAR((at(disc) - m).length(), 0, 0.5f);
}

TEST_F(FlowerSceneTest, AShortTapOnThePetalsChangesTheDesignAndALongerDragDoesNot) {
    frames(1);
    struct Case {
        int moves;
        bool changes;
    };
    int design = 0;
    // Four moves still count as a tap and five do not. The design goes 1, 2, stays, 0, stays, 1,
    // so the refused drags fall between accepted taps and must not disturb the cycle.
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{1, true}, Case{12, false}, Case{3, true}}) {
        SCOPED_TRACE(c.moves);
        flower()->getDiscBody()->SetAngularVelocity(0);
        const Vec2 p = onPetals();
        // The finger ends 6 points away whatever the number of moves, so it is the count of moves
        // and not the distance that decides.
        stroke(p, p + Vec2{6, 0}, c.moves);
        if (c.changes) design = (design + 1) % 3;
        EXPECT_EQ(flower()->getDesignIndex(), design);
        EXPECT_TRUE(shows(flower()->getPetalsSprite(), kPetals[design]));
        EXPECT_TRUE(shows(flower()->getCentreSprite(), kCentres[design]));
    }
    // The fourth accepted tap brought back the second design; the third had brought back the first.
    EXPECT_EQ(design, 1);
    // Neither count can be negative, so a sum of 0 means that no tap reached the face or a leaf.
    EXPECT_EQ(played("f_flower_face") + played("f_flower_leaf"), 0);
}

// A press on the petals sets the flag, and a short touch that ends on them changes the design and
// clears it. A release elsewhere leaves the flag set, so the press and the release that make the
// change may belong to different touches.
TEST_F(FlowerSceneTest, APetalTouchThatEndsElsewhereStaysArmedForTheNextShortTouchEndingThere) {
    frames(1);
    const Vec2 away{centre().x - radius() * 1.3f, centre().y};
    // The test means nothing unless this point is off the petals, so it stops here if the layout
    // ever changes that.
    ASSERT_FALSE(Flower::hitsImageRect(flower()->getPetalsSprite(), away));
    stroke(onPetals(), away, 2);
    EXPECT_EQ(flower()->getDesignIndex(), 0);
    EXPECT_TRUE(flower()->arePetalsTouched());
    flower()->getDiscBody()->SetAngularVelocity(0);
    // Begins off the petals, ends on them.
    stroke(away, onPetals(), 2);
    EXPECT_EQ(flower()->getDesignIndex(), 1);
    EXPECT_FALSE(flower()->arePetalsTouched());
    // Disarmed now: the same touch changes nothing.
    stroke(away, onPetals(), 2);
    EXPECT_EQ(flower()->getDesignIndex(), 1);
}

TEST_F(FlowerSceneTest, TheFaceLaughsOnATapWithoutChangingTheDesignAndIgnoresTapsWhileItLaughs) {
    seconds(1);
    Sprite* face = flower()->getFaceSprite();
    const Size size = face->getContentSize();
    // Takes fractions of the face's picture, from its lower left corner, and converts them through
    // the sprite, so the points hold wherever the face is placed.
    const auto onFace = [&](float u, float v) { return face->convertToWorldSpace({size.width * u, size.height * v}); };
    // Only the middle half of the face's width is the face; its sides are petals.
    lift(onFace(0.15f, 0.5f));
    // At 0.15 of the width the point is left of the middle half, which runs from 0.25 to 0.75, so
    // the touch falls through to the petals and moves the design to 1. A laugh must leave it at
    // that.
    EXPECT_EQ(flower()->getDesignIndex(), 1);
    EXPECT_EQ(played("f_flower_face"), 0);

    lift(onFace(0.3f, 0.9f));
    EXPECT_EQ(played("f_flower_face"), 1);
    EXPECT_TRUE(flower()->isFaceBusy());
    EXPECT_EQ(flower()->getDesignIndex(), 1);
    EXPECT_EQ(logCount("noOfImage : 17"), 1);
    // 4 to 12 at 0.1 s, 12 held, then 1 and the idle loop again after 1.7 s.
    struct Moment {
        float at;  // since the tap
        const char* frame;
        bool busy;
    };
    float now = 2 * game_testing::kFrame;
    // Frames of 0.1 s from 4 on put 8 at 0.4 to 0.5 s and 12 from 0.8 s. The idle loop restarts at
    // 1.7 s with frame 1 and shows 2 from 1.8 s, so 1.87 s finds it there with the face free
    // again.
    for (const Moment& m : {Moment{0.05f, "flower_fe4.png", true}, Moment{0.45f, "flower_fe8.png", true},
                            Moment{0.85f, "flower_fe12.png", true}, Moment{1.55f, "flower_fe12.png", true},
                            Moment{1.65f, "flower_fe1.png", true}, Moment{1.87f, "flower_fe2.png", false}}) {
        SCOPED_TRACE(m.at);
        // Waits only for the time still missing; `now` holds what has passed since the tap began,
        // its two frames included.
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(face->describeImage(), m.frame);
        EXPECT_EQ(flower()->isFaceBusy(), m.busy);
        // True at 1.55 and 1.65 s only, late in the laugh, when the picture is held or already
        // back at the first frame but the face must still refuse a tap.
        if (m.busy && m.at > 1) {
            lift(onFace(0.5f, 0.5f));  // ignored, and no petal tap either
            // The ignored tap has used two frames as well. Left out, the later looks would slip by
            // two frames for each such tap.
            now += 2 * game_testing::kFrame;
            EXPECT_EQ(played("f_flower_face"), 1);
            EXPECT_EQ(flower()->getDesignIndex(), 1);
        }
    }
    lift(onFace(0.5f, 0.5f));
    EXPECT_EQ(played("f_flower_face"), 2);
}

TEST_F(FlowerSceneTest, TheIdleFaceBlinksOnceInEveryCycleOfThreePointEightSeconds) {
    Sprite* face = flower()->getFaceSprite();
    struct Moment {
        float at;
        const char* frame;
    };
    // There: 1 2 3 2 1 and rest; back: rest, then 1 2 3 2 1; a second's pause; again.
    float now = game_testing::kFrame;
    // The two passes and the pause add up to 3.8 s, so the last two looks, at 3.95 and 4.05 s, are
    // those of 0.15 and 0.25 s one cycle later and must find the same frames. The look at 3.3 s
    // falls in the pause.
    for (const Moment& m : {Moment{0.05f, "flower_fe1.png"}, Moment{0.15f, "flower_fe2.png"}, Moment{0.25f, "flower_fe3.png"},
                            Moment{0.35f, "flower_fe2.png"}, Moment{1.0f, "flower_fe1.png"}, Moment{2.55f, "flower_fe3.png"},
                            Moment{3.3f, "flower_fe1.png"}, Moment{3.95f, "flower_fe2.png"}, Moment{4.05f, "flower_fe3.png"}}) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(face->describeImage(), m.frame);
    }
    // The idle loop does not mark the face as busy, or no tap could ever start a laugh.
    EXPECT_FALSE(flower()->isFaceBusy());
}

TEST_F(FlowerSceneTest, ALeafShakesWithARustleAndNotAgainUntilItHasStopped) {
    frames(1);
    struct Leaf {
        const char* name;
        Sprite* sprite;
        Vec2 local;  // a point on the leaf clear of the petals and the stem, in its own space
    };
    int rustles = 0;
    for (const Leaf& leaf : {Leaf{"lower-right", flower()->getLowerLeafSprite(), {60, 20}},
                             Leaf{"upper-left", flower()->getUpperLeafSprite(), {20, 20}}}) {
        SCOPED_TRACE(leaf.name);
        // Converted before the tap, while the leaf is at rest; the second tap reuses the point
        // although the leaf is turning by then.
        const Vec2 point = leaf.sprite->convertToWorldSpace(leaf.local);
        // Off the petals' rectangle the tap cannot count as one on the petals, so the design check
        // at the end is about the leaves alone.
        ASSERT_FALSE(Flower::hitsImageRect(flower()->getPetalsSprite(), point));
        lift(point);
        EXPECT_EQ(played("f_flower_leaf"), ++rustles);
        seconds(0.3f);
        // The second tap needs a shake still under way, otherwise its silence would prove nothing.
        EXPECT_NE(leaf.sprite->getNumberOfRunningActions(), 0);
        lift(point);
        EXPECT_EQ(played("f_flower_leaf"), rustles);
        seconds(0.4f);
        // About 0.73 s after the first tap. Had the second tap started a shake of its own, it
        // would still be running here.
        EXPECT_EQ(leaf.sprite->getNumberOfRunningActions(), 0);
        // The shake has to finish upright, or each tap would leave the leaf a little more tilted.
        EXPECT_NEAR(leaf.sprite->getRotation(), 0, 1e-3f);
    }
    EXPECT_EQ(flower()->getDesignIndex(), 0);
}

TEST_F(FlowerSceneTest, LiftsOnTheLetterLeaveTheDesignAsItIs) {
    seconds(0.55f);
    const Vec2 letter = flower()->getLetterSprite()->getPosition();
    lift(letter);
    seconds(2);
    lift(letter);
    // Nothing clears the sounds in this test, so the count takes in everything since the scene
    // opened and not just the two lifts.
    EXPECT_EQ(played("letter_f"), 2);
    EXPECT_EQ(flower()->getDesignIndex(), 0);
}

TEST_F(FlowerSceneTest, WithoutAnyPicturesTheSceneRunsAndLeavingItMidDragIsSafe) {
    startGameWithoutResources();
    open();
    b2Body* disc = flower()->getDiscBody();
    // Box2D needs a shape of some size for this, so the scene cannot take the disc's radius from a
    // missing picture as zero.
    EXPECT_GT(disc->GetMass(), 0);
    const Vec2 m = at(disc);
    // The flower's centre, a point right beside it and two fixed places on the screen, each
    // dragged with five moves and then tapped.
    for (const Vec2 p : {m, m + Vec2{1, 1}, Vec2{240, 160}, Vec2{100, 100}}) {
        stroke(p, p + Vec2{30, 30}, 5);
        lift(p);
    }
    seconds(4);
    // A size or mass of zero would soon turn the angle into NaN, which a check of the position
    // alone might not show.
    EXPECT_TRUE(std::isfinite(disc->GetAngle()));
    EXPECT_NEAR((at(disc) - m).length(), 0, 0.5f);
    EXPECT_EQ(runningLayerClass(), "Flower");
    // A finger still on the flower when the scene is replaced.
    touch(TouchPhase::Began, m);
    frames(1);
    // No release is sent, so the scene goes away while its touch is still open and whatever was
    // grabbed is still held.
    Director::getInstance().replaceScene(Scene::create());
    frames(2);
    // The new scene is empty, so flower(), which takes the first child, must not be called any
    // more; the name of the running layer is asked for instead.
    EXPECT_EQ(runningLayerClass(), "");
}

}  // namespace

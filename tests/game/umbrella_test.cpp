// The U scene with real Box2D: the umbrella it builds on each screen shape, the canopy's hinge and
// half-disc body, the fixed step, which body a finger holds and when the canopy changes colour,
// the wink and the blink loop, the rain, the letter, leaving mid-drag, and a scene without any
// pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AlphabetScenes/Umbrella.h"
#include "GameTest.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

// Each test starts with the U scene already open. A test that needs another window calls startGame
// and open again, which replaces the scene, so pointers taken from the earlier one must be fetched
// anew through umbrella().
class UmbrellaSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void TearDown() override {
        // Some tests seed the random generator. Undoing it here, before the base class tears down,
        // keeps a fixed sequence from leaking into the next test; it also runs after tests that
        // never seeded.
        unseedArc4random();
        GameTest::TearDown();
    }
    void open() {
        // The key counts letters from one: U is the 21st. It is set before the scene is created.
        KeyValueStore::getInstance().setInt("currentAlphabet", 21);
        run(Umbrella::scene());
    }
    static Umbrella* umbrella() {
        // Looks the layer up afresh at each call and gives null if the front child is not an
        // Umbrella, for instance once the scene has been left.
        return dynamic_cast<Umbrella*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    // The body's origin in points, so that it can be compared with sprite positions and touches.
    static Vec2 at(const b2Body* body) { return physics::toPoints(body->GetPosition(), Umbrella::kRatio); }
    // A point on the canopy's dome, clear of the face and the handle.
    static Vec2 onCanopy() {
        // The offset of 0.3 and 0.2 widths is about 0.36 widths from the centre of the flat side,
        // inside the half disc's radius of 0.5. It follows the canopy's position but not its
        // rotation, so it suits a canopy that is nearly upright.
        const Sprite* canopy = umbrella()->getCanopySprite();
        return canopy->getPosition() + Vec2{canopy->getContentSize().width * 0.3f, canopy->getContentSize().width * 0.2f};
    }
    // The tests compare textures by pointer, which relies on the cache handing out one object for
    // each path.
    static Texture2D* texture(const char* path) { return Director::getInstance().getTextureCache().addImage(path); }
};

// Compares the built scene with places and sizes worked out again from the pictures' own sizes, so
// the expectations follow the art when a picture is resized. The few fixed numbers are physics
// settings.
TEST_F(UmbrellaSceneTest, BuildsTheUmbrellaOnItsHingeForEveryScreenShape) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        Umbrella* u = umbrella();
        b2World* world = u->getWorld();
        // Without gravity nothing draws the canopy back, so it can rest at whatever angle the
        // finger leaves it.
        EXPECT_EQ(world->GetGravity(), b2Vec2(0, 0));
        EXPECT_TRUE(world->GetAllowSleeping());
        EXPECT_TRUE(world->GetContinuousPhysics());
        // 27 is 1 + 2 + 8 + 16, b2Draw's bits for shapes, joints, pairs and centres of mass; the
        // bit for bounding boxes, 4, is off.
        EXPECT_EQ(u->getDebugDraw()->GetFlags(), 27u);

        // Newest first: face, canopy, handle, then the fence along the window's sides.
        std::vector<b2Body*> list;
        // Box2D puts a new body at the head of its list, so this order means the fence was created
        // first, then the handle, the canopy and the face.
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) list.push_back(b);
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(list[0], u->getFaceBody());
        EXPECT_EQ(list[1], u->getCanopyBody());
        EXPECT_EQ(list[2], u->getHandleBody());
        EXPECT_EQ(list[3], u->getFenceBody());
        const Size win = Director::getInstance().getWinSize();
        int edges = 0;
        for (const b2Fixture* f = u->getFenceBody()->GetFixtureList(); f; f = f->GetNext(), ++edges) {
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            // The two checks together put each end of an edge on a corner of the window: x is 0 or
            // the full width and y is 0 or the full height, within a thousandth of a point.
            for (const b2Vec2 v : {edge->m_vertex1, edge->m_vertex2}) {
                const float x = v.x * Umbrella::kRatio, y = v.y * Umbrella::kRatio;
                EXPECT_TRUE(std::fabs(x) < 1e-3f || std::fabs(x - win.width) < 1e-3f);
                EXPECT_TRUE(std::fabs(y) < 1e-3f || std::fabs(y - win.height) < 1e-3f);
            }
        }
        EXPECT_EQ(edges, 4);

        // Everything at z 0, placed from the handle's width and the face's.
        const Vec2 c = VisibleRect::center();
        const Size handle = u->getHandleSprite()->getContentSize();
        const Size face = u->getFaceSprite()->getContentSize();
        const Size eyes = u->getEyesSprite()->getContentSize();
        const Size letter = u->getLetterSprite()->getContentSize();
        // Where a wide screen cuts off the bottom, the whole umbrella stands higher, its hook 2 points
        // above the visible bottom.
        const float partY = c.y - handle.height / 1.5f - 0.5f * handle.width;
        // The lift is how far the handle's lower edge falls short of 2 points above the visible
        // bottom. For a handle 20 by 120 and a centre at y 160, partY is 160 - 80 - 10 = 70 and
        // the lower edge is at 10. A visible bottom of 25 then gives a lift of 17, and one of 0
        // gives none.
        const float lift = std::max(0.0f, VisibleRect::bottom().y + 2 - (partY - 0.5f * handle.height));
        // Height over width is 0.67 for 960x640, 0.75 for 1024x768 and 0.56 for 1920x1080, so just
        // the last of the three shapes must be lifted.
        EXPECT_EQ(lift > 0, window.y / window.x < 0.6f);
        const Vec2 handleAt{c.x - handle.width, partY + lift};
        const Vec2 faceAt{handleAt.x, handleAt.y + handle.height / 1.35f};
        struct Part {
            const char* name;
            Sprite* sprite;
            Vec2 where;
        };
        // The eyes and the wink share one place, so swapping their visibility does not make the
        // face jump. The canopy is missing from this table because its hinge moves it in the first
        // step; it gets a looser check below.
        for (const Part& p : {Part{"background", u->getBackground(), c},
                              Part{"letter", u->getLetterSprite(), {c.x + letter.width, c.y}},
                              Part{"handle", u->getHandleSprite(), handleAt},
                              Part{"face", u->getFaceSprite(), faceAt},
                              Part{"eyes", u->getEyesSprite(), {faceAt.x - eyes.width / 3.5f, faceAt.y - eyes.height / 5}},
                              Part{"wink", u->getWinkSprite(), {faceAt.x - eyes.width / 3.5f, faceAt.y - eyes.height / 5}}}) {
            SCOPED_TRACE(p.name);
            EXPECT_NEAR((p.sprite->getPosition() - p.where).length(), 0, 1e-3f);
            EXPECT_EQ(p.sprite->getLocalZOrder(), 0);
        }
        EXPECT_FALSE(u->getWinkSprite()->isVisible());
        // The canopy is laid out over the shaft; the first step settles its hinge by a few points.
        EXPECT_LT((u->getCanopySprite()->getPosition() - Vec2{c.x - handle.width, c.y + 0.5f * handle.width + lift}).length(),
                  8);
        EXPECT_EQ(u->getCanopySprite()->getLocalZOrder(), 0);
        // The letter's right edge stays in view on every screen shape.
        EXPECT_LE(u->getLetterSprite()->getPosition().x + letter.width * 0.5f, VisibleRect::right().x);

        // The canopy: a half disc of seven rim points over its flat side, 0.1 dense.
        const b2Fixture* dome = u->getCanopyFixture();
        const auto* disc = static_cast<const b2PolygonShape*>(dome->GetShape());
        EXPECT_EQ(disc->m_count, 7);  // the flat side's centre lies on the edge between its ends
        // The radius is half the picture's width, in metres. Vertices are relative to the body's
        // origin, so equal lengths mean the origin is the middle of the flat side, and y may fall
        // below zero only by rounding.
        const float r = u->getCanopySprite()->getContentSize().width * 0.5f / Umbrella::kRatio;
        for (int i = 0; i < disc->m_count; ++i) {
            EXPECT_NEAR(disc->m_vertices[i].Length(), r, 1e-4f);
            EXPECT_GE(disc->m_vertices[i].y, -1e-4f);
        }
        EXPECT_EQ(u->getCanopyBody()->GetType(), b2_dynamicBody);
        EXPECT_EQ(u->getHandleBody()->GetType(), b2_staticBody);
        EXPECT_EQ(u->getFaceBody()->GetType(), b2_staticBody);
        // By this filter alone the canopy could collide with the handle it overlaps. The hinge
        // prevents that, since its collide-connected flag is off, as checked further down.
        for (b2Body* b : {u->getFaceBody(), u->getCanopyBody(), u->getHandleBody()}) {
            const b2Fixture* f = b->GetFixtureList();
            EXPECT_EQ(f->GetFilterData().categoryBits, 1);
            EXPECT_EQ(f->GetFilterData().maskBits, 1);
            EXPECT_FLOAT_EQ(f->GetFriction(), 0.1f);
            EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
            EXPECT_NEAR((at(b) - physics::spriteOf(b)->getPosition()).length(), 0, 1e-3f);
            EXPECT_NE(physics::spriteOf(b), nullptr);
        }
        EXPECT_FLOAT_EQ(u->getHandleBody()->GetFixtureList()->GetDensity(), 2.0f);
        EXPECT_FLOAT_EQ(dome->GetDensity(), 0.1f);
        const auto* faceBox = static_cast<const b2PolygonShape*>(u->getFaceBody()->GetFixtureList()->GetShape());
        // b2PolygonShape::SetAsBox stores the upper right corner at index 2, so these are the half
        // extents. A third of the picture each way from the centre makes a box two thirds as wide
        // and as high as the face.
        EXPECT_NEAR(faceBox->m_vertices[2].x * Umbrella::kRatio, face.width / 3, 1e-3f);
        EXPECT_NEAR(faceBox->m_vertices[2].y * Umbrella::kRatio, face.height / 3, 1e-3f);

        // The hinge from the handle to the canopy, limited, without a motor.
        b2RevoluteJoint* hinge = u->getHinge();
        EXPECT_EQ(world->GetJointCount(), 1);
        EXPECT_EQ(hinge->GetBodyA(), u->getHandleBody());
        EXPECT_EQ(hinge->GetBodyB(), u->getCanopyBody());
        EXPECT_FALSE(hinge->GetCollideConnected());
        EXPECT_TRUE(hinge->IsLimitEnabled());
        EXPECT_FALSE(hinge->IsMotorEnabled());
        EXPECT_FLOAT_EQ(hinge->GetLowerLimit(), -0.6f);
        EXPECT_FLOAT_EQ(hinge->GetUpperLimit(), 0.4f);
        // Both anchors are in metres in their own body's frame and scale with the pictures. For a
        // canopy 200 points wide and a face 100 wide, wc is 2 and k is 0.1: the handle's anchor is
        // (0.05, 0.308) and the canopy's is (0, -0.85), below its flat side.
        const float wc = u->getCanopySprite()->getContentSize().width / 100, k = face.width / 1000;
        EXPECT_NEAR(hinge->GetLocalAnchorA().x, 0.5f * k, 1e-5f);
        EXPECT_NEAR(hinge->GetLocalAnchorA().y, wc / 6 - 0.25f * k, 1e-5f);
        EXPECT_NEAR(hinge->GetLocalAnchorB().x, k - wc / 20, 1e-5f);
        EXPECT_NEAR(hinge->GetLocalAnchorB().y, -wc / 2.5f - 0.5f * k, 1e-5f);
    }
}

// Gives the canopy the same spin in three fresh scenes, advances each by one frame of a different
// length and compares the turns. Equal turns mean the physics step does not depend on the frame's
// length.
TEST_F(UmbrellaSceneTest, TheWorldAdvancesATenthOfASecondEveryFrameWhateverItsLength) {
    std::vector<float> turns;
    for (const float dt : {1.0f / 60, 1.0f / 20, 0.5f}) {
        SCOPED_TRACE(dt);
        startGame(960, 640);
        open();
        seconds(2);  // the hinge settles from the laid-out places
        b2Body* canopy = umbrella()->getCanopyBody();
        const float before = canopy->GetAngle();
        // A free turn about the hinge, well inside its limits.
        const b2Vec2 hingeAt = umbrella()->getHinge()->GetAnchorA();
        canopy->SetAngularVelocity(0.2f);
        // A body turning about a point away from its centre also needs a matching linear speed, or
        // the hinge would use up part of the spin correcting it. b2Cross(0.2, r) is (-0.2 r.y, 0.2
        // r.x): a canopy 1 m above the hinge gets 0.2 m/s to the left.
        canopy->SetLinearVelocity(b2Cross(0.2f, canopy->GetPosition() - hingeAt));
        // Ticks the director directly because the frame's length is what varies here.
        Director::getInstance().tick(dt);
        turns.push_back(canopy->GetAngle() - before);
        // Box2D measures radians anticlockwise and sprites measure degrees clockwise, hence the
        // minus sign and 57.29578: an angle of 0.1 becomes a rotation of -5.73.
        EXPECT_NEAR(umbrella()->getCanopySprite()->getRotation(), -canopy->GetAngle() * 57.29578f, 1e-3f);
    }
    // Up to a tenth of a second at 0.2 rad/s, slowed by the canopy's damping, for every frame alike;
    // a sixtieth of a second would turn it less than 0.0034.
    EXPECT_GT(turns[0], 0.008f);
    EXPECT_LT(turns[0], 0.02f);
    EXPECT_FLOAT_EQ(turns[1], turns[0]);
    EXPECT_FLOAT_EQ(turns[2], turns[0]);
}

TEST_F(UmbrellaSceneTest, AFingerHoldsTheLastBodyUnderItAndTheCanopyChangesColourByThePoint) {
    // The first step shifts the canopy as its hinge settles, so positions are read after it.
    frames(2);
    const Vec2 face = umbrella()->getFaceSprite()->getPosition();
    const Vec2 handle = umbrella()->getHandleSprite()->getPosition();
    struct Case {
        const char* name;
        Vec2 point;
        b2Body* (Umbrella::*held)() const;  // null: nothing held
        bool colour;
    };
    const Case cases[] = {
        {"the canopy", onCanopy(), &Umbrella::getCanopyBody, true},
        {"the face", face, &Umbrella::getFaceBody, false},
        {"the handle's foot", {handle.x, handle.y - 40}, &Umbrella::getHandleBody, false},
        {"the sky", {VisibleRect::left().x + 10, VisibleRect::top().y - 10}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds are cleared before each case and log lines after it. Left over from the canopy's
        // case, they would make the later cases seem to change the colour.
        audio.clear();
        touch(TouchPhase::Began, c.point);
        frames(1);
        Umbrella* u = umbrella();
        b2MouseJoint* joint = u->getDragJoint();
        if (c.held) {
            // Calls the getter named in the table on the current scene, giving the body this case
            // expects to be held.
            b2Body* expected = (u->*c.held)();
            EXPECT_EQ(u->getTouchedBody(), expected);
            ASSERT_NE(joint, nullptr);
            EXPECT_EQ(joint->GetBodyA(), u->getFenceBody());
            EXPECT_EQ(joint->GetBodyB(), expected);
            EXPECT_FALSE(joint->GetCollideConnected());
            // The pull is limited in proportion to mass. Box2D gives static bodies a mass of 0, so
            // a joint on the face or the handle has no force at all, while the canopy can be
            // dragged.
            EXPECT_FLOAT_EQ(joint->GetMaxForce(), 1000 * expected->GetMass());
            // A second finger while one holds grabs nothing more.
            touch(TouchPhase::Began, c.point, 1);
            frames(1);
            // The two joints are the hinge and the first finger's mouse joint.
            EXPECT_EQ(u->getWorld()->GetJointCount(), 2);
            EXPECT_EQ(u->getDragJoint(), joint);
        } else {
            EXPECT_EQ(u->getTouchedBody(), nullptr);
            EXPECT_EQ(joint, nullptr);
        }
        EXPECT_EQ(played("u_umbrella_touch"), c.colour ? 1 : 0);
        EXPECT_EQ(logCount("umb touched") > 0, c.colour);
        touch(TouchPhase::Ended, c.point);
        frames(1);
        EXPECT_EQ(u->getDragJoint(), nullptr);
        EXPECT_EQ(u->getWorld()->GetJointCount(), 1);
        logLines.clear();
    }
}

TEST_F(UmbrellaSceneTest, WhereTheCanopyLiesOverTheHandleTheHandleIsHeldYetTheColourChanges) {
    frames(2);
    Umbrella* u = umbrella();
    // Lay the canopy's dome over the top of the shaft.
    const Vec2 shaftTop = u->getHandleSprite()->getPosition() +
                          Vec2{0, u->getHandleSprite()->getContentSize().height * 0.4f};
    // The canopy's origin goes 10 points below the touch point, which therefore lies just above
    // the flat side, inside the dome. The touch follows without a frame in between, because the
    // next step lets the hinge pull the canopy back.
    u->getCanopyBody()->SetTransform(physics::toMetres(shaftTop - Vec2{0, 10}, Umbrella::kRatio), 0);
    ASSERT_TRUE(u->getCanopyFixture()->TestPoint(physics::toMetres(shaftTop, Umbrella::kRatio)));
    seedArc4random(7);
    touch(TouchPhase::Began, shaftTop);
    frames(1);
    // Which body is held and whether the colour changes are separate decisions: the handle wins
    // the grip although the canopy lies under the same point.
    EXPECT_EQ(u->getTouchedBody(), u->getHandleBody());
    EXPECT_EQ(played("u_umbrella_touch"), 1);
    const Vec2 handleAt = u->getHandleSprite()->getPosition();
    touch(TouchPhase::Moved, shaftTop + Vec2{80, 40});
    frames(10);
    EXPECT_EQ(u->getHandleSprite()->getPosition(), handleAt);  // the static handle does not move
    touch(TouchPhase::Ended, shaftTop + Vec2{80, 40});
    frames(1);
}

TEST_F(UmbrellaSceneTest, EachTouchOnTheCanopyPicksOneOfThreeColoursOnTheNextFrame) {
    frames(2);
    // A fixed seed gives the same thirty picks on every run, so finding all three colours and at
    // least one repeat does not depend on luck.
    seedArc4random(1);
    const std::set<Texture2D*> colours{texture("letters/umbrellascene/u1d.png"),
                                       texture("letters/umbrellascene/u1d2.png"),
                                       texture("letters/umbrellascene/u1d3.png")};
    ASSERT_EQ(colours.size(), 3u);
    Sprite* canopy = umbrella()->getCanopySprite();
    EXPECT_EQ(canopy->getTexture(), texture("letters/umbrellascene/u1d.png"));
    std::set<Texture2D*> seen;
    int repeats = 0;
    for (int i = 0; i < 30; ++i) {
        Texture2D* before = canopy->getTexture();
        touch(TouchPhase::Began, onCanopy());
        // Hands the touch to the scene without running a frame, which makes the moment between the
        // touch and the colour change observable.
        Director::getInstance().getTouchDispatcher().deliverQueued();
        EXPECT_EQ(canopy->getTexture(), before);  // not yet: the change waits for the next frame
        frames(1);
        seen.insert(canopy->getTexture());
        repeats += canopy->getTexture() == before;
        touch(TouchPhase::Ended, onCanopy());
        frames(1);
    }
    EXPECT_EQ(seen, colours);
    EXPECT_GT(repeats, 0);  // the colour shown may come again
    EXPECT_EQ(played("u_umbrella_touch"), 30);
    // A sprite can be given a new texture and keep the old picture's size; this makes sure the
    // size follows the picture shown last.
    EXPECT_EQ(canopy->getContentSize(), Size(canopy->getTexture()->getContentSize()));
}

TEST_F(UmbrellaSceneTest, ATapOnTheEyesOrTheHandleWinksOnceAndTheBlinkLoopReturnsAfterASecondAndAHalf) {
    frames(2);
    Umbrella* u = umbrella();
    // The single running action on the eyes is the blink loop. It must be gone during a wink, and
    // the same count afterwards shows that it came back once and not twice.
    EXPECT_EQ(u->getEyesSprite()->getNumberOfRunningActions(), 1);
    const Vec2 eyes = u->getEyesSprite()->getPosition();
    const Vec2 handleFoot = u->getHandleSprite()->getPosition() - Vec2{0, 40};
    for (const Vec2 winker : {eyes, handleFoot}) {
        audio.clear();
        tap(winker);
        EXPECT_TRUE(u->isWinking());
        EXPECT_EQ(played("u_umbrella_eyewink"), 1);
        EXPECT_FALSE(u->getEyesSprite()->isVisible());
        EXPECT_TRUE(u->getWinkSprite()->isVisible());
        EXPECT_EQ(u->getEyesSprite()->getNumberOfRunningActions(), 0);
        // Further taps during the wink are refused.
        seconds(0.5f);
        tap(eyes);
        tap(handleFoot);
        EXPECT_EQ(played("u_umbrella_eyewink"), 1);
        seconds(1.0f);
        EXPECT_FALSE(u->isWinking());
        EXPECT_TRUE(u->getEyesSprite()->isVisible());
        EXPECT_FALSE(u->getWinkSprite()->isVisible());
        EXPECT_EQ(u->getEyesSprite()->getNumberOfRunningActions(), 1);
    }
    // A tap on the canopy does not wink.
    tap(onCanopy());
    EXPECT_FALSE(u->isWinking());
}

TEST_F(UmbrellaSceneTest, TheCanopySwingsOnlyWithinItsLimitsAndStaysWhereTheFingerLeavesIt) {
    frames(2);
    Umbrella* u = umbrella();
    const Vec2 grip = onCanopy();
    // The hinge lies below the canopy, so a pull to the left turns it anticlockwise towards the
    // upper limit of 0.4, and a pull to the right turns it towards the lower limit of -0.6.
    for (const float push : {-300.0f, 300.0f}) {
        SCOPED_TRACE(push);
        touch(TouchPhase::Began, grip);
        frames(1);
        touch(TouchPhase::Moved, grip + Vec2{push, 0});
        frames(60);
        const float angle = u->getHinge()->GetJointAngle();
        EXPECT_GE(angle, Umbrella::kLowerAngle);
        EXPECT_LE(angle, Umbrella::kUpperAngle);
        // 0.3 rad lies inside both limits, so it asks for a real swing without demanding that the
        // limit is reached exactly.
        EXPECT_GT(std::fabs(angle), 0.3f);
        touch(TouchPhase::Ended, grip + Vec2{push, 0});
        // Three seconds let the leftover motion die away; the second after that must then show no
        // drift back towards the middle.
        seconds(3);
        const float rested = u->getHinge()->GetJointAngle();
        frames(60);
        EXPECT_NEAR(u->getHinge()->GetJointAngle(), rested, 0.01f);
        EXPECT_GT(std::fabs(rested), 0.3f);
        // The hinge keeps the canopy on the shaft.
        const b2Vec2 gap = u->getHinge()->GetAnchorA() - u->getHinge()->GetAnchorB();
        EXPECT_LT(gap.Length() * Umbrella::kRatio, 2.0f);
    }
}

// However hard and fast the finger pulls, and on every frame drawn: Box2D alone lets the limit
// give by a degree under a steady pull and by tens of degrees when the finger jumps far past it.
TEST_F(UmbrellaSceneTest, PulledHardTheCanopyNeverPassesItsLimits) {
    struct Pull {
        const char* what;
        Vec2 step;  // points per frame
        int frames;
    };
    // The steady pulls cover 300 points in 30 frames, while the jumps cover 300 points or more in
    // a single one, which loads the limit far more abruptly.
    const Pull pulls[] = {{"steadily left", {-10, 0}, 30},   {"steadily right", {10, 0}, 30},
                          {"steadily down", {0, -10}, 30},   {"one jump left", {-400, -100}, 1},
                          {"one jump right", {400, -100}, 1}, {"one jump up", {0, 300}, 1}};
    for (const Pull& pull : pulls) {
        SCOPED_TRACE(pull.what);
        startGame(960, 640);
        open();
        seconds(2);
        Umbrella* u = umbrella();
        float overshoot = 0;  // radians past either limit
        // Keeps the worst excess seen so far. Inside the limits both differences are negative and
        // the starting 0 stays; an angle of 0.45 gives 0.05 rad, about 2.9 degrees. The sprite is
        // compared in the same frame, so an angle corrected on the body must reach the picture
        // too.
        const auto watch = [&] {
            const float angle = u->getHinge()->GetJointAngle();
            overshoot = std::max({overshoot, Umbrella::kLowerAngle - angle, angle - Umbrella::kUpperAngle});
            EXPECT_NEAR(u->getCanopySprite()->getRotation(), -u->getCanopyBody()->GetAngle() * 57.29578f, 1e-3f);
        };
        Vec2 finger = onCanopy();
        touch(TouchPhase::Began, finger);
        frames(1);
        for (int i = 0; i < pull.frames; ++i) {
            finger = finger + pull.step;
            touch(TouchPhase::Moved, finger);
            frames(1);
            watch();
        }
        for (int i = 0; i < 60; ++i) {  // held out there, then let go
            frames(1);
            watch();
        }
        touch(TouchPhase::Ended, finger);
        // A canopy let go at its limit may still be moving, so it is watched for another second
        // without the finger.
        for (int i = 0; i < 60; ++i) {
            frames(1);
            watch();
        }
        // Far tighter than Box2D's own angular tolerance of 2 degrees, so the joint's limit alone
        // would not be enough to pass.
        EXPECT_LT(overshoot * 57.29578f, 0.01f) << "degrees";
        // The hinge still holds the canopy on the shaft.
        const b2Vec2 gap = u->getHinge()->GetAnchorA() - u->getHinge()->GetAnchorB();
        EXPECT_LT(gap.Length() * Umbrella::kRatio, 2.0f);
    }
}

TEST_F(UmbrellaSceneTest, ThreeRainEmittersHangFromTheBackgroundFromTheFirstFrame) {
    Umbrella* u = umbrella();
    frames(1);
    // The emitters sit one face width above the visible top, so drops start out of view.
    const float height = VisibleRect::top().y + u->getFaceSprite()->getContentSize().width;
    const Vec2 places[] = {{VisibleRect::center().x, height}, {VisibleRect::left().x, height},
                           {VisibleRect::right().x, height}};
    // Emitters are numbered from 1, and the number is also their z order on the background; the
    // table of places starts at 0.
    for (int i = 1; i <= Umbrella::kRainEmitters; ++i) {
        SCOPED_TRACE(i);
        ParticleRain* rain = u->getRain(i);
        ASSERT_NE(rain, nullptr);
        EXPECT_EQ(rain->getParent(), u->getBackground());
        EXPECT_EQ(rain->getLocalZOrder(), i);
        EXPECT_NEAR((rain->getPosition() - places[i - 1]).length(), 0, 1e-3f);
        EXPECT_FLOAT_EQ(rain->getLife(), 3.0f);
        EXPECT_FLOAT_EQ(rain->getScaleX(), 0.5f);
        EXPECT_EQ(rain->getTexture(), texture("letters/umbrellascene/drop1.png"));
        EXPECT_EQ(rain->referenceCount(), 2u);  // its parent's and the scene's
    }
    // Five seconds is longer than a drop's life of three, so by then as many drops vanish as
    // appear and the count is steady.
    seconds(5);
    for (int i = 1; i <= Umbrella::kRainEmitters; ++i) {
        // 20 a second living 3 s: about 60 drops each once the rain has settled.
        EXPECT_NEAR(static_cast<float>(u->getRain(i)->getParticleCount()), 60, 3);
    }
}

TEST_F(UmbrellaSceneTest, LeavingMidDragAndMidWinkFreesEverything) {
    frames(2);
    // The wink lasts a second and a half and only a few frames pass before the scene changes, so
    // both the wink and the drag are still under way when it goes.
    tap(umbrella()->getEyesSprite()->getPosition());
    const Vec2 grip = onCanopy();
    touch(TouchPhase::Began, grip);
    frames(1);
    ASSERT_NE(umbrella()->getDragJoint(), nullptr);
    umbrella()->replaceCurrentAlphabet(22);
    frames(3);
    EXPECT_EQ(logCount("U onExit"), 1);
    // One destructor line shows that neither the pending wink nor the held joint kept the old
    // scene alive.
    EXPECT_EQ(logCount("Umbrella destructor"), 1);
    EXPECT_NE(runningLayerClass(), "Umbrella");
    // The finger lifts after its scene is gone. A dispatcher still remembering the old layer would
    // call into a destroyed object here.
    touch(TouchPhase::Ended, grip);
    frames(2);
}

TEST_F(UmbrellaSceneTest, WithoutAnyPicturesTouchesWinksAndColoursDoNothingHarmful) {
    startGameWithoutResources();
    open();
    frames(2);
    b2Body* canopy = umbrella()->getCanopyBody();
    // With no picture the canopy has no width to build a half disc from, yet a dynamic body needs
    // a usable shape, so its mass must still be positive.
    EXPECT_GT(canopy->GetMass(), 0);
    const Vec2 c = VisibleRect::center();
    // Presses on and beside the canopy, on the handle, at the screen's centre and near a corner,
    // each followed by a drag and a release.
    for (const Vec2 p : {at(canopy), at(canopy) + Vec2{2, 2}, at(umbrella()->getHandleBody()), c, Vec2{100, 100}}) {
        touch(TouchPhase::Began, p);
        frames(1);
        touch(TouchPhase::Moved, p + Vec2{30, 30});
        frames(5);
        touch(TouchPhase::Ended, p);
        frames(1);
    }
    // Long enough for a wink started by one of these touches to end and the blink loop to start
    // again without pictures.
    seconds(4);
    // A division by a zero size would show up as a value that is not finite and would spread
    // through the angle and the position.
    EXPECT_TRUE(std::isfinite(canopy->GetAngle()));
    EXPECT_TRUE(std::isfinite(canopy->GetPosition().x));
    EXPECT_EQ(runningLayerClass(), "Umbrella");
}

}  // namespace

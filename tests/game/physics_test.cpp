// The physics scaffolding with real Box2D: the fence, the drag joint, the contact listener, the
// physics sprite's mass, the 2.4 spring and rope conversions, and the debug overlay.
#include <box2d/box2d.h>

#include <algorithm>

#include "GameTest.h"
#include "Physics/BodyUnderFinger.h"
#include "Physics/Box2DCompat.h"
#include "Physics/Box2DDebugDraw.h"
#include "Physics/Box2DSprite.h"
#include "Physics/DragJoint.h"
#include "Physics/MyContactListener.h"
#include "Physics/PhysicsWorld.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/special_gl_fixture.h"

using namespace sprig;
using game_testing::GameTest;
using game_testing::kFrame;
using sprig::testing::kBlack;

namespace {

constexpr float kRatio = 32;
constexpr float kRadius = 20;  // points

class PhysicsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        makeWorld();
    }
    void makeWorld() {
        world = physics::createWorld({0, -10}, true);
        fence = physics::createFence(*world, physics::fullFence(), kRatio);
    }
    // A dynamic disc carrying a sprite, as the scenes make their toys.
    b2Body* disc(Vec2 at, bool withSprite = true) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = physics::toMetres(at, kRatio);
        if (withSprite) {
            sprites.emplace_back(Sprite::create());
            def.userData = physics::userDataFor(sprites.back().get());
        }
        b2Body* body = world->CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = kRadius / kRatio;
        body->CreateFixture(&shape, 1.0f);
        return body;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) physics::stepWorld(*world, kFrame);
    }
    static Vec2 points(const b2Body* body) { return physics::toPoints(body->GetPosition(), kRatio); }

    std::unique_ptr<b2World> world;
    b2Body* fence = nullptr;
    std::vector<RefPtr<Sprite>> sprites;
};

// --- world and fence ---------------------------------------------------------------------------

TEST_F(PhysicsTest, TheFenceKeepsAThrownBodyOnScreenAndItComesToRestOnTheFloor) {
    struct Throw {
        float vx, vy;  // metres per second
    };
    const Throw throws[] = {{40, 0}, {-40, 0}, {0, 40}, {0, -40}, {30, 30}, {-25, -30}, {60, 7}};
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        for (const Throw& t : throws) {
            SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y << " throw " << t.vx << ", " << t.vy);
            startGame(window.x, window.y);
            makeWorld();
            b2Body* body = disc(VisibleRect::center());
            body->SetLinearVelocity({t.vx, t.vy});
            const Rect screen = VisibleRect::getVisibleRect();
            float deepest = 0;  // how far the disc ever reached past an edge
            for (int i = 0; i < 600; ++i) {
                step(1);
                const Vec2 p = points(body);
                deepest = std::max({deepest, screen.getMinX() - (p.x - kRadius), (p.x + kRadius) - screen.getMaxX(),
                                    screen.getMinY() - (p.y - kRadius), (p.y + kRadius) - screen.getMaxY()});
            }
            EXPECT_LT(deepest, 1.0f);  // points: the slop of a contact, never a way through
            EXPECT_NEAR(points(body).y, screen.getMinY() + kRadius, 0.5f);
        }
    }
}

TEST_F(PhysicsTest, SpritesFollowTheirBodiesAndTurnTheOtherWay) {
    b2Body* body = disc({100, 200});
    disc({300, 200}, false);  // carries nothing: nothing to place
    body->SetTransform(physics::toMetres({150, 90}, kRatio), 0.5f);
    physics::syncSprites(*world, kRatio, false);
    EXPECT_FLOAT_EQ(sprites[0]->getPositionX(), 150);
    EXPECT_FLOAT_EQ(sprites[0]->getPositionY(), 90);
    EXPECT_FLOAT_EQ(sprites[0]->getRotation(), 0);
    physics::syncSprites(*world, kRatio, true);
    EXPECT_FLOAT_EQ(sprites[0]->getRotation(), -0.5f * 57.29578f);
}

// --- the drag pattern ----------------------------------------------------------------------------

TEST_F(PhysicsTest, ADraggedBodyFollowsTheFingerAndLetsGoWhenItLifts) {
    b2Body* body = disc({120, 100});
    step(60);  // resting on the floor, asleep after a while
    physics::DragJoint drag;
    EXPECT_EQ(drag.grab(*world, fence, physics::toMetres({300, 300}, kRatio)), nullptr);  // nothing there
    EXPECT_FALSE(drag.isHolding());

    ASSERT_EQ(drag.grab(*world, fence, body->GetPosition()), body);
    ASSERT_TRUE(drag.isHolding());
    EXPECT_EQ(logCount("You touched a body -1"), 1);
    EXPECT_TRUE(body->IsAwake());
    b2MouseJoint* joint = drag.joint();
    EXPECT_EQ(joint->GetBodyA(), fence);
    EXPECT_TRUE(joint->GetCollideConnected());
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 1000 * body->GetMass());
    // 5 Hz and 0.7 against a static fence: k = m (2 pi 5)^2, c = 2 m 0.7 (2 pi 5).
    EXPECT_NEAR(joint->GetStiffness(), body->GetMass() * 986.96f, 0.01f);
    EXPECT_NEAR(joint->GetDamping(), body->GetMass() * 43.982f, 0.01f);

    drag.moveTo(physics::toMetres({260, 200}, kRatio));
    step(60);
    EXPECT_NEAR(points(body).x, 260, 1.0f);
    EXPECT_NEAR(points(body).y, 200, 1.5f);  // gravity pulls it a little below the finger

    drag.release(*world);
    EXPECT_FALSE(drag.isHolding());
    EXPECT_EQ(world->GetJointCount(), 0);
    drag.release(*world);  // a second lift does nothing
    drag.moveTo({1, 1});
    step(60);
    EXPECT_LT(points(body).y, 100);  // falling again
}

TEST_F(PhysicsTest, AHeldBodyBlocksASecondJointAndBodiesWithoutASpriteCannotBeGrabbed) {
    b2Body* first = disc({200, 160});
    disc({200, 160});                                       // a second sprite on the same spot
    b2Body* bare = disc({350, 160}, false);
    physics::DragJoint drag;
    EXPECT_EQ(drag.grab(*world, fence, bare->GetPosition()), nullptr);
    EXPECT_EQ(logCount("You touched a body"), 0);

    b2Body* grabbed = drag.grab(*world, fence, first->GetPosition());
    ASSERT_NE(grabbed, nullptr);
    EXPECT_EQ(world->GetJointCount(), 1);
    EXPECT_EQ(logCount("You touched a body"), 2);  // the later hit is only logged
    EXPECT_EQ(drag.grab(*world, fence, first->GetPosition()), nullptr);
    EXPECT_EQ(world->GetJointCount(), 1);
    EXPECT_EQ(drag.joint()->GetBodyB(), grabbed);
}

// The body list runs newest first: the first hit is the newest body, the last hit the oldest.
TEST_F(PhysicsTest, TheGrabPolicyPicksTheNewestOrTheOldestBodyUnderTheFinger) {
    b2Body* oldest = disc({200, 160}, false);
    b2Body* middle = disc({200, 160});
    b2Body* newest = disc({200, 160}, false);
    const b2Vec2 at = oldest->GetPosition();
    EXPECT_EQ(physics::bodyUnder(*world, at, physics::kLastBodyButFence, fence), oldest);
    EXPECT_EQ(physics::bodyUnder(*world, at, {physics::Tested::kAllButFence, physics::Pick::kFirstHit}, fence), newest);
    EXPECT_EQ(physics::bodyUnder(*world, at, physics::kFirstSpriteBody, fence), middle);
    EXPECT_EQ(physics::bodyUnder(*world, {300 / kRatio, 160 / kRatio}, physics::kLastBodyButFence, fence), nullptr);
}

TEST_F(PhysicsTest, AFingerBeyondTheEdgeHoldsTheBodyAgainstTheFence) {
    b2Body* body = disc({400, 160});
    physics::DragJoint drag;
    ASSERT_TRUE(drag.grab(*world, fence, body->GetPosition()));
    drag.moveTo(physics::toMetres({600, 160}, kRatio));
    step(120);
    EXPECT_NEAR(points(body).x, VisibleRect::right().x - kRadius, 0.5f);
}

// --- the contact listener ------------------------------------------------------------------------

// A contact as Box2D reports it, for pairs a world would not make on demand.
struct ReportedContact : b2Contact {
    ReportedContact(b2Fixture* a, b2Fixture* b) {
        m_fixtureA = a;
        m_fixtureB = b;
    }
    void Evaluate(b2Manifold*, const b2Transform&, const b2Transform&) override {}
};

TEST_F(PhysicsTest, TheListenerKeepsTouchingPairsInOrderAndAnEndRemovesOnlyTheFirstEqualRecord) {
    b2Fixture* a = disc({100, 100})->GetFixtureList();
    b2Fixture* b = disc({200, 100})->GetFixtureList();
    b2Fixture* c = fence->GetFixtureList();
    ReportedContact ab(a, b), ba(b, a), ac(a, c), bc(b, c);

    MyContactListener listener;
    for (ReportedContact* contact : {&ab, &ac, &ab, &bc}) listener.BeginContact(contact);
    listener.EndContact(&ab);  // the first (a, b) goes; the later one stays in its place
    ASSERT_EQ(listener.contacts(), (std::vector<MyContact>{{a, c}, {a, b}, {b, c}}));
    listener.EndContact(&ba);  // the swapped pair is another record: nothing to remove
    listener.EndContact(&ba);
    EXPECT_EQ(listener.contacts(), (std::vector<MyContact>{{a, c}, {a, b}, {b, c}}));
    listener.EndContact(&ac);
    listener.EndContact(&ab);
    listener.EndContact(&ab);  // none left: nothing happens
    EXPECT_EQ(listener.contacts(), (std::vector<MyContact>{{b, c}}));
}

TEST_F(PhysicsTest, TheListenerHoldsExactlyThePairsThatTouchInAWorld) {
    MyContactListener listener;
    world->SetContactListener(&listener);
    b2Body* body = disc({240, 100});
    step(60);
    ASSERT_EQ(listener.contacts().size(), 1u);
    const MyContact& touching = listener.contacts().front();
    const std::pair<b2Body*, b2Body*> bodies{touching.fixtureA->GetBody(), touching.fixtureB->GetBody()};
    EXPECT_TRUE(bodies == std::make_pair(body, fence) || bodies == std::make_pair(fence, body));

    body->SetTransform(physics::toMetres(VisibleRect::center(), kRatio), 0);
    step(1);
    EXPECT_TRUE(listener.contacts().empty());
    world->SetContactListener(nullptr);
}

// --- the physics sprite and the 2.4 conversions -----------------------------------------------

TEST_F(PhysicsTest, APhysicsSpriteOfDensityZeroWeighsOneAndFallsWithoutTurning) {
    RefPtr<Box2DSprite> sprite = Box2DSprite::create(world.get());
    sprite->setContentSize({50, 30});
    sprite->createPhysicsBody({240, 200});
    b2Body* body = sprite->getBody();
    EXPECT_EQ(physics::spriteOf(body), sprite.get());
    EXPECT_FLOAT_EQ(body->GetPosition().x, 2.4f);  // its own 100 points per metre
    EXPECT_FLOAT_EQ(body->GetMass(), 1);
    EXPECT_FLOAT_EQ(body->GetInertia(), 0);
    const b2Fixture* fixture = body->GetFixtureList();
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 0);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.3f);
    const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
    EXPECT_FLOAT_EQ(box->m_vertices[2].x, 0.25f);
    EXPECT_FLOAT_EQ(box->m_vertices[2].y, 0.15f);

    body->ApplyLinearImpulse({0, 1}, body->GetWorldPoint({0.2f, 0}), true);  // off centre
    step(30);
    EXPECT_LT(body->GetPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(body->GetAngle(), 0);

    b2Body* dense = disc({100, 100});
    const float mass = dense->GetMass();
    physics::giveUnitMassIfMassless(dense);
    EXPECT_FLOAT_EQ(dense->GetMass(), mass);
}

TEST_F(PhysicsTest, WheelSpringsAndRopesSpeakTheOldTerms) {
    b2Body* car = disc({200, 200});
    b2Body* wheel = disc({200, 170});
    b2WheelJointDef def;
    def.Initialize(car, wheel, wheel->GetPosition(), {0, 1});
    physics::setSpring(def, 4.0f, 1.0f);
    const float reduced = car->GetMass() * wheel->GetMass() / (car->GetMass() + wheel->GetMass());
    const float omega = 2 * b2_pi * 4.0f;
    EXPECT_NEAR(def.stiffness, reduced * omega * omega, 0.01f);
    EXPECT_NEAR(def.damping, 2 * reduced * omega, 0.01f);
    auto* joint = static_cast<b2WheelJoint*>(world->CreateJoint(&def));
    physics::setSpring(*joint, 7.6f, 1.0f);
    EXPECT_NEAR(joint->GetStiffness(), reduced * (2 * b2_pi * 7.6f) * (2 * b2_pi * 7.6f), 0.05f);

    // A rope from a fixed anchor: the kite may come closer, never further than its length.
    b2BodyDef anchorDef;
    anchorDef.position = physics::toMetres({240, 300}, kRatio);
    b2Body* anchor = world->CreateBody(&anchorDef);
    b2Body* kite = disc({240, 236});
    const b2DistanceJointDef rope = physics::ropeJointDef(anchor, kite, 2.0f);
    world->CreateJoint(&rope);
    kite->SetLinearVelocity({0, 6});
    float longest = 0, shortest = 10;
    for (int i = 0; i < 120; ++i) {
        step(1);
        const float length = (kite->GetPosition() - anchor->GetPosition()).Length();
        longest = std::max(longest, length);
        shortest = std::min(shortest, length);
    }
    EXPECT_LT(shortest, 1.0f);     // slack while it rises
    EXPECT_NEAR(longest, 2.0f, 0.01f);  // taut when it hangs
}

// --- the debug overlay -------------------------------------------------------------------------

class DebugDrawTest : public sprig::testing::GLSceneTest {};

// Draws the world into the node's space on the test surface, as a scene's draw step does.
class WorldOverlay : public Node {
public:
    WorldOverlay(b2World& world, Box2DDebugDraw& drawer) : world_(world), drawer_(drawer) {}
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        drawer_.drawWorld(world_, renderer, nodeToWorld);
    }

private:
    b2World& world_;
    Box2DDebugDraw& drawer_;
};

TEST_F(DebugDrawTest, ShapesAndJointsAreDrawnAtTheRatioOnlyWhenTheFlagsAskForThem) {
    b2World world({0, 0});
    Box2DDebugDraw drawer(8);  // 8 points per metre on the 64-point surface
    world.SetDebugDraw(&drawer);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided({0.5f, 1}, {7.5f, 1});  // a line along y = 8 points
    ground->CreateFixture(&edge, 0);
    b2BodyDef boxDef;
    boxDef.type = b2_dynamicBody;
    boxDef.position = {4, 5};
    b2Body* box = world.CreateBody(&boxDef);
    b2PolygonShape square;
    square.SetAsBox(1, 1);  // 16 points wide around (32, 40)
    box->CreateFixture(&square, 1);
    b2MouseJointDef mouse;
    mouse.bodyA = ground;
    mouse.bodyB = box;
    mouse.target = {6, 6};
    world.CreateJoint(&mouse);

    auto* overlay = new WorldOverlay(world, drawer);
    RefPtr<Node> root(overlay);
    overlay->release();
    render(root.get());
    EXPECT_TRUE(pixelIs(32, 8, kBlack));  // no flags: nothing drawn

    drawer.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit |
                    b2Draw::e_centerOfMassBit);
    render(root.get());
    EXPECT_FALSE(pixelIs(32, 8, kBlack));   // the edge
    EXPECT_FALSE(pixelIs(24, 40, kBlack));  // the box's left side
    EXPECT_FALSE(pixelIs(36, 44, kBlack));  // its half-transparent fill
    EXPECT_TRUE(pixelIs(12, 40, kBlack));   // clear of everything
}

}  // namespace

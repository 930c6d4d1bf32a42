// The G scene with real Box2D: the goat, its pinned tail and its two-piece bell as each screen
// shape lays them out, the fixed 0.1 s step, feeding the goat with the grass and the grass's
// return, bleating and ringing with their rests, grabbing, the letter, and a scene without any
// pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Goat.h"
#include "GameTest.h"
#include "Physics/Box2DCompat.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class GoatSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 7);
        run(Goat::scene());
    }
    static Goat* goat() {
        return dynamic_cast<Goat*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    void drag(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from);
        frames(1);
        touch(TouchPhase::Moved, to);
        frames(1);
        touch(TouchPhase::Ended, to);
        frames(1);
    }
    void feed() { drag(goat()->getGrassHome(), faceAt()); }
    static Vec2 faceAt() { return goat()->getFaceSprite()->getPosition(); }
    // The middle of the goat's body: inside its box, clear of the head, the bell and the grass.
    static Vec2 bodyAt() { return goat()->getGoatSprite()->getPosition(); }
    static Vec2 bellAt() { return goat()->getLowerBellSprite()->getPosition(); }
    static std::string frameOf(const Sprite* s) { return s->getSpriteFrame()->getName(); }
};

TEST_F(GoatSceneTest, BuildsTheGoatItsTailAndItsBellForEveryScreenShape) {
    for (const Vec2 window : {Vec2{960, 640}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        startGame(window.x, window.y);
        open();
        Goat* g = goat();
        b2World* world = g->getWorld();
        EXPECT_EQ(world->GetGravity(), b2Vec2(0, -9.8f));
        EXPECT_TRUE(world->GetAllowSleeping());
        EXPECT_TRUE(world->GetContinuousPhysics());

        // Newest first, so the last hit of a touch is the goat's own box.
        std::vector<b2Body*> list;
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) list.push_back(b);
        EXPECT_EQ(list, (std::vector<b2Body*>{g->getFaceBody(), g->getLowerBellBody(), g->getUpperBellBody(),
                                               g->getTailBody(), g->getGoatBody(), g->getFenceBody()}));
        // The fence runs along the window's edges, whatever part of it is visible.
        const Size win = Director::getInstance().getWinSize();
        int edges = 0;
        for (const b2Fixture* f = g->getFenceBody()->GetFixtureList(); f; f = f->GetNext(), ++edges) {
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            for (const b2Vec2 v : {edge->m_vertex1, edge->m_vertex2}) {
                const Vec2 p = physics::toPoints(v, Goat::kRatio);
                EXPECT_TRUE(std::fabs(p.x) < 1e-3f || std::fabs(p.x - win.width) < 1e-3f);
                EXPECT_TRUE(std::fabs(p.y) < 1e-3f || std::fabs(p.y - win.height) < 1e-3f);
            }
        }
        EXPECT_EQ(edges, 4);

        // Places from the letter's width and the goat's size.
        const Vec2 c = VisibleRect::center();
        const float lw = g->getLetterSprite()->getContentSize().width;
        const Size gs = g->getGoatSprite()->getContentSize();
        const float grassWidth = g->getGrassSprite()->getContentSize().width;
        EXPECT_NEAR((g->getLetterSprite()->getPosition() - Vec2{c.x + lw / 1.2f, c.y}).length(), 0, 1e-3f);
        EXPECT_NEAR((bodyAt() - Vec2{c.x - lw / 5, c.y - gs.height / 3}).length(), 0, 1e-3f);
        const Vec2 face{c.x - gs.width / 2.1f - lw / 5, c.y + gs.height / 2 - gs.height / 6};
        EXPECT_NEAR((faceAt() - face).length(), 0, 1e-3f);
        EXPECT_NEAR((g->getEyesSprite()->getPosition() - face).length(), 0, 1e-3f);
        const Vec2 home{VisibleRect::bottom().x - 2.25f * grassWidth, VisibleRect::bottom().y + 0.75f * grassWidth};
        EXPECT_NEAR((g->getGrassHome() - home).length(), 0, 1e-3f);
        EXPECT_NEAR((g->getGrassSprite()->getPosition() - home).length(), 0, 1e-3f);
        // Everything the child plays with is in view: the grass, the letter's right edge, the head.
        const Rect visible = VisibleRect::getVisibleRect();
        EXPECT_TRUE(visible.containsPoint(home));
        EXPECT_LE(g->getLetterSprite()->getBoundingBox().getMaxX(), visible.getMaxX());
        EXPECT_LE(g->getFaceSprite()->getBoundingBox().getMaxY(), visible.getMaxY());

        // All at z 0, drawn in the order they were added.
        const std::vector<Sprite*> order{g->getLetterSprite(), g->getTailSprite(), g->getGoatSprite(),
                                         g->getUpperBellSprite(), g->getLowerBellSprite(), g->getFaceSprite(),
                                         g->getEyesSprite(), g->getGrassSprite()};
        std::vector<Node*> children(g->getChildren().begin(), g->getChildren().end());
        std::vector<Node*> drawn;
        for (Node* n : children)
            if (std::find(order.begin(), order.end(), n) != order.end()) drawn.push_back(n);
        EXPECT_EQ(drawn, std::vector<Node*>(order.begin(), order.end()));
        for (const Sprite* s : order) EXPECT_EQ(s->getLocalZOrder(), 0);

        // The body table.
        struct Row {
            b2Body* body;
            b2BodyType type;
            float density, friction, restitution;
        };
        for (const Row& r : {Row{g->getGoatBody(), b2_staticBody, 1, 0.1f, 0.1f},
                             Row{g->getTailBody(), b2_dynamicBody, 1, 0.3f, 0.1f},
                             Row{g->getUpperBellBody(), b2_dynamicBody, 0.1f, 0, 0},
                             Row{g->getLowerBellBody(), b2_dynamicBody, 0.2f, 0, 0},
                             Row{g->getFaceBody(), b2_staticBody, 1, 0.3f, 0.1f}}) {
            const b2Fixture* f = r.body->GetFixtureList();
            EXPECT_EQ(r.body->GetType(), r.type);
            EXPECT_FLOAT_EQ(f->GetDensity(), r.density);
            EXPECT_FLOAT_EQ(f->GetFriction(), r.friction);
            EXPECT_FLOAT_EQ(f->GetRestitution(), r.restitution);
            EXPECT_EQ(f->GetFilterData().categoryBits, 1);
            EXPECT_EQ(f->GetFilterData().maskBits, 1);
            EXPECT_FALSE(f->IsSensor());
            EXPECT_NE(physics::spriteOf(r.body), nullptr);
        }
        EXPECT_EQ(g->getUpperBellBody()->GetGravityScale(), 0);
        const auto* hook = static_cast<const b2PolygonShape*>(g->getFaceBody()->GetFixtureList()->GetShape());
        EXPECT_NEAR(hook->m_vertices[2].x, 0.01f, 1e-6f);
        const auto* box = static_cast<const b2PolygonShape*>(g->getGoatBody()->GetFixtureList()->GetShape());
        EXPECT_NEAR(box->m_vertices[2].x, 0.1f, 1e-6f);

        // The joints: tail up to 60 degrees from hanging, the strap free, the bell within 60 either way.
        EXPECT_EQ(world->GetJointCount(), 3);
        b2RevoluteJoint* pin = g->getTailPin();
        EXPECT_EQ(pin->GetBodyA(), g->getGoatBody());
        EXPECT_EQ(pin->GetBodyB(), g->getTailBody());
        EXPECT_TRUE(pin->IsLimitEnabled());
        EXPECT_FLOAT_EQ(pin->GetLowerLimit(), 0);
        EXPECT_FLOAT_EQ(pin->GetUpperLimit(), 1.0471976f);
        const Size tail = g->getTailSprite()->getContentSize();
        EXPECT_NEAR(pin->GetLocalAnchorB().x * Goat::kRatio, -tail.width / 2, 1e-3f);
        EXPECT_NEAR(pin->GetLocalAnchorB().y * Goat::kRatio, tail.height / 2, 1e-3f);
        EXPECT_FALSE(g->getBellHanger()->IsLimitEnabled());
        EXPECT_EQ(g->getBellHanger()->GetBodyA(), g->getFaceBody());
        EXPECT_TRUE(g->getBellLink()->IsLimitEnabled());
        EXPECT_FLOAT_EQ(g->getBellLink()->GetLowerLimit(), -1.0471976f);
        EXPECT_FLOAT_EQ(g->getBellLink()->GetUpperLimit(), 1.0471976f);
        for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) EXPECT_FALSE(j->GetCollideConnected());
        EXPECT_EQ(logCount("bell size"), 1);
        EXPECT_EQ(logCount("G onEnter"), 1);
    }
}

TEST_F(GoatSceneTest, TheTailAndTheBellSwingWithinTheirLimitsOnAFixedStep) {
    Goat* g = goat();
    // Flick the bell hard to the side and let everything swing.
    touch(TouchPhase::Began, bellAt());
    frames(1);
    touch(TouchPhase::Moved, bellAt() + Vec2{80, 40});
    frames(5);
    touch(TouchPhase::Ended, bellAt() + Vec2{80, 40});
    frames(10);  // a hard pull may press a joint briefly past its soft limit
    for (int i = 0; i < 300; ++i) {
        frames(1);
        const float tailAngle = g->getTailPin()->GetJointAngle();
        const float bellAngle = g->getBellLink()->GetJointAngle();
        ASSERT_GE(tailAngle, -0.05f);
        ASSERT_LE(tailAngle, 1.0471976f + 0.05f);
        ASSERT_LE(std::fabs(bellAngle), 1.0471976f + 0.05f);
        // The strap floats, held only by its hook under the chin.
        ASSERT_LT((g->getBellHanger()->GetAnchorA() - g->getBellHanger()->GetAnchorB()).Length(), 0.05f);
    }
    // Sprites follow their bodies, turned the other way round in degrees.
    const b2Body* bell = g->getLowerBellBody();
    EXPECT_NEAR((g->getLowerBellSprite()->getPosition() - physics::toPoints(bell->GetPosition(), Goat::kRatio)).length(),
                0, 1e-3f);
    EXPECT_NEAR(g->getLowerBellSprite()->getRotation(), physics::spriteRotation(bell->GetAngle()), 1e-3f);

    // The world advances 0.1 s a frame whatever the frame took.
    std::vector<b2Vec2> paths[2];
    for (int run = 0; run < 2; ++run) {
        startGame(960, 640);
        open();
        for (int i = 0; i < 40; ++i) {
            Director::getInstance().tick(run == 0 ? 1.0f / 60 : 1.0f / 15);
            paths[run].push_back(goat()->getLowerBellBody()->GetPosition());
        }
    }
    EXPECT_EQ(paths[0].size(), paths[1].size());
    for (size_t i = 0; i < paths[0].size(); ++i) EXPECT_EQ(paths[0][i], paths[1][i]) << i;
}

TEST_F(GoatSceneTest, GrassBroughtToTheFaceIsEatenAndGrowsBackSixSecondsLater) {
    Goat* g = goat();
    seconds(1.5f);  // past the first wiggle
    EXPECT_TRUE(g->areEyesBlinking());
    EXPECT_EQ(g->getEyesSprite()->getOpacity(), 255);
    audio.clear();

    feed();
    EXPECT_EQ(played("g_goat_chewing"), 1);
    EXPECT_TRUE(g->isChewing());
    EXPECT_TRUE(g->isMouthBusy());
    EXPECT_FALSE(g->isGrassPicked());
    EXPECT_EQ(g->getGrassSprite()->getOpacity(), 0);
    EXPECT_EQ(g->getEyesSprite()->getOpacity(), 0);
    EXPECT_FALSE(g->areEyesBlinking());
    EXPECT_EQ(g->getEyesSprite()->getNumberOfRunningActions(), 0);

    // While it chews: hidden grass cannot be picked up, another feed or a bleat does nothing.
    feed();
    touch(TouchPhase::Began, bodyAt());
    frames(1);
    touch(TouchPhase::Ended, bodyAt());
    frames(1);
    EXPECT_FALSE(g->isGrassPicked());
    EXPECT_EQ(played("g_goat_chewing"), 1);
    EXPECT_EQ(played("g_goat_bleating3"), 0);

    seconds(4.5f);  // the chewing frames are over and end on the closed mouth
    EXPECT_EQ(g->getFaceSprite()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(frameOf(g->getFaceSprite()), "g1.png");
    EXPECT_EQ(g->getGrassSprite()->getOpacity(), 0);

    seconds(1.5f);  // six seconds after eating: fresh grass at home, the mouth free
    EXPECT_EQ(g->getGrassSprite()->getOpacity(), 255);
    EXPECT_FALSE(g->isMouthBusy());
    EXPECT_FALSE(g->isChewing());
    EXPECT_EQ(logCount("show grass"), 1);
    EXPECT_FALSE(g->areEyesBlinking());
    seconds(1.2f);  // the eyes blink again a second after the grass
    EXPECT_TRUE(g->areEyesBlinking());
    EXPECT_EQ(g->getEyesSprite()->getOpacity(), 255);
    seconds(1.2f);  // and the grass wiggled back home, without a ring this time
    EXPECT_EQ(g->getGrassSprite()->getNumberOfRunningActions(), 0);
    EXPECT_NEAR((g->getGrassSprite()->getPosition() - g->getGrassHome()).length(), 0, 1e-3f);
    EXPECT_EQ(played("g_goat_bell"), 0);
}

TEST_F(GoatSceneTest, OnlyTheFirstWiggleRingsTheBell) {
    Goat* g = goat();
    seconds(0.9f);
    EXPECT_EQ(played("g_goat_bell"), 0);
    seconds(0.2f);
    EXPECT_EQ(played("g_goat_bell"), 1);
    EXPECT_GT(g->getGrassSprite()->getNumberOfRunningActions(), 0);
    seconds(0.5f);
    EXPECT_NEAR((g->getGrassSprite()->getPosition() - g->getGrassHome()).length(), 0, 1e-3f);
}

// Grass picked stays picked until the goat eats, whichever touch ends on the face.
TEST_F(GoatSceneTest, DroppedGrassGoesHomeAndStaysPicked) {
    Goat* g = goat();
    struct Drop {
        const char* where;
        Vec2 at;
    };
    const Vec2 empty{VisibleRect::center().x, VisibleRect::top().y - 20};
    for (const Drop& d : {Drop{"empty field", empty}, Drop{"goat's body", bodyAt()}, Drop{"letter", g->getLetterSprite()->getPosition()}}) {
        SCOPED_TRACE(d.where);
        audio.clear();
        drag(g->getGrassHome(), d.at);
        EXPECT_TRUE(g->isGrassPicked());
        EXPECT_NEAR((g->getGrassSprite()->getPosition() - g->getGrassHome()).length(), 0, 1e-3f);
        EXPECT_EQ(played("g_goat_bleating3"), 0);
        EXPECT_EQ(played("g_goat_chewing"), 0);
    }
    seconds(2.5f);
    tap(faceAt());  // without the grass
    EXPECT_EQ(played("g_goat_chewing"), 1);
    EXPECT_EQ(g->getGrassSprite()->getOpacity(), 0);
}

TEST_F(GoatSceneTest, ATapOnTheBodyBleatsOnceInTwoSeconds) {
    Goat* g = goat();
    tap(bodyAt());
    EXPECT_EQ(played("g_goat_bleating3"), 1);
    EXPECT_TRUE(g->isMouthBusy());
    seconds(1.5f);
    tap(bodyAt());
    EXPECT_EQ(played("g_goat_bleating3"), 1);
    seconds(0.6f);
    EXPECT_FALSE(g->isMouthBusy());
    tap(bodyAt());
    EXPECT_EQ(played("g_goat_bleating3"), 2);
    // While bleating the goat cannot eat: the grass just goes home, still picked.
    feed();
    EXPECT_EQ(played("g_goat_chewing"), 0);
    EXPECT_TRUE(g->isGrassPicked());
    EXPECT_EQ(g->getGrassSprite()->getOpacity(), 255);
}

TEST_F(GoatSceneTest, ATouchOnTheBellGrabsItAndRingsAtMostOnceASecond) {
    Goat* g = goat();
    seconds(1.5f);  // past the first wiggle's ring
    audio.clear();
    touch(TouchPhase::Began, bellAt());
    frames(1);
    EXPECT_EQ(played("g_goat_bell"), 1);
    ASSERT_NE(g->getDragJoint(), nullptr);
    EXPECT_EQ(g->getDragJoint()->GetBodyB(), g->getTouchedBody());
    EXPECT_FALSE(g->getDragJoint()->GetCollideConnected());
    EXPECT_NEAR(g->getDragJoint()->GetMaxForce(), 2000 * g->getTouchedBody()->GetMass(), 1e-3f);
    // A second finger on the bell while the first holds a body does nothing.
    b2MouseJoint* held = g->getDragJoint();
    touch(TouchPhase::Began, bellAt(), 1);
    frames(1);
    EXPECT_EQ(g->getDragJoint(), held);
    EXPECT_EQ(g->getWorld()->GetJointCount(), 4);
    touch(TouchPhase::Ended, bellAt());
    frames(1);
    EXPECT_EQ(g->getDragJoint(), nullptr);
    EXPECT_EQ(g->getWorld()->GetJointCount(), 3);

    tap(bellAt());  // within the second
    EXPECT_EQ(played("g_goat_bell"), 1);
    seconds(1.1f);
    tap(g->getLowerBellSprite()->getPosition());
    EXPECT_EQ(played("g_goat_bell"), 2);
}

TEST_F(GoatSceneTest, GrabbingTheGoatOrTheFaceMovesNothing) {
    Goat* g = goat();
    for (const Vec2 at : {bodyAt(), faceAt()}) {
        const Vec2 before = g->getGoatSprite()->getPosition(), face = faceAt();
        touch(TouchPhase::Began, at);
        frames(1);
        ASSERT_NE(g->getDragJoint(), nullptr);
        EXPECT_EQ(g->getTouchedBody()->GetType(), b2_staticBody);
        EXPECT_EQ(g->getDragJoint()->GetMaxForce(), 0);
        touch(TouchPhase::Moved, at + Vec2{60, -40});
        frames(10);
        EXPECT_EQ(g->getGoatSprite()->getPosition(), before);
        EXPECT_EQ(faceAt(), face);
        touch(TouchPhase::Ended, at + Vec2{60, -40});
        frames(1);
        EXPECT_EQ(g->getDragJoint(), nullptr);
    }
    // A touch on nothing grabs nothing.
    touch(TouchPhase::Began, {VisibleRect::center().x, VisibleRect::top().y - 20});
    frames(1);
    EXPECT_EQ(g->getTouchedBody(), nullptr);
    EXPECT_EQ(g->getDragJoint(), nullptr);
}

TEST_F(GoatSceneTest, LeavingLogsTheExit) {
    // Leaving while a finger holds the bell and the goat chews.
    touch(TouchPhase::Began, bellAt());
    frames(1);
    Director::getInstance().replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(logCount("G onExit"), 1);
}

TEST_F(GoatSceneTest, WithoutAnyPicturesTheSceneStillPlays) {
    startGameWithoutResources();
    open();
    Goat* g = goat();
    ASSERT_NE(g, nullptr);
    for (const Vec2 at : {faceAt(), bodyAt(), bellAt(), g->getGrassHome(), VisibleRect::center()}) {
        drag(at, at + Vec2{30, 20});
        tap(at);
    }
    seconds(8);
    EXPECT_EQ(logCount("G onEnter"), 1);
    EXPECT_TRUE(std::isfinite(g->getLowerBellBody()->GetPosition().x));
}

}  // namespace

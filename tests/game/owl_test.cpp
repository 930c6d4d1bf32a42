// The O scene: where the owl, its pupils, the branch and the leaves stand on each screen shape;
// the pupils' direction from the point above the centre and their spring back; the hoot and the
// shaking bunches, each refusing a second start while it runs; three leaves a tap, falling to
// the bottom and gone there; the letter's guard, the tune by the music setting, and the scene
// without any pictures.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Owl.h"
#include "GameTest.h"
#include "engine/base/Random.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class OwlTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        seedArc4random(15);
        KeyValueStore::getInstance().setInt("currentAlphabet", 15);
        run(Owl::scene());
    }
    // Past the spoken name and its guard, with nothing recorded yet.
    void openQuietly() {
        open();
        seconds(2.5f);
        audio.clear();
        logLines.clear();
    }
    static Owl* owl() { return dynamic_cast<Owl*>(Director::getInstance().getRunningScene()->getChildren().front()); }
    static Vec2 eyesOrigin() { return {VisibleRect::center().x, VisibleRect::center().y + Owl::kEyesAboveCentre}; }
    static std::vector<Node*> fallingLeaves() {
        std::vector<Node*> leaves;
        for (Node* child : owl()->getChildren())
            if (child->getTag() == Owl::kFallingLeafTag) leaves.push_back(child);
        return leaves;
    }
    // A point well inside a bunch, near the corner it hangs from, so a shake does not move it out.
    static Vec2 inside(const Sprite* bunch) {
        const Rect box = bunch->getBoundingBox();
        return {box.getMaxX() - 12, box.getMidY()};
    }
    static void expectAtRest(const Sprite* pupil, Vec2 rest) {
        EXPECT_NEAR(pupil->getPosition().x, rest.x, 1e-3f);
        EXPECT_NEAR(pupil->getPosition().y, rest.y, 1e-3f);
    }
};

TEST_F(OwlTest, StandsOnItsBranchWithTheLeavesAtTheBranchEndOnEveryScreenShape) {
    struct Screen {
        const char* name;
        Vec2 window;
    };
    const Screen screens[] = {{"3:2", {960, 640}}, {"16:9", {1920, 1080}}, {"4:3", {1024, 768}}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        startGame(s.window.x, s.window.y);
        open();
        const Owl* o = owl();
        const Vec2 c = VisibleRect::center();
        EXPECT_EQ(o->getOwl()->getPosition(), Vec2(c.x + 75, c.y));
        EXPECT_EQ(o->getLeftPupil()->getPosition(), Vec2(c.x + 48, c.y + 48));
        EXPECT_EQ(o->getRightPupil()->getPosition(), Vec2(c.x + 110, c.y + 48));
        EXPECT_EQ(o->getMouth()->getPosition(), Vec2(c.x + 80, c.y + 25));
        // Both bunches hang from one point on the branch, 2.5 pt apart in height.
        const Rect upper = o->getUpperLeaves()->getBoundingBox(), lower = o->getLowerLeaves()->getBoundingBox();
        EXPECT_FLOAT_EQ(upper.getMaxX(), lower.getMaxX());
        EXPECT_FLOAT_EQ(upper.getMaxY() - lower.getMinY(), 2.5f);
        EXPECT_LT(upper.getMaxX(), o->getOwl()->getBoundingBox().getMinX());  // left of the owl
        const Rect letter = o->getLetter()->getBoundingBox();
        EXPECT_FLOAT_EQ(letter.getMinX(), VisibleRect::left().x);
        EXPECT_FLOAT_EQ(letter.getMidY(), c.y);
        // The pictures: eye whites round the rest points and the beak frames from the sheet.
        EXPECT_GT(o->getOwl()->getContentSize().width, 0);
        EXPECT_GT(o->getMouth()->getContentSize().width, 0);
    }
}

TEST_F(OwlTest, ThePupilsLookFromAboveTheCentreTowardsTheFinger) {
    struct Look {
        const char* where;
        Vec2 fromOrigin;  // the finger, from (C.x, C.y + 48)
        float degrees;
    };
    const Look looks[] = {
        {"at the origin", {0, 0}, 0},         {"straight right", {90, 0}, 0},
        {"straight up", {0, 70}, 90},         {"straight left", {-120, 0}, 180},
        {"straight below", {0, -100}, 270},   {"down to the left", {-60, -60}, 225},
        {"above the owl's centre", {75, 100}, static_cast<float>(std::atan2(100, 75) * 180 / M_PI)},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.where);
        touch(TouchPhase::Began, eyesOrigin() + l.fromOrigin);
        frames(1);
        const double radians = l.degrees * M_PI / 180;
        for (auto [pupil, rest] : {std::pair{owl()->getLeftPupil(), owl()->getLeftPupilRest()},
                                   std::pair{owl()->getRightPupil(), owl()->getRightPupilRest()}}) {
            const Vec2 moved = pupil->getPosition() - rest;
            EXPECT_NEAR(moved.x, 12 * std::cos(radians), 0.05);
            EXPECT_NEAR(moved.y, 12 * std::sin(radians), 0.05);
        }
        touch(TouchPhase::Ended, eyesOrigin() + l.fromOrigin);
        seconds(0.5f);
    }
}

TEST_F(OwlTest, ThePupilsFollowAMovingFingerAndSpringBackWithAnOvershootWhenItLifts) {
    const Vec2 origin = eyesOrigin();
    touch(TouchPhase::Began, origin + Vec2{-50, 0});
    frames(1);
    touch(TouchPhase::Moved, origin + Vec2{0, 80});
    frames(1);
    const Vec2 rest = owl()->getLeftPupilRest();
    EXPECT_NEAR(owl()->getLeftPupil()->getPosition().y - rest.y, 12, 0.05);

    touch(TouchPhase::Ended, origin + Vec2{0, 80});
    float lowest = owl()->getLeftPupil()->getPosition().y;
    for (int i = 0; i < 18; ++i) {  // 0.3 s
        frames(1);
        lowest = std::min(lowest, owl()->getLeftPupil()->getPosition().y);
    }
    EXPECT_LT(lowest, rest.y - 0.5f);  // past the rest point, then back
    frames(1);
    expectAtRest(owl()->getLeftPupil(), rest);
    expectAtRest(owl()->getRightPupil(), owl()->getRightPupilRest());
}

TEST_F(OwlTest, AFingerThatComesDownWhileThePupilsSpringBackIsFollowedAtOnce) {
    const Vec2 origin = eyesOrigin();
    tap(origin + Vec2{0, 80});
    touch(TouchPhase::Began, origin + Vec2{-90, 0});  // 1/60 s into the return
    frames(3);
    const Vec2 moved = owl()->getLeftPupil()->getPosition() - owl()->getLeftPupilRest();
    EXPECT_NEAR(moved.x, -12, 0.05);
    EXPECT_NEAR(moved.y, 0, 0.05);
}

TEST_F(OwlTest, ATapOnTheOwlHootsOnceForTheWholeFaceAndEndsWithTheBeakShut) {
    openQuietly();
    Sprite* mouth = owl()->getMouth();
    const Vec2 belly = owl()->getOwl()->getPosition() - Vec2{0, 40};
    tap(belly);
    EXPECT_EQ(played("o_owl_face"), 1);
    EXPECT_EQ(logCount("noOfImage : 6"), 1);
    seconds(0.4f);
    EXPECT_NE(mouth->describeImage().find("m3.png"), std::string::npos);
    tap(belly);  // the face still runs
    seconds(0.5f);
    EXPECT_EQ(played("o_owl_face"), 1);
    EXPECT_EQ(mouth->getNumberOfRunningActions(), 0);
    EXPECT_NE(mouth->describeImage().find("m1.png"), std::string::npos);
    tap(belly);
    EXPECT_EQ(played("o_owl_face"), 2);
    EXPECT_EQ(played("o_owl_tree"), 0);
    EXPECT_EQ(played("letter_o"), 0);
}

struct BunchCase {
    const char* name;
    bool upper;
};

class OwlBunchTest : public OwlTest, public ::testing::WithParamInterface<BunchCase> {
protected:
    static Sprite* bunch() { return GetParam().upper ? owl()->getUpperLeaves() : owl()->getLowerLeaves(); }
    static Sprite* other() { return GetParam().upper ? owl()->getLowerLeaves() : owl()->getUpperLeaves(); }
};

TEST_P(OwlBunchTest, ATapShakesTheBunchAndDropsThreeLeavesThatFallToTheBottomAndGo) {
    openQuietly();
    const Vec2 at = inside(bunch());
    tap(at);
    EXPECT_EQ(played("o_owl_tree"), 1);
    EXPECT_GT(bunch()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(other()->getNumberOfRunningActions(), 0);
    const std::vector<Node*> leaves = fallingLeaves();
    ASSERT_EQ(leaves.size(), 3u);
    for (const Node* leaf : leaves) {
        EXPECT_GE(leaf->getScale(), 0.5f);
        EXPECT_LT(leaf->getScale(), 1.0f);
        EXPECT_GE(leaf->getPosition().x, at.x - 20);
        EXPECT_LT(leaf->getPosition().x, at.x + 30);
        EXPECT_LE(leaf->getPosition().y, at.y);
    }

    seconds(0.3f);
    tap(at);  // still shaking: no new leaves, no sound
    EXPECT_EQ(fallingLeaves().size(), 3u);
    EXPECT_EQ(played("o_owl_tree"), 1);

    seconds(0.4f);  // the 0.6 s shake is over
    EXPECT_EQ(bunch()->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(bunch()->getRotation(), 0);
    tap(at);
    EXPECT_EQ(played("o_owl_tree"), 2);
    EXPECT_GE(fallingLeaves().size(), 3u);

    seconds(1.6f);  // the slowest leaf falls for 1.5 s
    EXPECT_TRUE(fallingLeaves().empty());
    EXPECT_EQ(logCount("sprite removed"), 6);
}

INSTANTIATE_TEST_SUITE_P(BothBunches, OwlBunchTest,
                         ::testing::Values(BunchCase{"Upper", true}, BunchCase{"Lower", false}),
                         [](const ::testing::TestParamInfo<BunchCase>& info) { return std::string(info.param.name); });

TEST_F(OwlTest, WhereTheBunchesMeetTheShakingUpperOneKeepsTheLowerOneStillToo) {
    openQuietly();
    const Rect upper = owl()->getUpperLeaves()->getBoundingBox();
    const Vec2 both{upper.getMaxX() - 4, upper.getMaxY() - 1.25f};
    ASSERT_TRUE(owl()->getLowerLeaves()->getBoundingBox().containsPoint(both));
    tap(both);
    EXPECT_GT(owl()->getUpperLeaves()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(owl()->getLowerLeaves()->getNumberOfRunningActions(), 0);
    seconds(0.2f);
    tap(both);
    EXPECT_EQ(owl()->getLowerLeaves()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(fallingLeaves().size(), 3u);
    EXPECT_EQ(played("o_owl_tree"), 1);
}

TEST_F(OwlTest, ATapOnTheOwlAndABunchAtOnceHootsAndShakes) {
    openQuietly();
    // Art does not overlap them; a bunch moved onto the owl shows both tests run on one tap.
    owl()->getUpperLeaves()->setPosition(owl()->getOwl()->getPosition() + Vec2{20, 20});
    tap(owl()->getOwl()->getPosition() + Vec2{10, 10});
    EXPECT_EQ(played("o_owl_face"), 1);
    EXPECT_EQ(played("o_owl_tree"), 1);
    EXPECT_EQ(fallingLeaves().size(), 3u);
}

TEST_F(OwlTest, WithoutAnyPicturesEveryTapStillWorksAndTheLeavesStillFall) {
    startGameWithoutResources();
    open();
    const Vec2 c = VisibleRect::center();
    // With empty pictures every sprite is a point: tap exactly there.
    for (Vec2 at : {owl()->getOwl()->getPosition(), owl()->getUpperLeaves()->getPosition(),
                    owl()->getLetter()->getPosition(), c, Vec2{0, 0}}) {
        touch(TouchPhase::Began, at);
        frames(1);
        touch(TouchPhase::Moved, at + Vec2{3, -7});
        frames(1);
        touch(TouchPhase::Ended, at);
        seconds(0.7f);
    }
    seconds(1.6f);
    EXPECT_EQ(logCount("sprite removed"), 3);  // the tap on the upper bunch's corner dropped its leaves
    EXPECT_TRUE(fallingLeaves().empty());
    expectAtRest(owl()->getLeftPupil(), owl()->getLeftPupilRest());
}

}  // namespace

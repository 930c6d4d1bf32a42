// The Q scene with real Box2D: the crown settles on its rest over her head on every screen
// shape; a move anywhere puts the scene in play, but only the crown grabs; carried or slid out of
// its band it makes her face fall and takes the eyes away, dropped back above her head it stands
// upright and she smiles again; clinks on the edges alternate and re-arm only in the middle; the
// blink; the letter tap and its guard; and no pictures at all.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AlphabetScenes/Queen.h"
#include "GameTest.h"
#include "engine/render/TextureCache.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

const char* const kRestFace = "letters/queenscene/q1.png";
const char* const kSaddest = "letters/queenscene/q8.png";
const char* const kBlinkFace = "letters/queenscene/q11.png";
const char* const kOpenEyes = "letters/queenscene/qeye1.png";

class QueenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 17);
        run(Queen::scene());
    }
    static Queen* queen() {
        return dynamic_cast<Queen*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static b2Body* crown() { return queen()->getCrownBody(); }
    static Vec2 crownAt() {
        return {crown()->GetPosition().x * Queen::kRatio, crown()->GetPosition().y * Queen::kRatio};
    }
    static Vec2 homeAt() { return {queen()->getCrownHome().x * Queen::kRatio, queen()->getCrownHome().y * Queen::kRatio}; }
    static std::string face() { return queen()->getQueenSprite()->describeImage(); }
    int count(const std::string& name) const {
        const std::vector<std::string> played = effectsPlayed();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const std::string& p) {
            return p.size() >= name.size() + 4 && p.compare(7, name.size() + 1, name + ".") == 0;
        }));
    }
    int clinks() const { return count("q_queen_crown") + count("q_queen_crown2"); }
    // The clink sounds in the order they were heard.
    std::vector<std::string> clinkOrder() const {
        std::vector<std::string> order;
        for (const std::string& p : effectsPlayed())
            if (p.find("q_queen_crown") != std::string::npos) order.push_back(p);
        return order;
    }
    static void launch(Vec2 from, b2Vec2 velocity) {
        crown()->SetTransform({from.x / Queen::kRatio, from.y / Queen::kRatio}, 0);
        crown()->SetLinearVelocity(velocity);
        crown()->SetAngularVelocity(0);
        crown()->SetAwake(true);
    }
    bool untilClink(int limit) {
        const int before = clinks();
        for (int i = 0; i < limit && clinks() == before; ++i) frames(1);
        return clinks() > before;
    }
    // A finger on the crown, carried through `via` to `to` and held there until the crown
    // follows, then lifted.
    void carry(std::initializer_list<Vec2> path) {
        touch(TouchPhase::Began, crownAt());
        frames(1);
        for (const Vec2& p : path) {
            for (int i = 0; i < 40; ++i) {
                touch(TouchPhase::Moved, p);
                frames(1);
            }
        }
        touch(TouchPhase::Ended, *(path.end() - 1));
        frames(1);
    }
};

TEST_F(QueenTest, TheCrownSettlesOnItsRestOverHerHeadInWholePointsOnEveryScreenShape) {
    const Size windows[] = {{960, 640}, {1024, 768}, {1136, 640}};
    for (const Size& window : windows) {
        SCOPED_TRACE(::testing::Message() << window.width << " x " << window.height);
        startGame(window.width, window.height);
        open();
        EXPECT_EQ(crown()->GetWorld()->GetBodyCount(), 3);  // fence, crown, rest
        seconds(3);
        const Vec2 bottom = VisibleRect::bottom();
        const Size queenSize = queen()->getQueenSprite()->getContentSize();
        // Its lower edge lies on the rest's top, a little above the top of her head.
        const float crownBottom = crownAt().y - queen()->getCrownSprite()->getContentSize().height / 2;
        EXPECT_NEAR(crownBottom, bottom.y + 0.9f * queenSize.height + 0.05f * Queen::kRatio, 1);
        EXPECT_NEAR(crownAt().x, homeAt().x, 0.5f);
        EXPECT_NEAR(crown()->GetAngle(), 0, 0.01);  // upright, give or take a tenth of a degree
        EXPECT_FALSE(crown()->IsAwake());
        EXPECT_EQ(queen()->getState(), Queen::kUntouched);
        EXPECT_EQ(clinks(), 0);
        const Vec2 shown = queen()->getCrownSprite()->getPosition();
        EXPECT_EQ(shown.x, std::trunc(crownAt().x));
        EXPECT_EQ(shown.y, std::trunc(crownAt().y));
        ASSERT_NE(queen()->getEyesSprite(), nullptr);
        EXPECT_FLOAT_EQ(queen()->getEyesSprite()->getPosition().y, bottom.y + queenSize.height / 1.285f);
    }
}

TEST_F(QueenTest, AnyMovePutsTheSceneInPlayButOnlyTheCrownGrabs) {
    struct Case {
        const char* where;
        bool onCrown;
    };
    for (const Case& c : {Case{"off the crown", false}, Case{"on the crown", true}}) {
        SCOPED_TRACE(c.where);
        startGame(960, 640);
        open();
        seconds(2);
        const Vec2 at = c.onCrown ? crownAt() : Vec2{360, 100};
        touch(TouchPhase::Began, at);
        frames(1);
        EXPECT_EQ(queen()->getDragJoint().isHolding(), c.onCrown);
        EXPECT_EQ(queen()->getMoveCount(), c.onCrown ? 1 : 0);
        EXPECT_EQ(queen()->getState(), Queen::kUntouched);
        touch(TouchPhase::Moved, at + Vec2{1, 0});
        frames(1);
        EXPECT_EQ(queen()->getState(), Queen::kInPlay);
        EXPECT_EQ(crown()->GetWorld()->GetJointCount(), c.onCrown ? 1 : 0);
        touch(TouchPhase::Ended, at);
        frames(1);
        EXPECT_EQ(crown()->GetWorld()->GetJointCount(), 0);
        EXPECT_EQ(queen()->getMoveCount(), 0);
    }
}

TEST_F(QueenTest, TheCrownCarriedAwayMakesHerFaceFallAndTakesTheEyesUntilItIsBack) {
    seconds(2);
    carry({{150, 250}});
    EXPECT_EQ(queen()->getState(), Queen::kCrownTaken);
    EXPECT_EQ(queen()->getEyesSprite(), nullptr);
    seconds(6);  // the fall plays 2.4 s; no blink brings the eyes back while the crown is away
    EXPECT_EQ(face(), kSaddest);
    EXPECT_EQ(queen()->getEyesSprite(), nullptr);
    EXPECT_EQ(queen()->getState(), Queen::kCrownTaken);
}

TEST_F(QueenTest, ACrownThatSlidesOutOfItsBandUntouchedStillTakesItAway) {
    seconds(2);
    touch(TouchPhase::Began, {360, 100});
    touch(TouchPhase::Moved, {361, 100});
    frames(1);
    touch(TouchPhase::Ended, {361, 100});
    frames(1);
    ASSERT_EQ(queen()->getState(), Queen::kInPlay);
    // Nudged along its rest: still inside the band, then just past it.
    launch(homeAt() + Vec2{Queen::kHomeBand * Queen::kRatio - 2, 0}, {0, 0});
    frames(1);
    EXPECT_EQ(queen()->getState(), Queen::kInPlay);
    launch(homeAt() + Vec2{Queen::kHomeBand * Queen::kRatio + 2, 0}, {0, 0});
    frames(1);
    EXPECT_EQ(queen()->getState(), Queen::kCrownTaken);
    EXPECT_EQ(queen()->getEyesSprite(), nullptr);
}

TEST_F(QueenTest, ADropJustAboveHerHeadPutsTheCrownBackUpright) {
    // Home is about (275, 210) points at 3:2; the window above it runs from home.y - 3.2 points
    // up to home.x + 3.2 points (the home's x, in metres, read as a height), within 16 points
    // either side of home.x.
    struct Drop {
        const char* where;
        Vec2 offset;  // from home, points
        bool back;
    };
    const Drop drops[] = {
        {"just above the head", {0, 12}, true},
        {"high in the window", {4, 60}, true},
        {"a little to the left", {-4, 20}, true},
        {"beside the band", {24, 20}, false},
        {"above the window", {0, 80}, false},
        {"below the home", {-40, -20}, false},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.where);
        startGame(960, 640);
        open();
        seconds(2);
        const Vec2 home = homeAt();
        carry({{150, 250}, home + d.offset});
        frames(1);
        EXPECT_EQ(queen()->getState(), d.back ? Queen::kInPlay : Queen::kCrownTaken);
        if (!d.back) continue;
        EXPECT_NEAR(crown()->GetAngle(), 0, 1e-6);
        EXPECT_EQ(queen()->getEyesSprite(), nullptr);
        seconds(1.1f);
        EXPECT_EQ(face(), kRestFace);  // the fall that was still playing does not win
        seconds(4);  // the next blink brings the eyes back
        ASSERT_NE(queen()->getEyesSprite(), nullptr);
        // Taken away again at once: the eyes go a second time without fuss.
        carry({{150, 250}});
        EXPECT_EQ(queen()->getState(), Queen::kCrownTaken);
        EXPECT_EQ(queen()->getEyesSprite(), nullptr);
    }
}

TEST_F(QueenTest, TakenAwayRightAfterItWasPutBackTheEyesStayAwayWithoutFuss) {
    seconds(2);
    carry({{150, 250}, homeAt() + Vec2{0, 12}});
    ASSERT_EQ(queen()->getState(), Queen::kInPlay);
    ASSERT_EQ(queen()->getEyesSprite(), nullptr);
    carry({{150, 250}});
    EXPECT_EQ(queen()->getState(), Queen::kCrownTaken);
    EXPECT_EQ(queen()->getEyesSprite(), nullptr);
    seconds(3);
    EXPECT_EQ(face(), kSaddest);
}

TEST_F(QueenTest, ClinksAlternateAndTheNextNeedsTheMiddleOfTheScreen) {
    seconds(2);
    launch({240, 160}, {15, 3});
    ASSERT_TRUE(untilClink(60));
    // Dragged along the floor into the left wall, below the middle: no second clink.
    launch({400, 20}, {-15, 0.5f});
    for (int i = 0; i < 90; ++i) frames(1);
    EXPECT_EQ(clinks(), 1);
    // Through the middle and into the ceiling, and so on: the sounds take turns.
    for (int i = 0; i < 3; ++i) {
        launch({240, 160}, {i % 2 ? -4.0f : 4.0f, 16});
        ASSERT_TRUE(untilClink(60)) << "throw " << i;
    }
    const std::vector<std::string> order = clinkOrder();
    ASSERT_EQ(order.size(), 4u);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].find("q_queen_crown2") != std::string::npos, i % 2 == 1) << order[i];
    }
}

// Wherever the crown comes to rest a finger can take it back: under a corner button a touch
// would press the button instead (and the next one changes the letter).
TEST_F(QueenTest, AThrownCrownNeverComesToRestUnderACornerButton) {
    struct Throw {
        const char* what;
        bool rightCorner;
        float height;     // points above the button's top
        b2Vec2 velocity;  // metres per second
        float spin;       // radians per second
    };
    const Throw throws[] = {
        {"dropped onto the next button", true, 40, {0, 0}, 0},
        {"dropped flat from high up", true, 150, {0, 0}, 0},
        {"thrown down into the right corner", true, 60, {8, -6}, 3},
        {"dropped onto the previous button", false, 40, {0, 0}, 0},
        {"thrown down into the left corner", false, 60, {-8, -6}, -3},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.what);
        for (const Vec2 window : {Vec2{960, 640}, Vec2{1136, 640}, Vec2{1024, 768}}) {
            SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
            startGame(window.x, window.y);
            open();
            seconds(2);  // the buttons answer from 1.5 s
            const Size button = Director::getInstance().getTextureCache().addImage("prvbutton.png")->getContentSize();
            const float x = t.rightCorner ? VisibleRect::rightBottom().x - 5 - button.width / 2
                                          : VisibleRect::leftBottom().x + 5 + button.width / 2;
            const float y = VisibleRect::bottom().y + 5 + button.height + t.height;
            crown()->SetTransform({x / Queen::kRatio, y / Queen::kRatio}, 0);
            crown()->SetLinearVelocity(t.velocity);
            crown()->SetAngularVelocity(t.spin);
            crown()->SetAwake(true);
            seconds(6);
            ASSERT_FALSE(crown()->IsAwake()) << "still moving";
            touch(TouchPhase::Began, crownAt());
            frames(1);
            EXPECT_TRUE(queen()->getDragJoint().isHolding()) << "at " << crownAt().x << ", " << crownAt().y;
            touch(TouchPhase::Ended, crownAt());
            frames(2);
            EXPECT_EQ(runningLayerClass(), "Queen");
        }
    }
}

TEST_F(QueenTest, SheBlinksEveryFewSecondsOnlyWhileHerFaceIsStill) {
    seconds(3.4f);
    EXPECT_EQ(face(), kRestFace);
    seconds(0.2f);
    EXPECT_EQ(face(), kBlinkFace);  // and it stays under the eyes
    EXPECT_GT(queen()->getEyesSprite()->getNumberOfRunningActions(), 0u);
    seconds(1);
    EXPECT_EQ(queen()->getEyesSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(queen()->getEyesSprite()->describeImage(), kOpenEyes);
}

TEST_F(QueenTest, WithoutAnyPicturesTheCrownStillFallsAndCanBeThrown) {
    startGameWithoutResources();
    open();
    EXPECT_GT(crown()->GetMass(), 0);
    seconds(4);
    touch(TouchPhase::Began, crownAt());
    frames(1);
    touch(TouchPhase::Moved, {100, 200});
    seconds(1);
    touch(TouchPhase::Ended, {100, 200});
    seconds(4);
    EXPECT_TRUE(std::isfinite(crownAt().x) && std::isfinite(crownAt().y));
    EXPECT_EQ(runningLayerClass(), "Queen");
}

TEST_F(QueenTest, LeavingWhileAFingerHoldsTheCrown) {
    seconds(2);
    touch(TouchPhase::Began, crownAt());
    frames(1);
    ASSERT_TRUE(queen()->getDragJoint().isHolding());
    queen()->replaceCurrentAlphabet(18);
    seconds(1);
    EXPECT_NE(runningLayerClass(), "Queen");
    touch(TouchPhase::Moved, {100, 100});
    touch(TouchPhase::Ended, {100, 100});
    frames(2);
}

}  // namespace

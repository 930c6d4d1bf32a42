// The X scene with real Box2D: the row laid out from bar 1's size on every screen shape, its
// hit areas turned with the pictures, strokes and glissandi as tables of touches and the notes
// they play, one marker joint per stroke, a second finger, the letter's guard, and the scene
// without any pictures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Xylophone.h"
#include "GameTest.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class XylophoneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 24);
        run(Xylophone::scene());
    }
    static Xylophone* xylophone() {
        return dynamic_cast<Xylophone*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    // A point given in fractions of bar `bar`'s picture (0..1 across, 0..1 up), in the scene.
    static Vec2 onBar(int bar, float across, float up) {
        const Sprite* sprite = xylophone()->getBarSprite(bar);
        const Size size = sprite->getContentSize();
        return sprite->convertToWorldSpace({size.width * across, size.height * up});
    }
    static Vec2 centreOf(int bar) { return onBar(bar, 0.5f, 0.5f); }
    // A point in the overlap of bars `bar` and `bar` + 1, on the line between their centres.
    static Vec2 overlapOf(int bar) {
        const Vec2 a = centreOf(bar), b = centreOf(bar + 1);
        for (float t = 0; t <= 1; t += 0.005f) {
            const Vec2 p = a + (b - a) * t;
            if (struck(bar, p) && struck(bar + 1, p)) return p;
        }
        ADD_FAILURE() << "bars " << bar << " and " << bar + 1 << " do not overlap";
        return a;
    }
    static bool struck(int bar, Vec2 p) {
        return xylophone()->getBarFixture(bar)->TestPoint(physics::toMetres(p, Xylophone::kRatio));
    }
    // The bars whose notes were played since the list was cleared, in order.
    std::vector<int> notes() const {
        std::vector<int> bars;
        for (const std::string& path : effectsPlayed()) {
            const std::size_t at = path.find("x_xylophone_");
            if (at != std::string::npos) bars.push_back(path[at + 12] - '0');
        }
        return bars;
    }
    static std::vector<int> dimmed() {
        std::vector<int> bars;
        for (int bar = 1; bar <= Xylophone::kBarCount; ++bar)
            if (xylophone()->getBarSprite(bar)->getOpacity() == Xylophone::kStruckOpacity) bars.push_back(bar);
        return bars;
    }
    void press(TouchPhase phase, Vec2 at, int finger = 0) {
        touch(phase, at, finger);
        frames(1);
    }
};

TEST_F(XylophoneTest, TheRowIsLaidOutFromBarOnesSizeAndStaysOnEveryScreenShape) {
    struct Screen {
        const char* name;
        Vec2 window;
    };
    const Screen screens[] = {{"3:2", {960, 640}}, {"16:9", {1920, 1080}}, {"4:3", {1024, 768}}};
    const float pull[] = {0, 2 + 1 / 1.5f, 5, 7, 8, 9, 11, 12 + 1 / 1.5f};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        startGame(s.window.x, s.window.y);
        open();
        const Size first = xylophone()->getBarSprite(1)->getContentSize();
        ASSERT_GT(first.width, 0);
        float before = 0;
        for (int bar = 1; bar <= Xylophone::kBarCount; ++bar) {
            SCOPED_TRACE(bar);
            Sprite* sprite = xylophone()->getBarSprite(bar);
            const Vec2 expected{480 / 2.9f + before - pull[bar - 1] * first.width / 32,
                                320 / 2.2f + (bar - 1) * first.height / 32};
            before += sprite->getContentSize().width;
            EXPECT_NEAR(sprite->getPosition().x, expected.x, 1e-3f);
            EXPECT_NEAR(sprite->getPosition().y, expected.y, 1e-3f);
            EXPECT_FLOAT_EQ(sprite->getRotation(), -8);
            const b2Body* body = xylophone()->getBarBody(bar);
            EXPECT_NEAR(body->GetPosition().x * 32, expected.x, 1e-3f);
            EXPECT_NEAR(body->GetPosition().y * 32, expected.y, 1e-3f);
            EXPECT_NEAR(body->GetAngle(), 0.13962634f, 1e-6f);
            EXPECT_FLOAT_EQ(body->GetMass(), 1);  // density 0, as the marker joint's force expects
            EXPECT_EQ(body->GetType(), b2_dynamicBody);
            // Every corner of the picture is inside the visible screen, the whole row in view.
            for (const Vec2 corner : {onBar(bar, 0, 0), onBar(bar, 1, 0), onBar(bar, 0, 1), onBar(bar, 1, 1)})
                EXPECT_TRUE(VisibleRect::getVisibleRect().containsPoint(corner)) << corner.x << ", " << corner.y;
        }
        // Left of the middle, brought in where a narrow screen cuts off the left, and raised clear of
        // the previous button in the corner.
        const Sprite* letter = xylophone()->getLetterSprite();
        const float w = letter->getContentSize().width;
        const Rect view = VisibleRect::getVisibleRect();
        EXPECT_NEAR(letter->getPosition().x, std::max(240 - 1.1f * w, view.getMinX() + 0.5f * w), 1e-3f);
        const float previous = Sprite::create("prvbutton.png")->getContentSize().height;
        EXPECT_NEAR(letter->getBoundingBox().getMinY(), view.getMinY() + 5 + previous + 5, 1e-3f);
        // The bars and the fence: four window edges on a static body.
        EXPECT_EQ(xylophone()->getWorld()->GetBodyCount(), 9);
        EXPECT_EQ(xylophone()->getWorld()->GetJointCount(), 0);
        EXPECT_EQ(played("x_bg"), 0);  // the tune is the background track, not an effect
        EXPECT_TRUE(std::any_of(audio.begin(), audio.end(), [](const AudioEvent& e) {
            return e.op == AudioOp::MusicPlay && e.path.find("x_bg") != std::string::npos;
        }));
    }
}

// The fixtures are the pictures turned 8 degrees counter-clockwise: just inside the picture's
// edges strikes, just outside does not, although the upright box would.
TEST_F(XylophoneTest, HitAreasFollowTheTiltedPictures) {
    struct Spot {
        float across, up;  // fractions of the bar's picture
        bool strikes;
    };
    const Spot spots[] = {
        {0.5f, 0.5f, true},    {0.04f, 0.97f, true}, {0.96f, 0.03f, true}, {0.04f, 0.03f, true},
        {0.96f, 0.97f, true},  {-0.06f, 0.5f, false}, {1.06f, 0.5f, false}, {0.5f, 1.02f, false},
        {0.5f, -0.02f, false},
    };
    for (int bar : {1, 4, 8}) {
        for (const Spot& s : spots) {
            SCOPED_TRACE(::testing::Message() << "bar " << bar << " at " << s.across << ", " << s.up);
            EXPECT_EQ(struck(bar, onBar(bar, s.across, s.up)), s.strikes);
        }
    }
    // The upright box's lower left corner of bar 1, outside the turned bar, plays nothing.
    const Sprite* first = xylophone()->getBarSprite(1);
    const Size size = first->getContentSize();
    const Vec2 uprightCorner = first->getPosition() + Vec2(-size.width * 0.45f, -size.height * 0.47f);
    press(TouchPhase::Began, uprightCorner);
    press(TouchPhase::Ended, uprightCorner);
    EXPECT_TRUE(notes().empty());
}

TEST_F(XylophoneTest, StrokesAndGlissandiPlayEachBarOnceAsTheFingerEntersIt) {
    struct Step {
        TouchPhase phase;
        int bar;       // 0: above the row, where no bar is; 23: the overlap of bars 2 and 3
        std::vector<int> notes;   // played by this step
        std::vector<int> dimmed;  // after it
    };
    struct Stroke {
        const char* name;
        std::vector<Step> steps;
    };
    using P = TouchPhase;
    // One after another: the glide flags carry over from stroke to stroke.
    const Stroke strokes[] = {
        {"a tap on bar 3 at start-up, and the first move on it sounds again",
         {{P::Began, 3, {3}, {3}}, {P::Moved, 3, {3}, {3}}, {P::Moved, 3, {}, {3}}, {P::Ended, 3, {}, {}}}},
        {"the overlap of two bars strikes both, and each move in it sounds both again",
         {{P::Began, 23, {2, 3}, {2, 3}},
          {P::Moved, 23, {2, 3}, {3}},
          {P::Moved, 23, {2, 3}, {3}},
          {P::Ended, 23, {}, {}}}},
        {"a slide up the scale and back",
         {{P::Began, 1, {1}, {1}},
          {P::Moved, 2, {2}, {2}},
          {P::Moved, 3, {3}, {3}},
          {P::Moved, 4, {4}, {4}},
          {P::Moved, 3, {3}, {3}},
          {P::Ended, 3, {}, {}}}},
        {"off the row and back onto the same bar is silent; on to the next and back plays both",
         {{P::Began, 2, {2}, {2}},
          {P::Moved, 2, {2}, {2}},
          {P::Moved, 0, {}, {2}},
          {P::Moved, 2, {}, {2}},
          {P::Moved, 3, {3}, {3}},
          {P::Moved, 2, {2}, {2}},
          {P::Ended, 0, {}, {}}}},
        {"a stroke that begins off the row plays and dims nothing",
         {{P::Began, 0, {}, {}}, {P::Moved, 4, {}, {}}, {P::Moved, 5, {}, {}}, {P::Ended, 5, {}, {}}}},
    };
    const auto where = [](int bar) {
        if (bar == 23) return overlapOf(2);
        if (bar == 0) return onBar(4, 0.5f, 1) + Vec2(0, 20);
        return centreOf(bar);
    };
    std::vector<b2Vec2> start;
    for (int bar = 1; bar <= Xylophone::kBarCount; ++bar) start.push_back(xylophone()->getBarBody(bar)->GetPosition());
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(stroke.name);
        for (std::size_t i = 0; i < stroke.steps.size(); ++i) {
            const Step& step = stroke.steps[i];
            SCOPED_TRACE(i);
            audio.clear();
            press(step.phase, where(step.bar));
            EXPECT_EQ(notes(), step.notes);
            EXPECT_EQ(dimmed(), step.dimmed);
            // One marker while a stroke on a bar is held, even where two bars were struck.
            const bool held = step.phase != P::Ended && xylophone()->getStrokeJoint();
            EXPECT_EQ(xylophone()->getWorld()->GetJointCount(), held ? 1 : 0);
        }
        EXPECT_EQ(xylophone()->getStrokeJoint(), nullptr);
    }
    // The world is never stepped: the joints pulled no bar anywhere.
    for (int bar = 1; bar <= Xylophone::kBarCount; ++bar) {
        EXPECT_EQ(xylophone()->getBarBody(bar)->GetPosition().x, start[bar - 1].x);
        EXPECT_EQ(xylophone()->getBarBody(bar)->GetPosition().y, start[bar - 1].y);
    }
}

TEST_F(XylophoneTest, GlideFlagsOutliveTheStroke) {
    // A slide that ends on bar 5 leaves it disarmed: striking it again sounds once, moving on it
    // is silent, and bar 4 still sounds on the way back.
    press(TouchPhase::Began, centreOf(4));
    press(TouchPhase::Moved, centreOf(5));
    press(TouchPhase::Ended, centreOf(5));
    EXPECT_FALSE(xylophone()->isGlideArmed(5));
    EXPECT_TRUE(xylophone()->isGlideArmed(4));
    audio.clear();
    press(TouchPhase::Began, centreOf(5));
    press(TouchPhase::Moved, centreOf(5) + Vec2(0, 10));
    press(TouchPhase::Moved, centreOf(5) - Vec2(0, 10));
    EXPECT_EQ(notes(), std::vector<int>{5});
    press(TouchPhase::Moved, centreOf(4));
    EXPECT_EQ(notes(), (std::vector<int>{5, 4}));
    press(TouchPhase::Ended, centreOf(4));
}

TEST_F(XylophoneTest, ASecondFingerCannotStrikeButItsLiftEndsTheStroke) {
    press(TouchPhase::Began, centreOf(2), 0);
    press(TouchPhase::Began, centreOf(6), 1);
    EXPECT_EQ(notes(), std::vector<int>{2});
    EXPECT_EQ(dimmed(), std::vector<int>{2});
    EXPECT_EQ(xylophone()->getStrokeJoint()->GetBodyB(), xylophone()->getBarBody(2));
    press(TouchPhase::Ended, centreOf(6), 1);
    EXPECT_EQ(xylophone()->getStrokeJoint(), nullptr);
    EXPECT_TRUE(dimmed().empty());
    // The first finger, still down, slides on without a stroke: silence.
    press(TouchPhase::Moved, centreOf(3), 0);
    press(TouchPhase::Ended, centreOf(3), 0);
    EXPECT_EQ(notes(), std::vector<int>{2});
    EXPECT_EQ(xylophone()->getWorld()->GetJointCount(), 0);
}

TEST_F(XylophoneTest, TheLetterIsSpokenAfterHalfASecondAndOnATapOutsideItsGuard) {
    seconds(0.45f);
    EXPECT_EQ(played("letter_x"), 0);
    seconds(0.1f);
    EXPECT_EQ(played("letter_x"), 1);
    const Vec2 letter = xylophone()->getLetterSprite()->getPosition();
    struct Tap {
        float after;  // seconds since the previous tap
        bool fromBar;  // the stroke begins on bar 1 and is lifted on the letter
        int spoken;
    };
    const Tap taps[] = {{1.0f, false, 1}, {1.1f, false, 2}, {1.0f, true, 2}, {1.1f, true, 3}};
    for (const Tap& t : taps) {
        SCOPED_TRACE(::testing::Message() << t.after << (t.fromBar ? " from bar 1" : ""));
        seconds(t.after);
        press(TouchPhase::Began, t.fromBar ? centreOf(1) : letter);
        if (t.fromBar) press(TouchPhase::Moved, letter);
        press(TouchPhase::Ended, letter);
        EXPECT_EQ(played("letter_x"), t.spoken);
        EXPECT_TRUE(dimmed().empty());
    }
    EXPECT_EQ(notes(), (std::vector<int>{1, 1}));
}

TEST_F(XylophoneTest, WithoutItsPicturesTheBarsStillHaveHitAreas) {
    startGameWithoutResources();
    open();
    // All eight bars of no size stand where bar 1 would, each a small box of its own.
    // (The catalogue is missing too, so the notes are silent; the bars' log lines count them.)
    const Vec2 at = xylophone()->getBarSprite(1)->getPosition();
    press(TouchPhase::Began, at);
    EXPECT_EQ(dimmed().size(), 8u);
    press(TouchPhase::Moved, at + Vec2(0.5f, 0));
    EXPECT_EQ(logCount("moved "), 8);  // each one re-arms the others
    press(TouchPhase::Ended, at);
    seconds(1);
    EXPECT_TRUE(dimmed().empty());
    EXPECT_EQ(xylophone()->getWorld()->GetJointCount(), 0);
    for (int bar = 1; bar <= Xylophone::kBarCount; ++bar) EXPECT_FLOAT_EQ(xylophone()->getBarBody(bar)->GetMass(), 1);
}

}  // namespace

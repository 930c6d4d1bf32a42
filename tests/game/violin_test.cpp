// The V scene: its layout on three screen shapes, strokes that begin on the violin, on the bow
// or elsewhere, the piece each stroke draws, the bow following the finger inside the region and
// falling back outside it, the music through a stroke with the settings on and off, the letter's
// guard, leaving in the middle of a stroke, and the scene without any pictures.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AlphabetScenes/Violin.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

// Plays the V scene through simulated touches and checks where its sprites stand, whether a stroke
// is under way and which audio and log calls were recorded. The fixture opens the scene and waits
// out its spoken letter before it empties both records, so a test sees just what its own touches
// cause. Tests that vary the screen, the settings or the timing restart the game first and then
// open the scene again, because what they vary has to be in place by then. The piece is drawn with
// lrand48, so tests that name it seed the generator, work the draw out themselves and seed it
// again before they press.
class ViolinTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 22);
        run(Violin::scene());
        seconds(2.6f);  // past the spoken name and its guard
        audio.clear();
        logLines.clear();
    }
    // Looks the layer up afresh on each call, so the helpers keep working after a test opens the
    // scene again. It relies on the layer being the first child of the running scene and yields
    // null if that child is of another class.
    static Violin* violin() {
        return dynamic_cast<Violin*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    // The frame after the touch lets the scene act on it before the test looks.
    void press(TouchPhase phase, Vec2 at) {
        touch(phase, at);
        frames(1);
    }
    // Leaves the bow at the end point if that lies inside the region, which other tests use to
    // park it away from the violin.
    void stroke(Vec2 from, Vec2 to) {
        press(TouchPhase::Began, from);
        press(TouchPhase::Moved, to);
        press(TouchPhase::Ended, to);
    }
    // The background track's calls since the list was cleared: "play <path>" (looping) or "stop".
    std::vector<std::string> music() const {
        std::vector<std::string> calls;
        for (const AudioEvent& e : audio) {
            // A track that does not loop gets the suffix " once", so an expected plain "play ..."
            // also proves the looping.
            if (e.op == AudioOp::MusicPlay) calls.push_back("play " + e.path + (e.loop ? "" : " once"));
            if (e.op == AudioOp::MusicStop) calls.push_back("stop");
        }
        return calls;
    }
    int spoken() const {
        int n = 0;
        for (const std::string& path : effectsPlayed()) n += path == "sounds/letter_v.ogg";
        return n;
    }
    static Vec2 violinCentre() { return violin()->getViolin()->getPosition(); }
    static Size violinSize() { return violin()->getViolin()->getContentSize(); }
};

// build

struct Screen {
    float width, height;
};

class ViolinLayoutTest : public ViolinTest, public ::testing::WithParamInterface<Screen> {
protected:
    // Calls the base set-up directly and skips ViolinTest's, which would open the scene before the
    // screen has the parameter's shape.
    void SetUp() override {
        GameTest::SetUp();
        startGame(GetParam().width, GetParam().height);
        open();
    }
};

TEST_P(ViolinLayoutTest, TheViolinStartsAtTheCentreLineWithTheBowOnItAndTheLetterLeftOfItAllOnScreen) {
    const Violin* scene = violin();
    const Vec2 c = VisibleRect::center();
    const Rect visible = VisibleRect::getVisibleRect();
    const Rect violinBox = scene->getViolin()->getBoundingBox();
    EXPECT_NEAR(violinBox.getMinX(), c.x, 0.01f);
    EXPECT_NEAR(violinBox.getMidY(), c.y, 0.01f);
    EXPECT_EQ(scene->getRestPosition(), scene->getViolin()->getPosition());
    EXPECT_EQ(scene->getBow()->getPosition(), scene->getRestPosition());
    EXPECT_EQ(scene->getBackground()->getPosition(), c);
    EXPECT_EQ(scene->getLetter()->getPosition(), Vec2(c.x - scene->getLetter()->getContentSize().width, c.y));
    EXPECT_LE(scene->getLetter()->getBoundingBox().getMaxX(), violinBox.getMinX());
    for (const Sprite* sprite : {scene->getLetter(), scene->getViolin(), scene->getBow()}) {
        const Rect box = sprite->getBoundingBox();
        // Two opposite corners inside the visible rectangle put the whole box inside it.
        EXPECT_TRUE(visible.containsPoint({box.getMinX(), box.getMinY()}) &&
                    visible.containsPoint({box.getMaxX(), box.getMaxY()}))
            << sprite->getContentSize().width << " x " << sprite->getContentSize().height;
    }
    // Drawn in the order added, all at one z, the bow over the violin.
    std::vector<const Node*> art;
    for (const Node* child : scene->getChildren())
        if (child->getLocalZOrder() == 0) art.push_back(child);
    // Comparing whole lists checks the order and also that no fifth child sits at z 0.
    EXPECT_EQ(art, (std::vector<const Node*>{scene->getBackground(), scene->getLetter(), scene->getViolin(),
                                             scene->getBow()}));
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ViolinLayoutTest,
                         ::testing::Values(Screen{960, 640}, Screen{1136, 640}, Screen{1024, 768}));

// touches

TEST_F(ViolinTest, EachStrokeDrawsItsPieceAndLoopsItInPlaceOfTheTune) {
    // The same seed gives the same sequence, so the draws listed here match the scene's as long as
    // each stroke takes exactly one number and nothing else draws in between. A raw value of 12
    // gives 12 % 5 + 1 = 3, and so sounds/v_violin_3.ogg.
    srand48(2718);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(static_cast<int>(lrand48() % 5) + 1);
    srand48(2718);
    for (const int k : draws) {
        audio.clear();
        logLines.clear();
        press(TouchPhase::Began, violinCentre());
        EXPECT_TRUE(violin()->isBowing());
        EXPECT_EQ(violin()->getCurrentPiece(), "violin" + std::to_string(k));
        EXPECT_EQ(music(), (std::vector<std::string>{"play sounds/v_violin_" + std::to_string(k) + ".ogg"}));
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), std::to_string(k)), 1);
        // Without the release the next press would not be the start of a new stroke.
        press(TouchPhase::Ended, violinCentre());
    }
}

struct StrokeStart {
    const char* where;
    // When bowLeftAway is set, the test reads these two as points from the bow instead.
    float across, up;  // in violin sizes from its centre
    bool bowLeftAway;   // an earlier stroke left the bow at the top left of the region
    bool starts;
};

class ViolinStrokeStartTest : public ViolinTest, public ::testing::WithParamInterface<StrokeStart> {};

TEST_P(ViolinStrokeStartTest, AStrokeStartsOnlyOnTheViolinsOrTheBowsBox) {
    const StrokeStart& s = GetParam();
    // Inside the region, which reaches 1.5 widths and half a height from the centre, so the bow
    // follows here. It is also beyond the violin's own half width, so a stroke that starts here
    // can owe it to the bow alone.
    const Vec2 away = violinCentre() + Vec2(-1.3f * violinSize().width, 0.4f * violinSize().height);
    if (s.bowLeftAway) {
        stroke(violinCentre(), away);
        ASSERT_EQ(violin()->getBow()->getPosition(), away);
        audio.clear();
    }
    // The violin's box ends at 0.5 of its size on every side: with a width of 200, across 0.5 is
    // 100 points out, on the edge, and 0.51 is 102, just off it.
    const Vec2 at = s.bowLeftAway ? away + Vec2(s.across, s.up)
                                  : violinCentre() + Vec2(s.across * violinSize().width, s.up * violinSize().height);
    const Vec2 bowBefore = violin()->getBow()->getPosition();
    press(TouchPhase::Began, at);
    EXPECT_EQ(violin()->isBowing(), s.starts);
    // The press itself already brings the bow to the finger; a press that misses leaves it where
    // it was.
    EXPECT_EQ(violin()->getBow()->getPosition(), s.starts ? at : bowBefore);
    EXPECT_EQ(music().size(), s.starts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Places, ViolinStrokeStartTest,
                         ::testing::Values(StrokeStart{"centre", 0, 0, false, true},
                                           StrokeStart{"bottomLeftCorner", -0.5f, -0.5f, false, true},
                                           StrokeStart{"topRightCorner", 0.5f, 0.5f, false, true},
                                           StrokeStart{"justRightOfTheViolin", 0.51f, 0.3f, false, false},
                                           StrokeStart{"justAboveTheViolin", 0, 0.51f, false, false},
                                           StrokeStart{"theBowLeftAway", 0, 0, true, true},
                                           StrokeStart{"besideTheBowLeftAway", 0, 30, true, false}),
                         [](const auto& info) { return std::string(info.param.where); });

TEST_F(ViolinTest, TheBowFollowsInsideTheRegionEdgesIncludedAndFallsBackToTheViolinOutsideWhileThePieceGoesOn) {
    const Vec2 v = violinCentre();
    const float w = violinSize().width, h = violinSize().height;
    const Vec2 rest = violin()->getRestPosition();
    press(TouchPhase::Began, v);
    audio.clear();
    struct Move {
        Vec2 to;
        bool follows;
    };
    // The region is centred on the violin, three violins wide and one high. For a violin 200 by
    // 300 it reaches 300 points to either side and 150 up and down, so a move 301 to the right
    // sends the bow back to rest.
    const Move moves[] = {
        {v + Vec2(w, 0), true},
        {v + Vec2(1.5f * w, 0), true},           // the right edge
        {v + Vec2(1.5f * w + 1, 0), false},      // past it
        {v + Vec2(200 * w, 0), false},
        {v + Vec2(-1.5f * w, -0.5f * h), true},  // the bottom left corner
        {v + Vec2(0, 0.5f * h + 1), false},      // above the region
        {v + Vec2(-w, 0.25f * h), true},         // back inside: still bowing, it follows again
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(::testing::Message() << m.to.x << ", " << m.to.y);
        press(TouchPhase::Moved, m.to);
        EXPECT_EQ(violin()->getBow()->getPosition(), m.follows ? m.to : rest);
        EXPECT_TRUE(violin()->isBowing());
    }
    // The list was emptied after the press, so this shows that neither leaving the region nor
    // coming back stops or restarts the piece.
    EXPECT_TRUE(music().empty());
    press(TouchPhase::Ended, v + Vec2(-w, 0.25f * h));
    EXPECT_EQ(violin()->getBow()->getPosition(), v + Vec2(-w, 0.25f * h));  // it stays where it was left
}

TEST_F(ViolinTest, ADragThatBeganElsewhereLeavesTheBowButLeavingTheRegionPutsItBack) {
    const Vec2 v = violinCentre();
    const float w = violinSize().width, h = violinSize().height;
    const Vec2 left = v + Vec2(-w, 0.3f * h);
    stroke(v, left);
    audio.clear();
    // 1.4 widths and 0.45 heights are within the region's 1.5 and 0.5, but outside the violin's
    // box and well below the bow, so no stroke begins.
    press(TouchPhase::Began, v + Vec2(-1.4f * w, -0.45f * h));  // in the region, on neither
    press(TouchPhase::Moved, v + Vec2(w, -0.2f * h));
    EXPECT_EQ(violin()->getBow()->getPosition(), left);
    // A full height up is past the region's top at half a height. The fall back to rest does not
    // depend on a stroke being under way.
    press(TouchPhase::Moved, v + Vec2(w, h));
    EXPECT_EQ(violin()->getBow()->getPosition(), violin()->getRestPosition());
    press(TouchPhase::Ended, v + Vec2(w, h));
    EXPECT_FALSE(violin()->isBowing());
    EXPECT_TRUE(music().empty());
}

struct SoundCase {
    const char* name;
    bool music, effects;
    // The entry "play piece" is a placeholder that the test replaces with the drawn file, as the
    // number is known only at run time.
    std::vector<std::string> atOpen, atBegin, atEnd;
};

class ViolinSoundTest : public ViolinTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ViolinSoundTest, ThePieceReplacesTheTuneWhileBowingAndTheLiftBringsTheTuneBackByItsFile) {
    const SoundCase& c = GetParam();
    startGame(960, 640);
    // Both settings go in before the scene runs, because opening it is what starts the tune.
    GameManager::sharedGameManager()->setBackgroundMusic(c.music);
    GameManager::sharedGameManager()->setSoundEffect(c.effects);
    KeyValueStore::getInstance().setInt("currentAlphabet", 22);
    run(Violin::scene());
    EXPECT_EQ(music(), c.atOpen);
    audio.clear();
    srand48(5);
    const int k = static_cast<int>(lrand48() % 5) + 1;
    srand48(5);
    press(TouchPhase::Began, violinCentre());
    std::vector<std::string> begin = c.atBegin;
    for (std::string& call : begin)
        if (call == "play piece") call = "play sounds/v_violin_" + std::to_string(k) + ".ogg";
    EXPECT_EQ(music(), begin);
    audio.clear();
    press(TouchPhase::Ended, violinCentre());
    // With music off the piece still plays and is stopped, but no tune follows. With effects off
    // no piece ever started, so there is no stop, yet the tune is started again.
    EXPECT_EQ(music(), c.atEnd);
    audio.clear();
    tap(violinCentre() + Vec2(0, 100));  // a tap away from the violin touches no music
    EXPECT_TRUE(music().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ViolinSoundTest,
    ::testing::Values(
        SoundCase{"musicOn", true, true, {"play sounds/v_bg.mp3"}, {"play piece"}, {"stop", "play sounds/v_bg.mp3"}},
        SoundCase{"musicOff", false, true, {}, {"play piece"}, {"stop"}},
        // Effects off silence everything played through the catalogue; the tune's own file is not.
        SoundCase{"effectsOff", true, false, {}, {}, {"play sounds/v_bg.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// timers

TEST_F(ViolinTest, TheLetterIsSpokenHalfASecondInAndOnATapOutsideItsGuardAlsoWhenTheTapEndsAStroke) {
    // Starts over without open(), whose long wait would run past the first spoken letter.
    startGame(960, 640);
    KeyValueStore::getInstance().setInt("currentAlphabet", 22);
    run(Violin::scene());
    seconds(0.45f);
    EXPECT_EQ(spoken(), 0);
    seconds(0.1f);
    EXPECT_EQ(spoken(), 1);
    const Vec2 letter = violin()->getLetter()->getPosition();
    struct Tap {
        float after;
        bool fromViolin;
        int spoken;
    };
    // The waits add up. Counting the frames of each tap, the releases come about 1.1 and 2.2
    // seconds after the letter was last spoken: the first falls within the guard and is silent,
    // the second speaks. The last two repeat this with strokes from the violin.
    const Tap taps[] = {{1.0f, false, 1}, {1.1f, false, 2}, {1.0f, true, 2}, {1.1f, true, 3}};
    for (const Tap& t : taps) {
        SCOPED_TRACE(::testing::Message() << t.after << (t.fromViolin ? " from the violin" : ""));
        seconds(t.after);
        // The list is not emptied inside the loop, so each tap's calls are counted as a
        // difference.
        const std::size_t before = music().size();
        press(TouchPhase::Began, t.fromViolin ? violinCentre() : letter);
        press(TouchPhase::Moved, letter);
        press(TouchPhase::Ended, letter);
        EXPECT_FALSE(violin()->isBowing());
        EXPECT_EQ(music().size() - before, t.fromViolin ? 3u : 0u);  // the piece, its stop, the tune
        if (t.fromViolin) {
            EXPECT_EQ(violin()->getBow()->getPosition(), letter);  // the letter lies in the region
        }
    }
    EXPECT_EQ(spoken(), 3);
}

// teardown

TEST_F(ViolinTest, LeavingInTheMiddleOfAStrokeStopsThePieceSoItCannotFollowIntoTheNextScreens) {
    // With music on, the new scene would start its tune and the last call would no longer be the
    // stop.
    GameManager::sharedGameManager()->setBackgroundMusic(false);
    press(TouchPhase::Began, violinCentre());
    ASSERT_EQ(music().size(), 1u);
    Director::getInstance().replaceScene(Violin::scene());
    frames(2);
    EXPECT_EQ(runningLayerClass(), "Violin");
    EXPECT_EQ(music().back(), "stop");
    // The new scene is of the same class, so the class name alone could not show that the old one
    // left.
    EXPECT_EQ(logCount("V onExit"), 1);
}

TEST_F(ViolinTest, WithoutAnyOfItsPicturesTheSceneOpensBowsAndLeaves) {
    startGameWithoutResources();
    open();
    // Every picture has no size: the violin shrinks to the centre, where the bow rests too.
    const Vec2 c = VisibleRect::center();
    EXPECT_EQ(violin()->getRestPosition(), c);
    // A box without size still contains its own corner point, so a press exactly there starts a
    // stroke.
    press(TouchPhase::Began, c);
    EXPECT_TRUE(violin()->isBowing());
    press(TouchPhase::Moved, c + Vec2(5, 5));
    // The region is built from the violin's size and shrinks to that same point, so a move of 5
    // points is already outside and the bow stays at rest.
    EXPECT_EQ(violin()->getBow()->getPosition(), c);
    press(TouchPhase::Ended, c + Vec2(5, 5));
    EXPECT_FALSE(violin()->isBowing());
    Director::getInstance().replaceScene(Violin::scene());
    frames(2);
    EXPECT_EQ(runningLayerClass(), "Violin");
}

}  // namespace

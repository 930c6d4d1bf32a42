// The E scene: the sneeze, the ear flap and the tail wag, each refusing a second start while it
// runs and what each puts back at its end; the ear and the sneeze block each other, the tail is
// free of both; the sneeze's sound, the tune by the music setting and the letter's guard.
#include <algorithm>
#include <string>

#include "AlphabetScenes/Elephant.h"
#include "GameTest.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

// Matches the end of the image's path, with the slash in front so that only a whole file name
// counts: "t1.png" fits ".../t1.png" but not ".../part1.png". The size is compared first because a
// path shorter than the tail would make the unsigned subtraction wrap round, and compare() throws
// on a start beyond the string.
bool shows(const Sprite* sprite, const std::string& file) {
    const std::string image = sprite->describeImage();
    const std::string tail = "/" + file;
    return image.size() >= tail.size() && image.compare(image.size() - tail.size(), tail.size(), tail) == 0;
}

class ElephantTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    // The sounds and log lines are cleared last, once the opening has gone by, so the tests can
    // expect exact counts from zero.
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 5);
        run(Elephant::scene());
        seconds(2.5f);  // past the spoken name and its guard
        audio.clear();
        logLines.clear();
    }
    static Elephant* elephant() {
        return dynamic_cast<Elephant*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static Vec2 middle(const Rect& box) { return {box.getMidX(), box.getMidY()}; }

    // Where a finger starts each reaction: the face, an ear where it stands clear of the face's
    // and body's boxes (above the head), the tail where it stands clear of the body.
    static Vec2 face() { return middle(elephant()->getFace()->getBoundingBox()); }
    // Four points below the top edge of the ear's box, on its middle line. The point follows the
    // box of the picture shown now, so it is worked out anew at each call.
    static Vec2 ear() {
        const Rect box = elephant()->getEar()->getBoundingBox();
        return {box.getMidX(), box.getMaxY() - 4};
    }
    // Measured on the overlay's box and not the resting tail's, four points in from its right
    // edge. The overlay keeps its box while its opacity is 0.
    static Vec2 tail() {
        const Rect box = elephant()->getTailOverlay()->getBoundingBox();
        return {box.getMaxX() - 4, box.getMidY()};
    }
    static Vec2 letter() { return elephant()->getLetter()->getPosition(); }

    void press(Vec2 at) {
        touch(TouchPhase::Began, at);
        frames(2);  // the touch, then the reaction's next-frame start
    }
    void release(Vec2 at) {
        touch(TouchPhase::Ended, at);
        frames(2);
    }
    // Four frames in all, about 0.07 s, which the waits after it in the timed tests come on top
    // of.
    void tapAndSettle(Vec2 at) {
        press(at);
        release(at);
    }
};

// The other tests rest on this: a touch inside the face's or the body's box starts a sneeze, so an
// ear or tail point lying there would test the wrong reaction.
TEST_F(ElephantTest, TheTapAreasOfTheEarAndTheTailStandClearOfTheSneeze) {
    const Elephant* e = elephant();
    for (Vec2 clear : {ear(), tail()}) {
        EXPECT_FALSE(e->getFace()->getBoundingBox().containsPoint(clear));
        EXPECT_FALSE(e->getBody()->getBoundingBox().containsPoint(clear));
    }
    EXPECT_TRUE(e->getEar()->getBoundingBox().containsPoint(ear()));
}

enum class Part { Face, Ear, Tail };

struct BusyCase {
    Part running;    // started first, 0.3 s before the second tap
    Part tapped;
    bool reacts;     // whether the second tap starts its own reaction
};

const char* nameOf(Part part) {
    switch (part) {
        case Part::Face: return "Face";
        case Part::Ear: return "Ear";
        case Part::Tail: return "Tail";
    }
    return "";
}

// The line that the scene logs when the part's reaction starts. Counting these lines tells a
// refused tap from an accepted one even when both leave the same flags set.
const char* startLine(Part part) {
    switch (part) {
        case Part::Face: return "sneeze";
        case Part::Ear: return "ear moving";
        case Part::Tail: return "tail moving";
    }
    return "";
}

class ElephantBusyTest : public ElephantTest, public ::testing::WithParamInterface<BusyCase> {
protected:
    Vec2 where(Part part) { return part == Part::Face ? face() : part == Part::Ear ? ear() : tail(); }
};

// The first tap adds a line to the count only when both taps are on the same part, the second only
// when it is accepted. Ear then Ear gives 1 + 0, Tail then Face 0 + 1, Face then Ear 0 + 0. The
// 0.3 s gap is well inside the shortest reaction, the 1.6 s wag, so the first one is still running
// at the second tap.
TEST_P(ElephantBusyTest, ASecondTapWhileAReactionRunsStartsOnlyWhatItsFlagsAllow) {
    const BusyCase c = GetParam();
    tapAndSettle(where(c.running));
    seconds(0.3f);
    tapAndSettle(where(c.tapped));
    EXPECT_EQ(logCount(startLine(c.tapped)), (c.running == c.tapped ? 1 : 0) + (c.reacts ? 1 : 0));
    if (c.tapped == Part::Face) {
        EXPECT_EQ(played("e_elephant_sound"), (c.running == Part::Face ? 1 : 0) + (c.reacts ? 1 : 0));
    }
}

// All nine ordered pairs. The four that react are those with the tail on exactly one side.
INSTANTIATE_TEST_SUITE_P(EveryPair, ElephantBusyTest,
                         ::testing::Values(BusyCase{Part::Face, Part::Face, false}, BusyCase{Part::Face, Part::Ear, false},
                                           BusyCase{Part::Face, Part::Tail, true}, BusyCase{Part::Ear, Part::Ear, false},
                                           BusyCase{Part::Ear, Part::Face, false}, BusyCase{Part::Ear, Part::Tail, true},
                                           BusyCase{Part::Tail, Part::Tail, false}, BusyCase{Part::Tail, Part::Face, true},
                                           BusyCase{Part::Tail, Part::Ear, true}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) {
                             // Gives names such as FaceThenTail. GoogleTest needs them unique and
                             // made of letters, digits and underscores, so the order of the pair
                             // has to be in the name.
                             return std::string(nameOf(info.param.running)) + "Then" + nameOf(info.param.tapped);
                         });

TEST_F(ElephantTest, ASneezeSwapsTheHeadForOneAndPutsTheRestingElephantBack) {
    press(face());
    Elephant* e = elephant();
    EXPECT_TRUE(e->isSneezing());
    EXPECT_EQ(played("e_elephant_sound"), 1);
    // The four resting parts go unseen together while the two overlays stand in for them, so a
    // part left visible would be drawn twice.
    for (const Sprite* hidden : {e->getFace(), e->getEar(), e->getEyes(), e->getTail()})
        EXPECT_EQ(hidden->getOpacity(), 0);
    EXPECT_EQ(e->getFaceOverlay()->getOpacity(), 255);
    EXPECT_EQ(e->getTailOverlay()->getOpacity(), 255);

    release(face());
    seconds(1.8f);
    EXPECT_FALSE(e->isSneezing());
    for (const Sprite* shown : {e->getFace(), e->getEar(), e->getEyes(), e->getTail()}) EXPECT_EQ(shown->getOpacity(), 255);
    EXPECT_EQ(e->getFaceOverlay()->getOpacity(), 0);
    EXPECT_EQ(e->getTailOverlay()->getOpacity(), 0);
    EXPECT_TRUE(shows(e->getFaceOverlay(), "ontapface14.png"));  // kept, unseen

    press(face());
    frames(1);
    EXPECT_EQ(played("e_elephant_sound"), 2);
    EXPECT_TRUE(shows(e->getFaceOverlay(), "ontapface1.png"));  // a new sneeze starts from the top
}

// One point inside the corner is enough, because the touch is tested against the bounding box and
// not against the picture's opaque pixels.
TEST_F(ElephantTest, TheBoxesCountTheirTransparentCorners) {
    const Rect body = elephant()->getBody()->getBoundingBox();
    press({body.getMaxX() - 1, body.getMinY() + 1});  // bare grass beside the back foot
    EXPECT_TRUE(elephant()->isSneezing());
}

// With the tap's four frames the looks come about 1.17, 2.17 and 2.37 s after the touch, the last
// two on either side of the end at 2.2 s.
TEST_F(ElephantTest, AnEarFlapGoesOutHoldsAndFoldsBackToTheRestingEarIn2Point2Seconds) {
    Elephant* e = elephant();
    tapAndSettle(ear());
    EXPECT_TRUE(e->isEarBusy());
    seconds(1.1f);
    EXPECT_TRUE(shows(e->getEar(), "er6.png"));  // held wide
    seconds(1.0f);
    EXPECT_TRUE(e->isEarBusy());
    EXPECT_TRUE(shows(e->getEar(), "er2.png"));
    seconds(0.2f);
    EXPECT_FALSE(e->isEarBusy());
    EXPECT_EQ(e->getEyes()->getOpacity(), 255);
    tapAndSettle(ear());
    EXPECT_EQ(logCount("ear moving"), 2);
}

TEST_F(ElephantTest, ATailWagEndsOnItsFirstFrameAndTheNextOneStartsAgain) {
    Elephant* e = elephant();
    tapAndSettle(tail());
    EXPECT_TRUE(e->isTailBusy());
    seconds(0.75f);
    EXPECT_TRUE(shows(e->getTail(), "t8.png"));
    seconds(0.85f);  // the wag's 1.6 s are over
    EXPECT_FALSE(e->isTailBusy());
    EXPECT_TRUE(shows(e->getTail(), "t1.png"));
    tapAndSettle(tail());
    EXPECT_EQ(logCount("tail moving"), 2);
}

// A single touch serves both reactions: its press on the face starts the sneeze and its release
// over the tail starts the wag.
TEST_F(ElephantTest, ATailTapDuringASneezeWagsAndTheTailShowsAgainAtTheWagsEnd) {
    Elephant* e = elephant();
    press(face());
    release(tail());  // the wag starts 1/30 s into the sneeze, so it ends first
    EXPECT_TRUE(e->isSneezing());
    EXPECT_TRUE(e->isTailBusy());
    EXPECT_EQ(e->getTail()->getOpacity(), 0);

    // About 1.72 s after the press the wag's 1.6 s are over but the sneeze still runs, so the
    // wag's end alone has brought the tail back, while the face stays hidden.
    seconds(1.65f);
    EXPECT_TRUE(e->isSneezing());
    EXPECT_FALSE(e->isTailBusy());
    EXPECT_EQ(e->getTail()->getOpacity(), 255);
    EXPECT_EQ(e->getTailOverlay()->getOpacity(), 0);
    EXPECT_EQ(e->getFace()->getOpacity(), 0);
}

// Built on GameTest and not on ElephantTest, whose SetUp would open the scene before the test
// could change the music setting.
class ElephantMusicTest : public GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ElephantMusicTest, TheSneezeIsHeardWithMusicOnOrOff) {
    GameManager::sharedGameManager()->setBackgroundMusic(GetParam());
    run(Elephant::scene());
    auto* e = dynamic_cast<Elephant*>(Director::getInstance().getRunningScene()->getChildren().front());
    touch(TouchPhase::Began, e->getFace()->getPosition());
    frames(2);
    const std::vector<std::string> effects = effectsPlayed();
    // Counts only the sneeze among the effects, so other sounds in the list do not matter.
    EXPECT_EQ(std::count_if(effects.begin(), effects.end(),
                            [](const std::string& p) { return p.find("e_elephant_sound") != std::string::npos; }),
              1);
}

INSTANTIATE_TEST_SUITE_P(MusicOnAndOff, ElephantMusicTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MusicOn" : "MusicOff");
                         });

}  // namespace

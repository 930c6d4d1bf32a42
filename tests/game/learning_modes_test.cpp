// What the grown-ups' learning modes change: how the letter scenes speak and show their letter,
// how the picker shows its letters, and that with nothing chosen the game does exactly what it
// did before the modes existed.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AlphabetScenes/LetterTable.h"
#include "GameTest.h"
#include "LearningModes.h"
#include "letterScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using game_testing::GameTest;
using game_testing::kFrame;

namespace {

// The scene's big letter, whichever case it is drawn in.
const Sprite* findLetter(const Node& node) {
    if (node.describeImage().find("letters/alphabets/") == 0) return dynamic_cast<const Sprite*>(&node);
    for (const Node* child : node.getChildren())
        if (const Sprite* found = findLetter(*child)) return found;
    return nullptr;
}

void collectLabels(const Node& node, std::vector<std::string>& out) {
    if (const auto* item = dynamic_cast<const MenuItemLabel*>(&node)) out.push_back(item->getLabel()->getString());
    for (const Node* child : node.getChildren()) collectLabels(*child, out);
}

struct Spoken {
    std::string path;
    float at;  // s after the scene was run
};

class LearningModesTest : public GameTest {
protected:
    void choose(LetterVoice voice, LetterCase shown, bool sayWord) {
        GameManager& settings = *GameManager::sharedGameManager();
        settings.setLetterVoice(voice);
        settings.setLetterCase(shown);
        settings.setSayWord(sayWord);
    }

    void open(int letter) {
        run(letterEntry(letter)->makeScene());
        elapsed_ = 0;
        seen_ = audio.size();
    }
    void wait(float s) {
        const int n = static_cast<int>(std::lround(s / kFrame));
        for (int i = 0; i < n; ++i) {
            frames(1);
            elapsed_ += kFrame;
            noteSpeech();
        }
    }
    void tapLetter() {
        const Rect box = findLetter(*Director::getInstance().getRunningScene())->getBoundingBoxInWorld();
        touch(TouchPhase::Began, {box.getMidX(), box.getMidY()});
        wait(kFrame);
        touch(TouchPhase::Ended, {box.getMidX(), box.getMidY()});
        wait(kFrame);
    }
    std::string letterImage() const {
        const Sprite* letter = findLetter(*Director::getInstance().getRunningScene());
        return letter ? letter->describeImage() : std::string();
    }

    std::vector<Spoken> spoken;
    float elapsed_ = 0;

private:
    void noteSpeech() {
        for (; seen_ < audio.size(); ++seen_) {
            const AudioEvent& e = audio[seen_];
            const std::string& p = e.path;
            if (e.op == AudioOp::EffectPlay && (p.find("/letter_") != std::string::npos ||
                                                p.find("/phonics_") != std::string::npos ||
                                                p.find("/word_") != std::string::npos))
                spoken.push_back({p, elapsed_});
        }
    }
    std::size_t seen_ = 0;
};

struct ModeCase {
    const char* name;
    LetterVoice voice;
    LetterCase shown;
    bool sayWord;
    std::vector<std::string> parts;  // the sounds' names before "_b", "_y", ...
    const char* picture;             // its name before "B.png", "b.png", ...
};

const ModeCase kModes[] = {
    {"defaults", LetterVoice::Name, LetterCase::Upper, false, {"letter"}, "character_"},
    {"sound, small", LetterVoice::Sound, LetterCase::Lower, false, {"phonics"}, "lower_"},
    {"both, pair", LetterVoice::Both, LetterCase::Both, false, {"letter", "phonics"}, "pair_"},
    {"name and word", LetterVoice::Name, LetterCase::Upper, true, {"letter", "word"}, "character_"},
    {"everything", LetterVoice::Both, LetterCase::Lower, true, {"letter", "phonics", "word"}, "lower_"},
};

// B draws its letter at the start, Y keeps it clear of the buttons, X has a square one, E and Z
// make theirs without the scenes' shared constants.
const int kScenes[] = {2, 25, 24, 5, 26};

TEST_F(LearningModesTest, EachModeSpeaksItsPartsInTurnShowsItsCaseAndTheGuardWaitsForThemAll) {
    for (const ModeCase& mode : kModes) {
        for (const int index : kScenes) {
            const char letter = letterEntry(index)->letter;
            const std::string small(1, static_cast<char>(letter - 'A' + 'a'));
            SCOPED_TRACE(std::string(mode.name) + " in " + letterEntry(index)->className);
            startGame(960, 640);
            choose(mode.voice, mode.shown, mode.sayWord);
            spoken.clear();
            open(index);

            const std::string named = mode.shown == LetterCase::Upper ? std::string(1, letter) : small;
            EXPECT_EQ(letterImage(), std::string("letters/alphabets/") + mode.picture + named + ".png");

            std::vector<std::string> expected;
            for (const std::string& part : mode.parts) expected.push_back("sounds/" + part + "_" + small + ".ogg");
            wait(0.55f);  // every scene speaks within 0.5 s
            wait(1.2f * static_cast<float>(expected.size() - 1));
            ASSERT_EQ(spoken.size(), expected.size());
            for (std::size_t n = 0; n < expected.size(); ++n) {
                EXPECT_EQ(spoken[n].path, expected[n]);
                if (n > 0) EXPECT_NEAR(spoken[n].at - spoken[n - 1].at, 1.2f, 2 * kFrame);
            }

            // The guard holds for 2 s after the last part begins, then the letter speaks again.
            const float guardEnds = spoken.back().at + 2.0f;
            wait(guardEnds - 0.2f - elapsed_);
            tapLetter();
            EXPECT_EQ(spoken.size(), expected.size()) << "a tap inside the guard spoke";
            wait(0.3f);
            tapLetter();
            ASSERT_EQ(spoken.size(), expected.size() + 1) << "a tap after the guard spoke nothing";
            EXPECT_EQ(spoken[expected.size()].path, expected.front());
        }
    }
}

TEST_F(LearningModesTest, ThePickerShowsItsLettersInTheChosenCase) {
    const struct {
        LetterCase shown;
        const char* first;
        const char* last;
    } cases[] = {{LetterCase::Upper, "A", "Z"}, {LetterCase::Lower, "a", "z"}, {LetterCase::Both, "Aa", "Zz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(storedText(c.shown));
        startGame(960, 640);
        GameManager::sharedGameManager()->setLetterCase(c.shown);
        run(letterScene::scene());
        std::vector<std::string> labels;
        collectLabels(*Director::getInstance().getRunningScene(), labels);
        ASSERT_EQ(labels.size(), 26u);
        EXPECT_EQ(labels.front(), c.first);
        EXPECT_EQ(labels.back(), c.last);
    }
}

// The same game, its grown-ups changing their minds: the capital seen before does not come back
// from the picture cache.
TEST_F(LearningModesTest, AChangedCaseShowsAtTheNextVisitOfTheSameScene) {
    open(2);
    EXPECT_EQ(letterImage(), "letters/alphabets/character_B.png");
    for (const auto& [shown, picture] : {std::pair{LetterCase::Lower, "lower_b"}, std::pair{LetterCase::Both, "pair_b"},
                                         std::pair{LetterCase::Upper, "character_B"}}) {
        GameManager::sharedGameManager()->setLetterCase(shown);
        Director::getInstance().replaceScene(letterEntry(2)->makeScene());
        wait(0.1f);
        EXPECT_EQ(letterImage(), std::string("letters/alphabets/") + picture + ".png");
        const Sprite* letter = findLetter(*Director::getInstance().getRunningScene());
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getTexture()->getPath(), FileUtils::getInstance().fullPathForFilename(letterImage()));
    }
}

// A value no build wrote (a damaged or hand-edited file) reads as the default and says so.
TEST_F(LearningModesTest, AnUnknownStoredValueFallsBackToTheDefaultWithALogLine) {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setString("letter_case", "sideways");
    store.setInt("letter_voice", 7);
    store.setString("say_word", "perhaps");
    open(2);
    wait(1);
    EXPECT_EQ(letterImage(), "letters/alphabets/character_B.png");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken.front().path, "sounds/letter_b.ogg");
    EXPECT_EQ(logCount("letter_case \"sideways\" is not a letter case"), 1);
    EXPECT_EQ(logCount("letter_voice \"7\" is not a letter voice"), 1);
}

// Nothing chosen and the defaults chosen give the same play, event for event, in every scene:
// the modes add nothing to a game whose grown-ups never opened them.
TEST_F(LearningModesTest, TheDefaultsChosenPlayExactlyAsNothingChosen) {
    const auto play = [this](bool chooseDefaults) {
        std::vector<std::string> trace;
        for (int index = kFirstLetter; index <= kLetterCount; ++index) {
            startGame(960, 640);
            GameManager::sharedGameManager();  // its start-up lines are not the scene's
            if (chooseDefaults) choose(LetterVoice::Name, LetterCase::Upper, false);
            logLines.clear();
            open(index);
            trace.push_back(letterImage());
            for (const Vec2& at : {Vec2{240, 160}, Vec2{120, 200}, Vec2{360, 120}}) {
                touch(TouchPhase::Began, at);
                wait(0.3f);
                touch(TouchPhase::Ended, at);
                wait(1.2f);
            }
            tapLetter();
            wait(2.5f);
            tapLetter();
            wait(1);
            for (const AudioEvent& e : audio) trace.push_back(std::string(e.opName()) + " " + e.path);
            for (const std::string& line : logLines) trace.push_back(line);
        }
        return trace;
    };
    const std::vector<std::string> untouched = play(false);
    EXPECT_EQ(play(true), untouched);
    // And nothing chosen is the capital and its name alone.
    EXPECT_EQ(std::count(untouched.begin(), untouched.end(), "letters/alphabets/character_Q.png"), 1);
    EXPECT_EQ(std::count_if(untouched.begin(), untouched.end(),
                            [](const std::string& t) {
                                return t.find("phonics_") != std::string::npos || t.find("word_") != std::string::npos;
                            }),
              0);
}

}  // namespace

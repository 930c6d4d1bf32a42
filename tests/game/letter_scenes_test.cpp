// What every letter scene does alike, one row per letter: it speaks its letter once on arrival at
// its own delay, a tap on the letter speaks it again only outside the two-second guard (a refused
// tap does not lengthen it, a tap beside the letter does nothing), the letter tap starts none of
// the scene's own reactions, and the scene's tune follows the music setting while the letter is
// spoken either way.
#include <string>
#include <vector>

#include "AlphabetScenes/LetterTable.h"
#include "GameTest.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

struct LetterRow {
    int index;
    float firstSpeech;                // seconds after the scene opens
    std::vector<std::string> quiet;   // the scene's own effects, which a letter tap must not start
};

const LetterRow kRows[] = {
    {1, 0.25f, {"a_airplane_ontap"}},
    {2, 0.5f, {}},
    {3, 0.25f, {"c_car_horn"}},
    {4, 0.25f, {"d_duck_ontap"}},
    {5, 0.5f, {"e_elephant_sound"}},
    {6, 0.5f, {"f_flower_face", "f_flower_leaf"}},
    {7, 0.5f, {"g_goat_bleating3", "g_goat_chewing"}},
    {8, 0.25f, {"h_hen_egg", "h_hen_ontap2"}},
    {9, 0.25f, {"i_icecream_ontap"}},
    {10, 0.25f, {"j_jellyfish_ontap"}},
    {11, 0.5f, {}},
    {12, 0.5f, {"l_lion_roar", "l_lion_tail"}},
    {13, 0.5f, {"m_monkey_face1", "m_monkey_face2"}},
    {14, 0.5f, {}},
    {15, 0.5f, {"o_owl_face", "o_owl_tree"}},
    {16, 0.25f, {"p_parrot_ontap2"}},
    {17, 0.25f, {"q_queen_crown", "q_queen_crown2"}},
    {18, 0.25f, {"r_rocket_ontap"}},
    {19, 0.5f, {"s_spider_touch"}},
    {20, 0.25f, {"t_truck_ontap"}},
    {21, 0.5f, {"u_umbrella_eyewink", "u_umbrella_touch"}},
    {22, 0.5f, {}},
    {23, 0.25f, {"w_whale_ontap", "w_wyd_splash"}},
    {24, 0.5f, {}},
    {25, 0.25f, {"y_yatch_ontap"}},
    {26, 0.5f, {"z_zebra_touch"}},
};

std::string rowName(const ::testing::TestParamInfo<LetterRow>& info) {
    return letterEntry(info.param.index)->className;
}

// The letter's own sprite: the one drawn from its alphabet picture.
const Sprite* findLetter(const Node* node, const std::string& picture) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(node))
        if (sprite->getTexture() && sprite->getTexture()->getPath().find(picture) != std::string::npos) return sprite;
    for (const Node* child : node->getChildren())
        if (const Sprite* found = findLetter(child, picture)) return found;
    return nullptr;
}

class LetterSceneTest : public GameTest, public ::testing::WithParamInterface<LetterRow> {
protected:
    void open() { run(letterEntry(GetParam().index)->makeScene()); }
    std::string letterName() const { return letterNameEffect(GetParam().index); }
    int spoken() const { return played(letterName()); }
    Rect letterBox() const {
        const std::string picture = std::string("character_") + letterEntry(GetParam().index)->letter + ".png";
        const Sprite* letter = findLetter(Director::getInstance().getRunningScene(), picture);
        EXPECT_NE(letter, nullptr) << picture;
        return letter ? letter->getBoundingBoxInWorld() : Rect();
    }
    static Vec2 middleOf(const Rect& box) { return {box.getMidX(), box.getMidY()}; }
    int tunes() const {
        int n = 0;
        for (const AudioEvent& event : audio) n += event.op == AudioOp::MusicPlay;
        return n;
    }
};

TEST_P(LetterSceneTest, SpeaksOnArrivalAndOnATapOnTheLetterOnlyOutsideTheGuard) {
    open();
    const float early = GetParam().firstSpeech - 0.05f;
    seconds(early);
    EXPECT_EQ(spoken(), 0);
    seconds(0.1f);
    ASSERT_EQ(spoken(), 1);

    // The arrival holds the guard; taps every 0.3 s are refused and do not lengthen it.
    const Vec2 letter = middleOf(letterBox());
    for (int i = 0; i < 4; ++i) {
        tap(letter);
        seconds(0.3f);
    }
    EXPECT_EQ(spoken(), 1);
    seconds(2.0f - 4 * (0.3f + 2 * game_testing::kFrame) + 0.1f);
    tap(letter);
    EXPECT_EQ(spoken(), 2);
    tap(letter);
    EXPECT_EQ(spoken(), 2);

    // Once the guard is over, a tap just beside the letter says nothing.
    seconds(2.1f);
    const Rect box = letterBox();
    tap({box.getMaxX() + 4, box.getMidY()});
    EXPECT_EQ(spoken(), 2);
    tap(middleOf(box));
    EXPECT_EQ(spoken(), 3);

    for (const std::string& effect : GetParam().quiet) EXPECT_EQ(played(effect), 0) << effect;
}

TEST_P(LetterSceneTest, TheTuneLoopsWithMusicOnAndStaysSilentWithItOffWhileTheLetterSpeaks) {
    open();
    seconds(GetParam().firstSpeech + 0.05f);
    ASSERT_EQ(tunes(), 1);
    for (const AudioEvent& event : audio) {
        if (event.op != AudioOp::MusicPlay) continue;
        EXPECT_NE(event.path.find(letterTuneEffect(GetParam().index)), std::string::npos) << event.path;
        EXPECT_TRUE(event.loop);
    }
    EXPECT_EQ(spoken(), 1);

    startGame(960, 640);
    GameManager::sharedGameManager()->setBackgroundMusic(false);
    open();
    seconds(GetParam().firstSpeech + 0.05f);
    EXPECT_EQ(tunes(), 0);
    EXPECT_EQ(spoken(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryLetter, LetterSceneTest, ::testing::ValuesIn(kRows), rowName);

}  // namespace

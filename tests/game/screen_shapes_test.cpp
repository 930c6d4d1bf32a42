// Every screen at the three shapes of phones and tablets. The no-border policy cuts the design
// area at its sides on a 4:3 screen and at its top and bottom on a 16:9 one, so whatever is
// placed from the design size rather than the visible rectangle can end up cut off, under a
// corner button, or behind the waves. The letter, the things a child touches and every caption
// must stay whole on screen and drawn in front of those, for as long as the scene runs by itself.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AlphabetScenes/LetterTable.h"
#include "CreditScene.h"
#include "GameTest.h"
#include "InfoScene.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "letterScene.h"

using namespace sprig;
using game_testing::GameTest;

namespace {


constexpr float kSlack = 2.0f;     // points a turned box may pass the visible edge: its corners are empty
constexpr float kTouching = 5.0f;  // overlaps thinner than this are where the boxes' empty corners meet

// What a child sees of a node: its box in scene space and where it comes in the drawing.
struct Drawn {
    const Node* node;
    Rect box;
    int order;
};

// Drawing order: children below z 0 first, then the node, then the rest, each list by z. Hidden
// nodes, and the game hides sprites by making them transparent, draw nothing.
void collect(const Node& node, std::vector<Drawn>& out) {
    if (!node.isVisible()) return;
    const auto& children = node.getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) collect(**child, out);
    if (node.getOpacity() > 0) out.push_back({&node, node.getBoundingBoxInWorld(), static_cast<int>(out.size())});
    for (; child != children.end(); ++child) collect(**child, out);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > kTouching && h > kTouching;
}

std::string describe(const Rect& r) {
    return "[" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + " .. " +
           std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + "]";
}

bool isButton(const Node& node) { return dynamic_cast<const MenuItemSprite*>(&node) != nullptr; }
bool isWave(const Node& node) { return node.describeImage().find("letters/images/wave") == 0; }
// The capital, the small letter or the pair, whichever the grown-ups chose.
bool isLetter(const Node& node) { return node.describeImage().find("letters/alphabets/") == 0; }

// The credits frame's border as drawn: the picture's light outline around its window, found in
// the picture itself so that the check follows the artwork.
Rect creditFrameBorder(const Node& frame) {
    PngImage png;
    std::string error;
    const std::string path = FileUtils::getInstance().fullPathForFilename("letters/bgs/creditbg2.png");
    if (!readPng(path, png, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    const auto light = [&](int x, int y) {
        const std::uint8_t* p = &png.pixels[(static_cast<std::size_t>(y) * png.width + x) * 4];
        return p[0] > 240 && p[1] > 230 && p[2] > 200 && p[3] > 250;
    };
    int top = 0, bottom = png.height - 1, left = 0, right = png.width - 1;
    while (top < png.height && !light(png.width / 2, top)) ++top;
    while (bottom > 0 && !light(png.width / 2, bottom)) --bottom;
    while (left < png.width && !light(left, png.height / 2)) ++left;
    while (right > 0 && !light(right, png.height / 2)) --right;
    const Rect picture = frame.getBoundingBoxInWorld();
    const float perPixel = picture.size.width / png.width;
    return {picture.getMinX() + left * perPixel, picture.getMinY() + (png.height - 1 - bottom) * perPixel,
            (right - left + 1) * perPixel, (bottom - top + 1) * perPixel};
}

struct SceneCase {
    std::string name;
    std::function<Scene*()> make;
    // Pictures a child touches, by the names the scene graph gives them, besides the letter.
    std::vector<std::string> touched;
};

std::vector<SceneCase> sceneCases() {
    // The second letter on is what the child plays with in each letter scene.
    const std::vector<std::vector<std::string>> toys = {
        {"a_plane.png"},  {"ball.png"},     {"car.png"},     {"duck1.png"},    {"bodynew.png"},
        {"flower1.png"},  {"gb1.png", "bell2.png"},          {"h6.png"},       {"icecream.png"},
        {"jf1.png"},      {"kite.png"},     {"body.png"},    {"face.png"},     {"egg1.png", "egg2.png", "egg3.png"},
        {"owl.png"},      {"pbody.png"},    {"q1.png", "crown.png"},           {"r1.png"},
        {},              {"truck1.png"},   {"b1.png", "u1d.png", "f1.png"},   {"violin.png"},
        {"wbody1.png"},   {"s1.png", "s8.png"},              {"yatch1.png"},   {"zebra_s3.png"}};
    std::vector<SceneCase> cases;
    for (int index = kFirstLetter; index <= kLetterCount; ++index) {
        const LetterEntry* entry = letterEntry(index);
        cases.push_back({entry->className, entry->makeScene, toys[index - 1]});
    }
    cases.push_back({"letterScene", [] { return letterScene::scene(); }, {}});
    cases.push_back({"InfoScene", [] { return InfoScene::scene(); }, {}});
    cases.push_back({"CreditScene", [] { return CreditScene::scene(); }, {}});
    return cases;
}

class ScreenShapesTest : public GameTest {
protected:
    // Everything wrong with what is drawn now, one line each. The toys move once played with or
    // by themselves (a whale sinks, a yacht rocks), so only their places at the start count.
    std::vector<std::string> faults(const SceneCase& c, bool atStart) {
        std::vector<Drawn> drawn;
        collect(*Director::getInstance().getRunningScene(), drawn);
        const Rect view = VisibleRect::getVisibleRect();
        std::vector<std::string> found;

        const auto whole = [&](const std::string& what, const Rect& box) {
            if (box.getMinX() < view.getMinX() - kSlack || box.getMaxX() > view.getMaxX() + kSlack ||
                box.getMinY() < view.getMinY() - kSlack || box.getMaxY() > view.getMaxY() + kSlack)
                found.push_back(what + " " + describe(box) + " is cut by the screen's edge " + describe(view));
        };
        const auto inFront = [&](const std::string& what, const Drawn& d, bool ofWaves) {
            for (const Drawn& other : drawn) {
                if (other.order <= d.order || !overlap(other.box, d.box)) continue;
                if (isButton(*other.node) && !isButton(*d.node))
                    found.push_back(what + " lies under the button " + other.node->describeImage());
                if (ofWaves && isWave(*other.node))
                    found.push_back(what + " is behind " + other.node->describeImage());
            }
        };

        for (const Drawn& d : drawn) {
            const Node& node = *d.node;
            const std::string image = node.describeImage();
            const bool letter = isLetter(node);
            const bool touched = std::any_of(c.touched.begin(), c.touched.end(),
                                             [&](const std::string& name) { return !image.empty() && endsWith(image, name); });
            if (letter) {
                whole(image, d.box);
                inFront(image, d, true);
            }
            if (touched && atStart) whole(image, d.box);
            if (isButton(node)) whole("the button " + image, d.box);
            if (const auto* caption = dynamic_cast<const MenuItemLabel*>(&node)) {
                const std::string text = static_cast<const Label*>(caption->getChildren().front())->getString();
                if (c.name == "CreditScene") continue;  // the credit lines scroll behind the frame
                whole("\"" + text + "\"", d.box);
                inFront("\"" + text + "\"", d, false);
            }
            if (c.name == "InfoScene" && node.getChildren().empty()) {
                if (const auto* label = dynamic_cast<const Label*>(&node)) {  // the group's heading
                    whole("\"" + label->getString() + "\"", d.box);
                    inFront("\"" + label->getString() + "\"", d, false);
                }
            }
            if (c.name == "CreditScene" && image == "letters/bgs/creditbg2.png")
                whole("the credits frame's border", creditFrameBorder(node));
        }
        if (c.name == "InfoScene") captionsInLine(drawn, found);
        return found;
    }

    // Each caption of a link or a learning row is one line, level with its button.
    static void captionsInLine(const std::vector<Drawn>& drawn, std::vector<std::string>& found) {
        const std::vector<std::string> links = {"voicebutton.png", "casebutton.png",     "wordbutton.png",
                                                "ratebutton.png",  "facebookbutton.png", "twitterbutton.png",
                                                "emailbutton.png"};
        std::vector<const Drawn*> buttons, captions;
        for (const Drawn& d : drawn) {
            if (dynamic_cast<const MenuItemLabel*>(d.node)) captions.push_back(&d);
            if (isButton(*d.node) && std::find(links.begin(), links.end(), d.node->describeImage()) != links.end())
                buttons.push_back(&d);
        }
        ASSERT_EQ(captions.size(), links.size());
        ASSERT_EQ(buttons.size(), links.size());
        float oneLine = captions.front()->box.size.height;
        for (const Drawn* caption : captions) oneLine = std::min(oneLine, caption->box.size.height);
        for (const Drawn* caption : captions) {
            const auto button = std::find_if(buttons.begin(), buttons.end(),
                                             [&](const Drawn* b) { return b->node->getTag() == caption->node->getTag(); });
            ASSERT_NE(button, buttons.end());
            const std::string text = static_cast<const Label*>(caption->node->getChildren().front())->getString();
            if (caption->box.size.height > 1.5f * oneLine) found.push_back("\"" + text + "\" wraps onto a second line");
            if (std::abs(caption->box.getMidY() - (*button)->box.getMidY()) > 1)
                found.push_back("\"" + text + "\" is out of line with its button");
        }
    }
};

TEST_F(ScreenShapesTest, TheLetterWhatAChildTouchesAndEveryCaptionStayWholeAndInFront) {
    for (const SceneCase& c : sceneCases()) {
        // The letter scenes and the picker show their letters in each case.
        const bool showsLetters = letterIndexOfClass(c.name) != 0 || c.name == "letterScene";
        for (const LetterCase shown : {LetterCase::Upper, LetterCase::Lower, LetterCase::Both}) {
            if (shown != LetterCase::Upper && !showsLetters) continue;
            for (const game_testing::ScreenShape& shape : game_testing::kScreenShapes) {
                SCOPED_TRACE(c.name + " at " + shape.name + " in case " + storedText(shown));
                startGame(shape.width, shape.height);
                GameManager::sharedGameManager()->setLetterCase(shown);
                run(c.make());
                seconds(2);  // past every entrance
                // Five seconds take every row of waves through a whole bob.
                for (int look = 0; look <= 20; ++look) {
                    const std::vector<std::string> found = faults(c, look == 0);
                    for (const std::string& fault : found) ADD_FAILURE() << "at " << 2 + look * 0.25f << " s: " << fault;
                    if (!found.empty()) break;
                    seconds(0.25f);
                }
            }
        }
    }
}

// The learning rows' captions change with their values; every value's caption must fit as the
// first one does.
TEST_F(ScreenShapesTest, EveryValueOfEveryLearningRowStaysWholeOneLineAndOffTheButtons) {
    const SceneCase page{"InfoScene", [] { return InfoScene::scene(); }, {}};
    for (const game_testing::ScreenShape& shape : game_testing::kScreenShapes) {
        startGame(shape.width, shape.height);
        run(page.make());
        for (const char* row : {"voicebutton.png", "casebutton.png", "wordbutton.png"}) {
            for (int step = 1; step <= 3; ++step) {
                SCOPED_TRACE(std::string(shape.name) + " " + row + " after " + std::to_string(step) + " taps");
                std::vector<Drawn> drawn;
                collect(*Director::getInstance().getRunningScene(), drawn);
                const auto button = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& d) {
                    return isButton(*d.node) && d.node->describeImage() == row;
                });
                ASSERT_NE(button, drawn.end());
                tap({button->box.getMidX(), button->box.getMidY()});
                frames(2);
                for (const std::string& fault : faults(page, true)) ADD_FAILURE() << fault;
            }
        }
        // Three taps bring the rows of three values round to where they started; the word's row
        // has two.
        GameManager& settings = *GameManager::sharedGameManager();
        EXPECT_EQ(settings.getLetterVoice(), LetterVoice::Name);
        EXPECT_EQ(settings.getLetterCase(), LetterCase::Upper);
        EXPECT_TRUE(settings.getSayWord());
    }
}

}  // namespace

// TrueType labels: line breaking, sizes with and without a box, alignment, texture sharing,
// the content scale, and a missing font.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>

#include "base_log_capture.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

using namespace sprig;

namespace {

const char* const kFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// Ten units per character (code point), so that widths are easy to reason about.
int tenPerCharacter(const std::string& text) {
    return 10 * static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
               return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
           }));
}

TEST(BreakLines, Cases) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int width;
        Lines expected;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"", 100, {}},
        {"one line", 0, {"one line"}},
        {"no wrap without a width, however long it is", 0, {"no wrap without a width, however long it is"}},
        {"two\nlines", 0, {"two", "lines"}},
        {"windows\r\nbreaks", 0, {"windows", "breaks"}},
        {"a\n\nb\n", 0, {"a", "", "b", ""}},
        {"fits exactly", 120, {"fits exactly"}},
        {"the cat sat on the mat", 70, {"the cat", "sat on", "the mat"}},
        {"the  cat   sat", 80, {"the  cat", "sat"}},           // inner spaces kept, break spaces dropped
        {"  indented text", 110, {"  indented", "text"}},
        {"abcdefghij xy", 40, {"abcd", "efgh", "ij", "xy"}},   // an over-long word breaks by characters
        {"ab abcdefgh", 50, {"ab", "abcde", "fgh"}},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 20, {"\xc3\xa9\xc3\xa9", "\xc3\xa9"}},  // never inside a character
        {"wide\nthe cat sat", 70, {"wide", "the cat", "sat"}},
        {"x", 5, {"x"}},                                        // a character wider than the box still shows
    };
    for (const Case& c : cases)
        EXPECT_EQ(breakLines(c.text, c.width, tenPerCharacter), c.expected) << '"' << c.text << "\" in " << c.width;
}

TEST(AlignedLineStart, LeftCentreRight) {
    EXPECT_EQ(alignedLineStart(TextAlignment::Left, 30, 100), 0);
    EXPECT_EQ(alignedLineStart(TextAlignment::Center, 30, 100), 35);
    EXPECT_EQ(alignedLineStart(TextAlignment::Right, 30, 100), 70);
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        TextRenderer::shared().clear();
        Director::getInstance().setContentScaleFactor(2);
    }
    void TearDown() override {
        Director::reset();
        TextRenderer::shared().clear();
    }

    // Metrics of the font at the label's pixel size, in points at content scale 2.
    static float lineHeight(int pixelSize) { return TTF_FontHeight(TextRenderer::shared().font(kFont, pixelSize)) / 2.0f; }
    static float lineSkip(int pixelSize) { return TTF_FontLineSkip(TextRenderer::shared().font(kFont, pixelSize)) / 2.0f; }
};

TEST_F(LabelTest, WithoutABoxTheSizeIsTheText) {
    Label* one = Label::create("Letterbloom", kFont, 15);
    Label* two = Label::create("Letter\nbloom", kFont, 15);
    EXPECT_GT(one->getContentSize().width, 30);
    EXPECT_FLOAT_EQ(one->getContentSize().height, lineHeight(30));
    EXPECT_LT(two->getContentSize().width, one->getContentSize().width);
    EXPECT_FLOAT_EQ(two->getContentSize().height, lineHeight(30) + lineSkip(30));
    // The texture holds the text at font size x content scale, so it stays sharp on dense screens.
    EXPECT_EQ(one->getTexture()->getPixelsHigh(), static_cast<int>(lineHeight(30) * 2));
    EXPECT_EQ(one->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, ABoxWrapsToItsWidthAndAHeightFixesTheSize) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    Label* fitted = Label::create(text, kFont, 15, {100, 0});
    EXPECT_FLOAT_EQ(fitted->getContentSize().width, 100);
    EXPECT_GE(fitted->getContentSize().height, lineHeight(30) + 2 * lineSkip(30));  // three lines or more

    Label* boxed = Label::create(text, kFont, 8, {200.5f, 13});
    EXPECT_FLOAT_EQ(boxed->getContentSize().width, 200.5f);
    EXPECT_FLOAT_EQ(boxed->getContentSize().height, 13);
    EXPECT_EQ(boxed->getTexture()->getPixelsWide(), 401);  // whole pixels covering the box

    // Taller than the box: clipped, the size stays the box.
    Label* clipped = Label::create("a\nb\nc\nd", kFont, 20, {50, 20});
    EXPECT_FLOAT_EQ(clipped->getContentSize().height, 20);
    EXPECT_EQ(clipped->getTexture()->getPixelsHigh(), 40);
}

// Columns of the first line that hold any ink.
std::pair<int, int> inkColumns(const TextImage& image) {
    int first = image.width, last = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 64) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(LabelTest, LinesAlignInsideTheBox) {
    TextRequest request;
    request.fontPath = kFont;
    request.pixelSize = 40;
    request.text = "HH";
    request.boxWidth = 400;
    request.alignment = TextAlignment::Left;
    const auto left = inkColumns(TextRenderer::shared().layOut(request));
    request.alignment = TextAlignment::Center;
    const auto centre = inkColumns(TextRenderer::shared().layOut(request));
    request.alignment = TextAlignment::Right;
    const auto right = inkColumns(TextRenderer::shared().layOut(request));
    EXPECT_LT(left.first, 10);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 200, 4);
    EXPECT_GT(right.second, 390);
    EXPECT_EQ(centre.second - centre.first, left.second - left.first);  // same glyphs, only moved
}

TEST_F(LabelTest, IdenticalLabelsShareOneTextureWhateverTheirColour) {
    Label* a = Label::create("Play", kFont, 20);
    Label* b = Label::create("Play", kFont, 20);
    b->setColor({255, 0, 0});
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_NE(Label::create("Play", kFont, 26)->getTexture(), a->getTexture());
    EXPECT_NE(Label::create("Play", kFont, 20, {100, 0})->getTexture(), a->getTexture());
    EXPECT_EQ(TextRenderer::shared().fontCount(), 1u + 1u);  // one font per (file, size)
}

TEST_F(LabelTest, SetStringRendersAgainAndUnusedTextsAreDropped) {
    Label* label = Label::create("1", kFont, 15);
    label->retain();
    const float narrow = label->getContentSize().width;
    label->setString("1000");
    EXPECT_EQ(label->getString(), "1000");
    EXPECT_GT(label->getContentSize().width, narrow);
    for (int i = 0; i < 50; ++i) {
        label->setString(std::to_string(i));
        Director::getInstance().tick(1.0f / 60);  // the frame's pool lets go of the new texture
    }
    // Each new text drops the ones nothing shows any more.
    EXPECT_LE(TextRenderer::shared().textCount(), 2u);
    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    label->release();
}

TEST_F(LabelTest, AMissingFontGivesAnEmptyLabelAndOneLogLine) {
    sprig::testing::LogCapture log;
    Label* plain = Label::create("Hello", "fonts/missing.ttf", 15);
    Label* boxed = Label::create("Hello", "fonts/missing.ttf", 26, {120, 30});
    plain->setString("Hello again");
    EXPECT_EQ(plain->getTexture(), nullptr);
    EXPECT_EQ(plain->getContentSize(), Size::ZERO);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 30));  // layouts that use the box still hold
    EXPECT_EQ(log.count("fonts/missing.ttf"), 1);
    // A broken file is no better than a missing one.
    EXPECT_EQ(Label::create("Hi", LB_TEST_FIXTURES "/plist/garbage.plist", 15)->getTexture(), nullptr);
    EXPECT_EQ(log.count("garbage.plist"), 1);
}

}  // namespace

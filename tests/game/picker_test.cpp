// The letter picker's grid at the three screen shapes: three staggered rows counted from the
// window's top-left corner, every letter whole on screen and clear of the home button.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "letterScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

using namespace sprig;
using game_testing::GameTest;

namespace {


class PickerTest : public GameTest {
protected:
    // The letter buttons by tag, and the home button.
    void open() {
        run(letterScene::scene());
        const std::vector<MenuItem*> items = game_testing::descendantsOf<MenuItem>(Director::getInstance().getRunningScene());
        letters.clear();
        home = nullptr;
        for (MenuItem* item : items) {
            if (dynamic_cast<MenuItemLabel*>(item)) letters.push_back(item);
            else home = item;
        }
        std::sort(letters.begin(), letters.end(), [](const MenuItem* a, const MenuItem* b) { return a->getTag() < b->getTag(); });
    }
    // A letter's place measured from the window's top-left corner, y downwards.
    static Vec2 fromTopLeft(const MenuItem* item) {
        return {item->getPositionX(), Director::getInstance().getWinSize().height - item->getPositionY()};
    }

    std::vector<MenuItem*> letters;
    MenuItem* home = nullptr;
};

TEST_F(PickerTest, ThreeStaggeredRowsOfNineNineAndEightFromTheWindowsTopLeft) {
    for (const game_testing::ScreenShape& shape : game_testing::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        startGame(shape.width, shape.height);
        open();
        ASSERT_EQ(letters.size(), 26u);
        const float w = letters[0]->getContentSize().width;
        const float h = letters[0]->getContentSize().height;
        ASSERT_GT(w, 0);
        // Each row starts further right by half the first letter's width; neighbours are that
        // width and 10 points apart, whole points each step; rows three quarters of a height apart.
        const struct {
            int first, last;
            float x, y;
        } rows[] = {{1, 9, 80, 110},
                    {10, 18, std::trunc(w * 0.5f + 80), std::trunc(110 + 0.75f * h)},
                    {19, 26, std::trunc(w + 80), std::trunc(110 + 1.5f * h)}};
        for (const auto& row : rows) {
            float x = row.x;
            for (int tag = row.first; tag <= row.last; ++tag) {
                SCOPED_TRACE(tag);
                const MenuItem* letter = letters[tag - 1];
                EXPECT_EQ(letter->getTag(), tag);
                EXPECT_FLOAT_EQ(fromTopLeft(letter).x, x);
                EXPECT_FLOAT_EQ(fromTopLeft(letter).y, row.y);
                x = std::trunc(x + (w + 10));
            }
        }
    }
}

TEST_F(PickerTest, EveryLetterIsWholeOnScreenAndTheHomeButtonSitsFivePointsInFromItsCorner) {
    for (const game_testing::ScreenShape& shape : game_testing::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        startGame(shape.width, shape.height);
        open();
        ASSERT_NE(home, nullptr);
        const Rect view = VisibleRect::getVisibleRect();
        const Rect homeBox = home->getBoundingBoxInWorld();
        EXPECT_NEAR(homeBox.getMinX(), view.getMinX() + 5, 1e-3f);
        EXPECT_NEAR(homeBox.getMaxY(), view.getMaxY() - 5, 1e-3f);
        for (const MenuItem* letter : letters) {
            SCOPED_TRACE(letter->getTag());
            const Rect box = letter->getBoundingBoxInWorld();
            EXPECT_GE(box.getMinX(), view.getMinX());
            EXPECT_LE(box.getMaxX(), view.getMaxX());
            EXPECT_GE(box.getMinY(), view.getMinY());
            EXPECT_LE(box.getMaxY(), view.getMaxY());
            EXPECT_FALSE(box.intersectsRect(homeBox));
        }
    }
}

// A list longer than the alphabet: the extra buttons go on along the third row, and one stores
// its index and opens nothing.
TEST_F(PickerTest, ExtraEntriesContinueTheThirdRowAndOpenNothing) {
    const std::filesystem::path resources = dataDirectory() + "_picker_resources";
    std::filesystem::create_directories(resources);
    for (const char* shared : {"fonts", "letters", "homebutton.png"})
        std::filesystem::create_symlink(std::filesystem::path(LB_RESOURCE_DIR) / shared, resources / shared);
    {
        std::ofstream plist(resources / "letters.plist");
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>order</key><array>";
        for (char c = 'A'; c <= 'Z'; ++c) plist << "<string>" << c << "</string>";
        plist << "<string>1</string><string>2</string></array></dict></plist>\n";
    }
    FileUtils::getInstance().setResourceRoot(resources.string());
    open();
    ASSERT_EQ(letters.size(), 28u);
    const float w = letters[0]->getContentSize().width;
    for (const int tag : {27, 28}) {
        SCOPED_TRACE(tag);
        const Vec2 before = fromTopLeft(letters[tag - 2]);
        EXPECT_FLOAT_EQ(fromTopLeft(letters[tag - 1]).x, std::trunc(before.x + (w + 10)));
        EXPECT_FLOAT_EQ(fromTopLeft(letters[tag - 1]).y, before.y);
    }
    const Rect box = letters[27]->getBoundingBoxInWorld();
    tap({box.getMidX(), box.getMidY()});
    frames(1);
    EXPECT_EQ(KeyValueStore::getInstance().getInt("currentAlphabet"), 28);
    EXPECT_EQ(runningLayerClass(), "letterScene");
    std::filesystem::remove_all(resources);
}

}  // namespace

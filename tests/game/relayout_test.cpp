// A window that changes shape lays the running scene out again: every button stays inside the
// visible area at every shape from 4:3 to 21:9 and from 320 x 240 up, and scenes opened
// afterwards use the new area too.
#include <string>
#include <vector>

#include "AlphabetScenes/LetterTable.h"
#include "AppShell.h"
#include "GameTest.h"
#include "SceneDirectory.h"
#include "engine/scene/Menu.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

struct Shape {
    float width, height;
};
// 4:3 at its smallest and larger, 3:2, 16:9, 21:9.
const Shape kShapes[] = {{320, 240}, {1024, 768}, {960, 640}, {1280, 720}, {2520, 1080}};

void collectButtons(const Node& node, std::vector<const MenuItem*>& out) {
    if (const auto* item = dynamic_cast<const MenuItem*>(&node)) out.push_back(item);
    for (const Node* child : node.getChildren()) collectButtons(*child, out);
}

bool inside(const Rect& box, const Rect& area) {
    constexpr float kSlack = 0.5f;  // a rounding's worth of a point
    return box.origin.x >= area.origin.x - kSlack && box.origin.y >= area.origin.y - kSlack &&
           box.origin.x + box.size.width <= area.origin.x + area.size.width + kSlack &&
           box.origin.y + box.size.height <= area.origin.y + area.size.height + kSlack;
}

class RelayoutTest : public GameTest {
protected:
    // What the desktop host does when the window changes shape.
    void resize(const Shape& shape) {
        Director::getInstance().setFrameSize(shape.width, shape.height);
        app.applicationDidChangeVisibleArea();
        frames(2);
    }
    // A description of every button outside the visible area; empty when all are inside.
    static std::string buttonsOffScreen() {
        const Director& director = Director::getInstance();
        const Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
        std::vector<const MenuItem*> buttons;
        collectButtons(*director.getRunningScene(), buttons);
        std::string off;
        for (const MenuItem* button : buttons) {
            const Rect box = button->getBoundingBoxInWorld();
            if (!inside(box, visible))
                off += " tag " + std::to_string(button->getTag()) + " at (" + std::to_string(box.origin.x) + ", " +
                       std::to_string(box.origin.y) + ")";
        }
        return buttons.empty() ? "no buttons at all" : off;
    }

    AppShell app;
};

TEST_F(RelayoutTest, EveryButtonStaysOnScreenAfterAResizeInHomePickerAndALetter) {
    for (const char* sceneName : {"firstScene", "letterScene", "Ball", "Zebra"}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(sceneName) + " at " + std::to_string(int(shape.width)) + "x" +
                         std::to_string(int(shape.height)));
            startGame(960, 640);
            run(sceneForClassName(sceneName));
            resize(shape);
            EXPECT_EQ(runningLayerClass(), sceneName);
            EXPECT_EQ(VisibleRect::getVisibleRect().size.width, Director::getInstance().getVisibleSize().width);
            EXPECT_EQ(buttonsOffScreen(), "");
        }
    }
}

TEST_F(RelayoutTest, ScenesOpenedAfterAResizeUseTheNewShapeAndSettingsCarryOver) {
    run(sceneForClassName("Ball"));
    resize({2520, 1080});
    EXPECT_EQ(KeyValueStore::getInstance().getInt("currentAlphabet"), 2);
    // The picker and home, both built after the change.
    for (const char* next : {"letterScene", "firstScene"}) {
        Director::getInstance().replaceScene(sceneForClassName(next));
        frames(2);
        EXPECT_EQ(buttonsOffScreen(), "") << next;
    }
}

TEST_F(RelayoutTest, AFingerDownThroughAResizeEndsInTheFreshSceneOfEveryLetter) {
    // The rebuilt scene sees moves and the lift of a finger that went down in the old one.
    for (int index = kFirstLetter; index <= kLetterCount; ++index) {
        const std::string name = letterEntry(index)->className;
        SCOPED_TRACE(name);
        startGame(960, 640);
        run(sceneForClassName(name));
        seconds(1);
        press({240, 160});
        touch(TouchPhase::Moved, {250, 170});
        resize(index % 2 ? Shape{2520, 1080} : Shape{320, 240});
        touch(TouchPhase::Moved, {260, 150});
        frames(1);
        release({260, 150});
        seconds(1);
        EXPECT_EQ(runningLayerClass(), name);
    }
}

TEST_F(RelayoutTest, AResizeDuringTheFadeFromTheSplashLandsOnALaidOutHome) {
    run(sceneForClassName("SplashScene"));
    seconds(4.2f);  // into the fade through blue
    resize({320, 240});
    seconds(1);
    EXPECT_EQ(runningLayerClass(), "firstScene");
    EXPECT_EQ(buttonsOffScreen(), "");
}

}  // namespace

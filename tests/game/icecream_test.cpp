// The I scene: the clipping assembly and where its parts stand on three screen shapes, which
// touches bite (the whole box, its edges too, never the button, once per touch however it drags),
// each bite's place, angle and size from the two random draws, the button's reset that frees the
// old assembly, the tune by the music setting, the letter and its guard, and a scene without any
// of its pictures.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AlphabetScenes/IceCream.h"
#include "GameTest.h"
#include "engine/platform/DesktopHost.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

class IceCreamTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open();
    }
    void open() {
        KeyValueStore::getInstance().setInt("currentAlphabet", 9);
        run(IceCream::scene());
        seconds(2.5f);  // past the spoken name and its guard
        audio.clear();
        logLines.clear();
    }
    static IceCream* scene() {
        return dynamic_cast<IceCream*>(Director::getInstance().getRunningScene()->getChildren().front());
    }
    static std::size_t bites() { return scene()->getBites()->getChildrenCount(); }
    // A point given in the ice cream's own box, (0, 0) its bottom left, in scene points.
    static Vec2 onIceCream(float x, float y) { return scene()->getOuterClipper()->convertToWorldSpace({x, y}); }
    static Size iceCreamSize() { return scene()->getOuterClipper()->getContentSize(); }
    static Vec2 centreOf(const Node* node) {
        const Rect box = node->getBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }

};

// build

TEST_F(IceCreamTest, TheIceCreamIsTheOuterStencilAndTheInvertedClippersChildUnderAnEmptySetOfBites) {
    const IceCream* s = scene();
    ClippingNode* outer = s->getOuterClipper();
    ClippingNode* inner = s->getInnerClipper();
    EXPECT_EQ(outer->getStencil(), s->getIceCream());
    EXPECT_EQ(outer->getParent(), s);
    EXPECT_FALSE(outer->isInverted());
    EXPECT_EQ(inner->getParent(), outer);
    EXPECT_EQ(s->getIceCream()->getParent(), inner);
    EXPECT_TRUE(inner->isInverted());
    EXPECT_FLOAT_EQ(inner->getAlphaThreshold(), 0.05f);
    EXPECT_EQ(inner->getStencil(), s->getBites());
    EXPECT_EQ(s->getBites()->getParent(), nullptr);  // a stencil, never drawn as a picture
    EXPECT_EQ(bites(), 0u);
    EXPECT_TRUE(s->getIceCream()->isRunning());
    // The ice cream lies exactly on its clipper's box: the stencil and the child coincide.
    EXPECT_EQ(s->getIceCream()->getBoundingBox(), Rect(0, 0, iceCreamSize().width, iceCreamSize().height));
}

struct Screen {
    float width, height;
};

class IceCreamLayoutTest : public IceCreamTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame(GetParam().width, GetParam().height);
        open();
    }
};

TEST_P(IceCreamLayoutTest, TheScoopsSitInTheConeRightOfTheMiddleAndTheButtonAndTheLetterClearOfThemAndEachOther) {
    const IceCream* s = scene();
    const Rect visible = VisibleRect::getVisibleRect();
    const Rect iceCream = s->getOuterClipper()->getBoundingBox();
    EXPECT_FLOAT_EQ(iceCream.getMinX(), VisibleRect::center().x);  // its left edge on the centre line
    EXPECT_FLOAT_EQ(iceCream.getMidY(), VisibleRect::center().y);
    const Rect cone = s->getCone()->getBoundingBox();
    EXPECT_NEAR(cone.getMidX(), iceCream.getMidX(), 2);
    EXPECT_NEAR(cone.getMinY(), visible.getMinY(), 0.05f * cone.size.height);  // the tip at the bottom
    EXPECT_GT(cone.getMaxY(), iceCream.getMinY());  // the scoops' rim hangs over the cone's top
    for (const Sprite* clear : {s->getButton(), s->getLetter()}) {
        EXPECT_FALSE(clear->getBoundingBox().intersectsRect(iceCream));
        EXPECT_TRUE(visible.containsPoint({clear->getBoundingBox().getMinX(), clear->getBoundingBox().getMinY()}));
        EXPECT_TRUE(visible.containsPoint({clear->getBoundingBox().getMaxX(), clear->getBoundingBox().getMaxY()}));
    }
    // A touch ending on both would bring a new ice cream and speak the letter at once.
    EXPECT_FALSE(s->getButton()->getBoundingBox().intersectsRect(s->getLetter()->getBoundingBox()));
    EXPECT_LE(iceCream.getMaxX(), visible.getMaxX());
    EXPECT_LE(iceCream.getMaxY(), visible.getMaxY());
    // The cone comes after the background at the same depth: over it, under the ice cream.
    const std::vector<Node*>& children = s->getChildren();
    const auto cone_at = std::find(children.begin(), children.end(), s->getCone());
    const auto ice_at = std::find(children.begin(), children.end(), s->getOuterClipper());
    ASSERT_NE(cone_at, children.end());
    EXPECT_LT(cone_at, ice_at);
    EXPECT_GT(cone_at - children.begin(), 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, IceCreamLayoutTest,
                         ::testing::Values(Screen{960, 640}, Screen{1024, 768}, Screen{1920, 1080}));

// touches

struct BiteCase {
    const char* where;
    float x, y;  // fractions of the ice cream's box; outside [0, 1] lies off it
    bool bites;
};

class IceCreamBiteTest : public IceCreamTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(IceCreamBiteTest, ATouchThatBeginsInTheIceCreamsBoxEdgesIncludedBitesAndCrunches) {
    const Size size = iceCreamSize();
    const Vec2 at = onIceCream(GetParam().x * size.width, GetParam().y * size.height);
    press(at);
    EXPECT_EQ(bites(), GetParam().bites ? 1u : 0u);
    EXPECT_EQ(played("i_icecream_ontap"), GetParam().bites ? 1 : 0);
    release(at);
    EXPECT_EQ(bites(), GetParam().bites ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Places, IceCreamBiteTest,
                         ::testing::Values(BiteCase{"middle", 0.5f, 0.5f, true},
                                           BiteCase{"transparent top corner", 0.02f, 0.98f, true},
                                           BiteCase{"bottom left corner", 0, 0, true},
                                           BiteCase{"top right corner", 1, 1, true},
                                           BiteCase{"right edge", 1, 0.5f, true},
                                           BiteCase{"just left of it", -0.01f, 0.5f, false},
                                           BiteCase{"just above it", 0.5f, 1.01f, false},
                                           BiteCase{"the cone's tip", 0.5f, -0.2f, false}),
                         [](const auto& info) {
                             std::string name = info.param.where;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST_F(IceCreamTest, EachBiteStandsWhereTheFingerWentDownSizedByTheFirstDrawAndTurnedByTheSecond) {
    const Vec2 spot{60, 120};  // in the ice cream's box
    srand48(4711);
    const double sizeDraw = lrand48() / 2147483648.0;
    const double angleDraw = lrand48() / 2147483648.0;
    srand48(4711);
    press(onIceCream(spot.x, spot.y));
    release(onIceCream(spot.x, spot.y));
    const Sprite* first = scene()->getLastBite();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), scene()->getBites());
    EXPECT_NEAR(first->getPosition().x, spot.x, 1e-3);
    EXPECT_NEAR(first->getPosition().y, spot.y, 1e-3);
    EXPECT_NEAR(first->getScaleX(), 0.9 + 0.2 * sizeDraw, 1e-5);
    EXPECT_NEAR(first->getRotation(), 360 * angleDraw, 1e-3);

    // The same spot again: a second bite on top, at an angle and size of its own.
    press(onIceCream(spot.x, spot.y));
    release(onIceCream(spot.x, spot.y));
    const Sprite* second = scene()->getLastBite();
    EXPECT_EQ(bites(), 2u);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getPosition(), first->getPosition());
    EXPECT_NE(second->getRotation(), first->getRotation());
    EXPECT_NE(second->getScaleX(), first->getScaleX());
    EXPECT_EQ(played("i_icecream_ontap"), 2);
}

TEST_F(IceCreamTest, BitesStayWithinTheirRangesAndHaveNoLimit) {
    const Size size = iceCreamSize();
    for (int i = 0; i < 400; ++i) {
        const Vec2 at = onIceCream(static_cast<float>(i % 20) / 19 * size.width, static_cast<float>(i % 17) / 16 * size.height);
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
        frames(1);
    }
    EXPECT_EQ(bites(), 400u);
    for (const Node* bite : scene()->getBites()->getChildren()) {
        EXPECT_GE(bite->getScaleX(), 0.9f);
        EXPECT_LT(bite->getScaleX(), 1.1f);
        EXPECT_EQ(bite->getScaleX(), bite->getScaleY());
        EXPECT_GE(bite->getRotation(), 0);
        EXPECT_LT(bite->getRotation(), 360);
    }
}

TEST_F(IceCreamTest, ADragOverTheIceCreamBitesOnceWhereTheFingerWentDown) {
    const Vec2 from = onIceCream(30, 40);
    press(from);
    for (int step = 1; step <= 30; ++step) {
        touch(TouchPhase::Moved, onIceCream(30 + 4.0f * step, 40 + 5.0f * step));
        frames(1);
    }
    release(onIceCream(150, 190));
    EXPECT_EQ(bites(), 1u);
    EXPECT_NEAR(scene()->getLastBite()->getPosition().x, 30, 1e-3);
    EXPECT_NEAR(scene()->getLastBite()->getPosition().y, 40, 1e-3);
}

struct ButtonCase {
    const char* what;
    bool beganOnButton;  // else on the ice cream
    bool endedOnButton;  // else on the empty sky at the left
    std::size_t bitesAfter;
    bool reset;
};

class IceCreamButtonTest : public IceCreamTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(IceCreamButtonTest, OnlyATouchThatEndsOnTheButtonBringsAWholeIceCreamAndNoneOnItBites) {
    const ButtonCase& c = GetParam();
    for (const Vec2 at : {onIceCream(50, 50), onIceCream(120, 150)}) {
        press(at);
        release(at);
    }
    ASSERT_EQ(bites(), 2u);
    RefPtr<ClippingNode> before = scene()->getOuterClipper();
    RefPtr<Sprite> iceCreamBefore = scene()->getIceCream();
    const std::size_t children = scene()->getChildrenCount();
    audio.clear();

    const Vec2 button = centreOf(scene()->getButton());
    const Vec2 sky{VisibleRect::left().x + 4, VisibleRect::top().y - 100};
    press(c.beganOnButton ? button : onIceCream(90, 100));
    release(c.endedOnButton ? button : sky);

    EXPECT_EQ(bites(), c.bitesAfter);
    EXPECT_EQ(scene()->getOuterClipper() != before.get(), c.reset);
    EXPECT_EQ(scene()->getChildrenCount(), children);
    EXPECT_EQ(played("i_icecream_ontap"), c.beganOnButton ? 0 : 1);
    if (c.reset) {
        // The old assembly left the layer whole and nothing but this test holds it any more.
        EXPECT_EQ(before->getParent(), nullptr);
        EXPECT_FALSE(iceCreamBefore->isRunning());
        EXPECT_EQ(before->referenceCount(), 1u);
        EXPECT_TRUE(scene()->getIceCream()->isRunning());
        EXPECT_EQ(scene()->getLastBite(), nullptr);
        EXPECT_EQ(scene()->getOuterClipper()->getBoundingBox(), before->getBoundingBox());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, IceCreamButtonTest,
    ::testing::Values(ButtonCase{"tap", true, true, 0, true},
                      ButtonCase{"began on the button, ended off it", true, false, 2, false},
                      ButtonCase{"a bite dragged onto the button", false, true, 0, true},
                      ButtonCase{"a bite", false, false, 3, false}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST_F(IceCreamTest, TheButtonOnAWholeIceCreamChangesNothingThatShowsAndTheNewOneBitesAsBefore) {
    const Rect box = scene()->getOuterClipper()->getBoundingBox();
    const Size size = scene()->getIceCream()->getContentSize();
    const Vec2 button = centreOf(scene()->getButton());
    press(button);
    release(button);
    EXPECT_EQ(scene()->getOuterClipper()->getBoundingBox(), box);
    EXPECT_EQ(scene()->getIceCream()->getContentSize(), size);
    EXPECT_EQ(bites(), 0u);
    press(onIceCream(10, 10));
    EXPECT_EQ(bites(), 1u);
}

struct Pixel {
    std::uint8_t r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The scene drawn on a real GLES 2 surface, one pixel a point, with the game's pictures.
class IceCreamDrawnTest : public IceCreamTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host_ = game_testing::headlessWindow(480, 320);
        ASSERT_TRUE(host_->isOpen()) << "no offscreen GLES 2 context (SDL_VIDEODRIVER=offscreen?)";
        Director::getInstance().setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        open();
    }
    void TearDown() override {
        GameTest::TearDown();  // the scene and its textures go while their GL context lives
        host_.reset();
    }
    Pixel at(Vec2 point) {
        Director::getInstance().drawScene();
        const std::vector<std::uint8_t> rgba = host_->getRenderer().readPixels(480, 320);
        const std::size_t i = (static_cast<std::size_t>(319 - static_cast<int>(point.y)) * 480 + static_cast<int>(point.x)) * 4;
        return {rgba.at(i), rgba.at(i + 1), rgba.at(i + 2)};
    }
    Pixel behindTheIceCream(Vec2 point) {
        scene()->getOuterClipper()->setVisible(false);
        const Pixel behind = at(point);
        scene()->getOuterClipper()->setVisible(true);
        return behind;
    }

    std::unique_ptr<DesktopHost> host_;
};

TEST_F(IceCreamDrawnTest, ABiteShowsTheParkBehindWhereItLandsAndTheButtonBringsTheScoopBack) {
    const Vec2 bite = onIceCream(120, 150);  // on the top scoop
    const Vec2 nearBite = onIceCream(125, 146);
    const Vec2 farOff = onIceCream(60, 80);  // the bottom scoop
    const Pixel scoop = at(bite), farScoop = at(farOff);
    ASSERT_FALSE(scoop == behindTheIceCream(bite));
    ASSERT_FALSE(farScoop == behindTheIceCream(farOff));

    press(bite);
    release(bite);
    EXPECT_TRUE(at(bite) == behindTheIceCream(bite));
    EXPECT_TRUE(at(nearBite) == behindTheIceCream(nearBite));
    EXPECT_TRUE(at(farOff) == farScoop);

    const Vec2 button = centreOf(scene()->getButton());
    press(button);
    release(button);
    EXPECT_TRUE(at(bite) == scoop);
}

// timers

class IceCreamMusicTest : public GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IceCreamMusicTest, BitesAreHeardWithMusicOnOrOff) {
    GameManager::sharedGameManager()->setBackgroundMusic(GetParam());
    run(IceCream::scene());
    auto* s = dynamic_cast<IceCream*>(Director::getInstance().getRunningScene()->getChildren().front());
    touch(TouchPhase::Began, s->getOuterClipper()->convertToWorldSpace({90, 100}));
    frames(1);
    const std::vector<std::string> effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "sounds/i_icecream_ontap.ogg"), 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, IceCreamMusicTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MusicOn" : "MusicOff");
                         });

// teardown and damaged installs

TEST_F(IceCreamTest, WithoutAnyOfItsPicturesTheSceneOpensBitesResetsAndLeaves) {
    startGameWithoutResources();
    run(IceCream::scene());
    seconds(0.5f);
    // Every picture has no size: the ice cream's box shrinks to its clipper's place, the centre
    // of the screen, and the button's to the top left corner.
    const Vec2 centre = VisibleRect::center();
    press(centre);
    release(centre);
    EXPECT_EQ(bites(), 1u);
    for (const Vec2 at : {VisibleRect::left(), centre + Vec2{1, 1}, VisibleRect::leftTop()}) {
        press(at);
        release(at);
    }
    EXPECT_EQ(bites(), 0u);
    EXPECT_NE(scene()->getOuterClipper(), nullptr);
    Director::getInstance().replaceScene(IceCream::scene());
    frames(2);
    EXPECT_EQ(runningLayerClass(), "IceCream");
}

}  // namespace

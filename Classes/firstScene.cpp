/*
 * Lays out the home screen and turns its taps into scene changes. The constructor asks for the
 * menu tune, centres the play button and places the other items by the upper corners of the
 * visible rectangle. Play leads straight to the letter picker; the grown-ups label and the icon
 * first store, under one shared key, what they want from the parental gate and then go to it.
 */
#include "firstScene.h"

#include "MenuTunes.h"
#include "ParentalGate.h"
#include "PictureButton.h"
#include "SceneWithLayer.h"
#include "VisibleRect.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "letterScene.h"

using namespace sprig;

namespace {
enum Tag { kPlayTag = 1, kGrownUpsTag = 2, kCompanionAppTag = 3, kCaptionTag = 4 };
const char* const kFont = "fonts/Architects Daughter.ttf";
}  // namespace

Scene* firstScene::scene() { return sceneWithLayer(new firstScene()); }

firstScene::firstScene() {
    Layer::init();
    setTouchEnabled(true);
    const Director& director = Director::getInstance();
    windowSize_ = director.getWinSize();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();

    Sprite* background = Sprite::create("letters/bgs/homebg.png");
    background->setAnchorPoint(Vec2::ZERO);
    background->setPosition(Vec2::ZERO);
    addChild(background, 0);

    addBackgroundMusic();

    MenuItemSprite* play = dimmingImageItem("blankbtn.png", [this](Ref* sender) { menuCallback(sender); });
    play->setTag(kPlayTag);
    Menu* playMenu = Menu::createWithItems({play});
    playMenu->alignItemsHorizontally();
    playMenu->setPosition(VisibleRect::center());
    addChild(playMenu, 1000);

    MenuItemLabel* grownUps = MenuItemLabel::create(Label::create("For Grown Ups", kFont, 15),
                                                    [this](Ref* sender) { iButton(sender); });
    grownUps->setTag(kGrownUpsTag);
    MenuItemSprite* icon = dimmingImageItem("nr_icon_android.png", [this](Ref*) { openURL(); });
    icon->setTag(kCompanionAppTag);
    // Made without a callback, so the icon above it is what reacts to a tap.
    MenuItemLabel* caption = MenuItemLabel::create(Label::create("Rhymes", kFont, 13));
    caption->setTag(kCaptionTag);

    // Half the item's size plus a margin turns a corner into a centre: an icon 60 wide is centred
    // 35 from the left edge, which leaves a gap of 5. The caption's centre lies 12 - 5 = 7 points
    // below the icon's bottom edge.
    const Size g = grownUps->getContentSize();
    grownUps->setPosition({VisibleRect::rightTop().x - g.width * 0.5f - 5, VisibleRect::rightTop().y - g.height * 0.5f});
    const Size i = icon->getContentSize();
    icon->setPosition({VisibleRect::leftTop().x + i.width * 0.5f + 5, VisibleRect::leftTop().y - i.height * 0.5f - 5});
    caption->setPosition({VisibleRect::leftTop().x + i.width * 0.5f + 5, VisibleRect::leftTop().y - i.height - 12});

    Menu* corners = Menu::createWithItems({grownUps, icon, caption});
    // The item positions above are worked out in layer coordinates, so the menu itself has to sit
    // at the origin.
    corners->setPosition(Vec2::ZERO);
    addChild(corners, 1001);
}

firstScene::~firstScene() {
    unscheduleAllCallbacks();
    // The children go before the texture clean-up: while sprites still hold their textures, those
    // do not count as unused.
    removeAllChildrenWithCleanup(true);
    Director::getInstance().getTextureCache().removeUnusedTextures();
}

void firstScene::addBackgroundMusic() { addMenuBackgroundMusic(); }

void firstScene::menuCallback(Ref*) { Director::getInstance().replaceScene(letterScene::scene()); }

void firstScene::iButton(Ref*) {
    KeyValueStore& store = KeyValueStore::getInstance();
    // Stored before the gate scene is built. openURL() writes the same key, so only the latest
    // choice is kept.
    store.setString("parentalGate", "CreditView");
    store.flush();
    Director::getInstance().replaceScene(ParentalGate::scene());
}

void firstScene::openURL() {
    // Links out of a children's app sit behind the parental gate: the icon asks the gate to open
    // the companion app's store page once a grown-up has passed it.
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setString("parentalGate", ParentalGate::kCompanionAppDestination);
    store.flush();
    Director::getInstance().replaceScene(ParentalGate::scene());
}

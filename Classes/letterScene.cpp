/*
 * Builds the letter picker from the "order" list in letters.plist and opens the scene of the
 * letter that is tapped. The constructor makes a transparent container and addAlphabets() fills it
 * with one menu item per entry, tagged with its place in the list counted from 1. letterClicked()
 * stores that tag as the current letter and uses it to look up the scene to make, so the order of
 * the list decides which scene a button opens.
 */
#include "letterScene.h"

#include "AlphabetScenes/LetterTable.h"
#include "GameManager.h"
#include "LearningModes.h"
#include "PictureButton.h"
#include "SceneWithLayer.h"
#include "VisibleRect.h"
#include "engine/base/Log.h"
#include "engine/data/Plist.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "firstScene.h"
#include "MenuTunes.h"

using namespace sprig;

namespace {
constexpr int kHomeButtonTag = 1;
constexpr float kLetterFontSize = 45;
const char* const kFont = "fonts/Architects Daughter.ttf";

// The list names each letter by its capital; anything else in it is shown as it is.
std::string inCase(const std::string& entry, LetterCase shown) {
    // Only a single character from A to Z is converted; an entry such as "Ch" or an empty one
    // comes back unchanged.
    if (entry.size() != 1 || entry[0] < 'A' || entry[0] > 'Z') return entry;
    return letterText(entry[0], shown);
}

// The rows are spaced by the first letter's width, and three rows of pairs as wide as that are
// too wide for the screen: pairs are drawn as wide as the capital alone would be.
float letterFontSize(const std::string& first, LetterCase shown) {
    // With an empty first entry there is no width to compare, so the normal size is used.
    if (shown != LetterCase::Both || first.empty()) return kLetterFontSize;
    const float alone = Label::create(first, kFont, kLetterFontSize)->getContentSize().width;
    const float pair = Label::create(inCase(first, shown), kFont, kLetterFontSize)->getContentSize().width;
    // If the capital is 30 wide and the pair 50, the size becomes 45 * 30 / 50 = 27. The test for
    // alone > 0 keeps a capital without width from giving a size of 0.
    return pair > alone && alone > 0 ? kLetterFontSize * alone / pair : kLetterFontSize;
}
}  // namespace

Scene* letterScene::scene() { return sceneWithLayer(new letterScene()); }

letterScene::letterScene() {
    Layer::init();
    setTouchEnabled(true);
    const Director& director = Director::getInstance();
    windowSize_ = director.getWinSize();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();

    addBackgroundMusic();

    Sprite* background = Sprite::create("letters/bgs/homebg2.png");
    background->setAnchorPoint(Vec2::ZERO);
    background->setPosition(Vec2::ZERO);
    addChild(background, 0);

    MenuItemSprite* home = dimmingImageItem("homebutton.png", [this](Ref* sender) { menuCallback(sender); });
    home->setTag(kHomeButtonTag);
    // Anchored at its upper right corner, hence the whole width in the x below: a button 40 wide
    // has its right edge at 45 and its left edge 5 from the screen's.
    home->setAnchorPoint({1, 1});
    home->setPosition({VisibleRect::leftTop().x + home->getContentSize().width + 5, VisibleRect::leftTop().y - 5});
    Menu* homeMenu = Menu::createWithItems({home});
    homeMenu->setPosition(Vec2::ZERO);
    addChild(homeMenu, 1000);

    lettersContainer_ = LayerColor::create(Color4B{0, 0, 0, 0}, windowSize_.width, windowSize_.height);
    lettersContainer_->setPosition(Vec2::ZERO);
    addChild(lettersContainer_, 0);

    // Comes after the container is made, because the finished menu is added to it.
    addAlphabets();
}

letterScene::~letterScene() {
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
    Director::getInstance().getTextureCache().removeUnusedTextures();
}

void letterScene::addAlphabets() {
    const Value order = readPlist("letters.plist")["order"];
    if (order.type() != Value::Type::Array) {
        // Without the list there are no letter buttons; home and the tune still work.
        log("letters.plist has no \"order\" array: the picker shows no letters");
        return;
    }
    // A reference into `order`, which therefore has to stay alive until the loop is done.
    const ValueVector& entries = order.asArray();
    const LetterCase shown = GameManager::sharedGameManager()->getLetterCase();
    const float fontSize = letterFontSize(entries.empty() ? std::string() : entries.front().asString(), shown);
    // The place of the next letter, measured from the top left and turned into the engine's upward
    // y by convertToGL. Each pass uses the values and then sets them for the letter after it.
    int x = 80;
    int y = 110;
    float firstWidth = 0;
    std::vector<MenuItem*> items;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        Label* label = Label::create(inCase(entries[n].asString(), shown), kFont, fontSize);
        MenuItemLabel* item = MenuItemLabel::create(label, [this](Ref* sender) { letterClicked(sender); });
        item->setTag(i);
        item->setColor(Color3B::WHITE);
        item->setPosition(Director::getInstance().convertToGL(Vec2(static_cast<float>(x), static_cast<float>(y))));
        // The first letter's width sets every step, so wide and narrow letters stand at equal
        // distances.
        if (i == 1) firstWidth = item->getContentSize().width;
        const float h = item->getContentSize().height;
        // Rows of nine, nine and the rest, each row shifted right by half a letter more.
        if (i <= 8) {
            // With a first width of 30 the row runs 80, 120, 160 and so on up to 400. The cast
            // drops fractions at each step: a width of 30.5 also gives 120 and then 160.
            x = static_cast<int>(x + (firstWidth + 10));
        } else if (i == 9) {
            // Letter 9 ends the first row and sets the start of the second: for a width of 30 and
            // a height of 60, x = 95 and y = 155.
            x = static_cast<int>(firstWidth * 0.5f + 80);
            y = static_cast<int>(110 + 0.75f * h);
        } else if (i <= 17) {
            x = static_cast<int>(x + (firstWidth + 10));
            y = static_cast<int>(110 + 0.75f * h);
        } else if (i == 18) {
            // Letter 18 does the same for the third row: with those sizes, x = 110 and y = 200.
            x = static_cast<int>(firstWidth + 80);
            y = static_cast<int>(110 + 1.5f * h);
        } else {
            x = static_cast<int>(x + (firstWidth + 10));
            y = static_cast<int>(110 + 1.5f * h);
        }
        items.push_back(item);
    }
    Menu* letters = Menu::createWithItems(items);
    // At the origin, like the container, so the converted positions hold on the screen.
    letters->setPosition(Vec2::ZERO);
    lettersContainer_->addChild(letters);
}

void letterScene::addBackgroundMusic() { addMenuBackgroundMusic(); }

void letterScene::letterClicked(Ref* item) {
    const int tag = static_cast<Node*>(item)->getTag();
    log("tag %d", tag);
    KeyValueStore& store = KeyValueStore::getInstance();
    // Written before the letter's scene is made, so the new scene can already read it.
    store.setInt("currentAlphabet", tag);
    store.flush();
    // A tag without an entry in the letter table leaves the picker open, though the tag has been
    // stored.
    if (const LetterEntry* entry = letterEntry(tag)) Director::getInstance().replaceScene(entry->makeScene());
}

void letterScene::menuCallback(Ref* sender) {
    // The cast needs a sender that is a Node, as the menu item is; any other tag is ignored.
    if (static_cast<Node*>(sender)->getTag() == kHomeButtonTag)
        Director::getInstance().replaceScene(firstScene::scene());
}

/*
 * Builds the grown-ups' settings page: a column of learning choices and captioned links, with
 * corner buttons for home, credits and music. The constructor reads the screen measures first
 * because the column is laid out from them, then adds the backdrop, the column and the corner
 * buttons. A tap on a link or its caption reaches creditLink, which picks the action by tag and
 * hands an address or text to the platform side. The music button goes through setBgMusic, which
 * keeps the stored setting, the button's picture and the sound in step.
 */
#include "InfoScene.h"

#include <algorithm>
#include <string>

#include "ActivityCalls.h"
#include "CreditScene.h"
#include "GameManager.h"
#include "GrownUpsMenus.h"
#include "LearningRows.h"
#include "LinkConfig.h"
#include "MenuTunes.h"
#include "SceneWithLayer.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Director.h"
#include "firstScene.h"

using namespace sprig;

namespace {
// Home and music share the value 1, so a search by tag has to start from the menu that holds the
// wanted button.
enum CornerTag { kHomeTag = 1, kInfoTag = 2, kMusicTag = 1 };
// The link tags must run from 1 without gaps in the order of kLinks, since the loops and lookups
// use tag - 1. The first learning tag has to stay above the last link tag to keep the two groups
// apart.
enum LinkTag { kRateTag = 1, kFacebookTag = 2, kTwitterTag = 3, kMailTag = 4, kFirstLearningTag = 5 };

struct LinkEntry {
    const char* image;
    const char* caption;
};
// By tag - 1.
const LinkEntry kLinks[] = {
    {"ratebutton.png", "Rate the app on the Play Store"},
    {"facebookbutton.png", "Like us on Facebook"},
    {"twitterbutton.png", "Follow us on Twitter"},
    {"emailbutton.png", "For any queries, email us."},
};
// What the platform side's mail composer is handed; the address comes from its own configuration.
const char* const kMailText = "123456789";
constexpr float kCaptionFontSize = 15;
constexpr float kButtonGap = 10;
constexpr float kPageMargin = 5;

// The captions' shared box: wide enough for the longest caption on one line, so that on a narrow
// screen no caption wraps out of line with its button, but never wider than `room`.
float captionColumnWidth(float width, float room) {
    // A label made without a box is used here just to measure the caption's width on one line.
    for (const LinkEntry& link : kLinks)
        width = std::max(width, Label::create(link.caption, kGrownUpsFont, kCaptionFontSize)->getContentSize().width);
    return std::min(width, room);
}
}  // namespace

Scene* InfoScene::scene() { return sceneWithLayer(new InfoScene()); }

InfoScene::InfoScene() {
    Layer::init();
    log("settings init method...");
    const Director& director = Director::getInstance();
    windowSize_ = director.getWinSize();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();

    addGrownUpsBackdrop(*this);

    addSlidingView();
    addCornerButtons();
}

InfoScene::~InfoScene() {
    linksPanel_ = nullptr;
    removeAllChildrenWithCleanup(true);
}

void InfoScene::addCornerButtons() {
    MenuItemSprite* home = dimmingImageItem("homebutton.png", [this](Ref* sender) { closeSettingView(sender); });
    home->setTag(kHomeTag);
    placeInTopLeftCorner(home);
    Menu* homeMenu = Menu::createWithItems({home});
    homeMenu->setPosition(Vec2::ZERO);
    addChild(homeMenu, 0);

    MenuItemSprite* info = dimmingImageItem("ibutton.png", [this](Ref* sender) { openCreditView(sender); });
    info->setTag(kInfoTag);
    Menu* infoMenu = Menu::createWithItems({info});
    infoMenu->setPosition(Vec2::ZERO);
    addChild(infoMenu, 1001);
    const Size i = info->getContentSize();
    info->setPosition({VisibleRect::rightTop().x - i.width * 0.5f - 5, VisibleRect::rightTop().y - i.height * 0.5f - 5});

    MenuItemSprite* music = MenuItemSprite::create(Sprite::create("sound_on.png"), Sprite::create("sound_on.png"),
                                                   [this](Ref* sender) { bgMusic(sender); });
    music->setTag(kMusicTag);
    music->setAnchorPoint({0.5f, 0.5f});
    // The negation turns "music is on" into the "off" argument, so opening the page writes the
    // stored value back unchanged and brings the picture and the sound into line with it.
    setBgMusic(!GameManager::sharedGameManager()->getBackgroundMusic(), music);
    Menu* musicMenu = Menu::createWithItems({music});
    musicMenu->setPosition(Vec2::ZERO);
    addChild(musicMenu, 1001);
    const Size m = music->getContentSize();
    music->setPosition({VisibleRect::leftBottom().x + 5 + m.width * 0.5f, VisibleRect::leftBottom().y + 5 + m.height * 0.5f});
}

void InfoScene::addSlidingView() {
    const Size v = visibleSize_;
    const Vec2 c = VisibleRect::center();
    linksPanel_ = Layer::create();
    const auto link = [this](Ref* sender) { creditLink(sender); };

    std::vector<MenuItem*> buttons;
    for (int tag = kRateTag; tag <= kMailTag; ++tag) {
        const char* image = kLinks[tag - 1].image;
        MenuItemSprite* button = MenuItemSprite::create(Sprite::create(image), Sprite::create(image), link);
        button->setTag(tag);
        buttons.push_back(button);
    }
    const float captionX = c.x + buttons[kTwitterTag - 1]->getContentSize().width * 1.5f;
    // A box centred on captionX reaches the right margin when it is twice as wide as the distance
    // between them. With a visible width of 480, the middle at 240 and a button 40 wide, captionX
    // is 300 and the room is 2 * 175 = 350; the box starts at 220.8 and may grow to 350.
    const float columnWidth = captionColumnWidth(v.width * 2.3f / 5, 2 * (VisibleRect::right().x - 5 - captionX));
    std::vector<MenuItem*> captions;
    for (int tag = kRateTag; tag <= kMailTag; ++tag) {
        Label* text = Label::create(kLinks[tag - 1].caption, kGrownUpsFont, kCaptionFontSize, {columnWidth, 0},
                                    TextAlignment::Left);
        MenuItemLabel* caption = MenuItemLabel::create(text, link);
        caption->setTag(tag);
        captions.push_back(caption);
    }
    const LearningRows learning = makeLearningRows(kFirstLearningTag, columnWidth, kCaptionFontSize);

    // One column from the top: the learning group under its heading, then the links. Its short
    // heading and captions may share the top band with the corner buttons; everything shrinks
    // alike where the screen is too short for the whole column.
    std::vector<MenuItem*> columnButtons = learning.buttons;
    // Buttons and captions are paired by index below, so both lists are joined in the same order,
    // and the learning rows must bring as many captions as buttons.
    columnButtons.insert(columnButtons.end(), buttons.begin(), buttons.end());
    std::vector<MenuItem*> columnCaptions = learning.captions;
    columnCaptions.insert(columnCaptions.end(), captions.begin(), captions.end());
    const float headingHeight = learning.heading->getContentSize().height;
    float rows = 0;
    for (const MenuItem* button : columnButtons) rows += kButtonGap + button->getContentSize().height;
    const float top = VisibleRect::top().y - kPageMargin;
    // The room left under the heading divided by the room the rows want, capped at 1. With 290
    // points left, rows of 400 give 0.725 and rows of 200 keep their full size. The link buttons'
    // gaps alone keep the divisor above zero.
    const float scale = std::min(1.0f, (top - headingHeight - VisibleRect::bottom().y - kPageMargin) / rows);
    learning.heading->setAnchorPoint({0, 0.5f});
    learning.heading->setPosition({captionX - columnWidth * 0.5f, top - headingHeight * 0.5f});
    float y = top - headingHeight;
    for (std::size_t n = 0; n < columnButtons.size(); ++n) {
        const float height = columnButtons[n]->getContentSize().height * scale;
        // y goes to the row's middle here and to its lower edge after the placing, so buttons of
        // different heights do not overlap. At scale 1 a 40-point button takes 10 + 20 now and 20
        // afterwards.
        y -= kButtonGap * scale + height * 0.5f;
        columnButtons[n]->setScale(scale);
        columnButtons[n]->setPosition({c.x - v.width * 0.25f + 20, y});
        columnCaptions[n]->setPosition({captionX, y});
        y -= height * 0.5f;
    }
    Menu* buttonMenu = Menu::createWithItems(columnButtons);
    buttonMenu->setPosition(Vec2::ZERO);
    linksPanel_->addChild(buttonMenu, 1001);
    Menu* captionMenu = Menu::createWithItems(columnCaptions);
    captionMenu->setPosition(Vec2::ZERO);
    linksPanel_->addChild(captionMenu, 1002);
    linksPanel_->addChild(learning.heading, 1002);

    linksPanel_->setContentSize(VisibleRect::getVisibleRect().size);
    linksPanel_->setPosition(Vec2::ZERO);
    addChild(linksPanel_.get());
}

void InfoScene::creditLink(Ref* sender) {
    // A link button and its caption carry the same tag and so reach the same case. The cast is
    // unchecked: the sender must be a Node.
    switch (static_cast<Node*>(sender)->getTag()) {
        // The pointer may belong to a temporary string that ends with this statement, so it must
        // not be kept for later.
        case kRateTag: openURL(configuredLink(links::kAppStorePage).c_str()); break;
        case kFacebookTag: openURL(configuredLink(links::kFacebookPage).c_str()); break;
        case kTwitterTag: openURL(configuredLink(links::kTwitterPage).c_str()); break;
        case kMailTag: sendMailUsingMailer(kMailText); break;
        default: break;
    }
}

// The address must not be null, because its first character is read.
void InfoScene::openURL(const char* address) {
    // An address missing from the configuration opens nothing rather than an empty page.
    if (*address) callActivityStringMethod("openURL", address);
}

void InfoScene::sendMailUsingMailer(const char* text) { callActivityStringMethod("sendMailUsingMailer", text); }

void InfoScene::bgMusic(Ref* sender) {
    // Passing the current state as "off" makes this a toggle: with music on, off is true and the
    // music stops.
    setBgMusic(GameManager::sharedGameManager()->getBackgroundMusic(), static_cast<MenuItemSprite*>(sender));
}

void InfoScene::setBgMusic(bool off, MenuItemSprite* item) {
    GameManager::sharedGameManager()->setBackgroundMusic(!off);
    item->setNormalImage(Sprite::create(off ? "sound_off.png" : "sound_on.png"));
    if (off)
        AudioEngine::getInstance().pauseBackgroundMusic();
    else
        resumeOrStartMenuMusic();
}

void InfoScene::closeSettingView(Ref*) { Director::getInstance().replaceScene(firstScene::scene()); }

void InfoScene::openCreditView(Ref*) { Director::getInstance().replaceScene(CreditScene::scene()); }

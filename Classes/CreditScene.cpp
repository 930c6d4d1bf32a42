/*
 * Shows the credit lines as a tall, disabled menu that is dragged up and down under a framing
 * picture, with a back button that returns to InfoScene. The constructor counts the lines before
 * it builds the column, since the column's height and the drag limit both come from that count.
 * The touch handlers move the column and keep its place in a file-level variable, from which the
 * next page starts.
 */
#include "CreditScene.h"

#include "CreditLines.h"
#include "GrownUpsMenus.h"
#include "InfoScene.h"
#include "SceneWithLayer.h"
#include "VisibleRect.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace sprig;

namespace {
constexpr int kBackTag = 1;
constexpr int kFirstLineZ = 10000;
constexpr float kLineFontSize = 8;

// Outlives the page: reopening the credits in the same run shows them where they were left.
Vec2 s_scrollPosition;
}  // namespace

Vec2 CreditScene::scrollPosition() { return s_scrollPosition; }

void CreditScene::resetScrollPosition() { s_scrollPosition = Vec2::ZERO; }

Scene* CreditScene::scene() { return sceneWithLayer(new CreditScene()); }

CreditScene::CreditScene() {
    Layer::init();
    log("settings init method...");
    const Director& director = Director::getInstance();
    windowSize_ = director.getWinSize();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();

    addGrownUpsBackdrop(*this);

    lineCount_ = static_cast<int>(creditLines().size());
    addSlidingView();

    // Drawn over the lines; they show through its window.
    Sprite* frame = Sprite::create("letters/bgs/creditbg2.png");
    frame->setAnchorPoint(Vec2::ZERO);
    frame->setPosition(Vec2::ZERO);
    addChild(frame, 0);

    MenuItemSprite* back = dimmingImageItem("prvbutton.png", [this](Ref* sender) { closeSettingView(sender); });
    back->setTag(kBackTag);
    placeInTopLeftCorner(back);
    Menu* backMenu = Menu::createWithItems({back});
    backMenu->setPosition(Vec2::ZERO);
    addChild(backMenu, 0);
}

CreditScene::~CreditScene() { removeAllChildrenWithCleanup(true); }

void CreditScene::addSlidingView() {
    setTouchEnabled(true);
    const Size v = visibleSize_;
    const Vec2 c = VisibleRect::center();
    const Vec2 t = VisibleRect::top();
    const std::vector<std::string>& lines = creditLines();

    creditsMenu_ = Menu::create();
    for (int i = 0; i < lineCount_; ++i) {
        Label* text = Label::create(lines[i], kGrownUpsFont, kLineFontSize, {v.width * 3.5f / 5, LINE_SPACE},
                                    TextAlignment::Left);
        MenuItemLabel* line = MenuItemLabel::create(text, [this](Ref* sender) { creditLink(sender); });
        creditsMenu_->addChild(line, i + kFirstLineZ);
        // Rows hang down from the point halfway between the centre and the top. With a visible
        // area from y 0 to 320 that point is 240, so the first line is at 227 and the 72nd at 240
        // - 936 = -696, below the screen until the column is dragged up.
        line->setPosition({c.x + 30, c.y + (t.y - c.y) * 0.5f - (i + 1) * LINE_SPACE});
    }
    // The lines only scroll; a tap on one does nothing.
    creditsMenu_->setEnabled(false);
    creditsMenu_->setContentSize({VisibleRect::getVisibleRect().size.width, (lineCount_ + 1) * LINE_SPACE});
    creditsMenu_->setPosition(s_scrollPosition);
    addChild(creditsMenu_);
}

void CreditScene::creditLink(Ref*) {}

void CreditScene::touchesBegan(const TouchSet& touches) {
    // Only the first touch of the set steers the column.
    if (!touches.empty()) touchStart_ = touches.front()->location;
}

void CreditScene::touchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    const Vec2 location = touches.front()->location;
    const Vec2 position = creditsMenu_->getPosition();
    const Vec2 next{position.x, position.y + location.y - touchStart_.y};
    // The highest place of the column. With 72 lines and a visible height of 320 it is 73 * 13 -
    // 160 = 789, which lifts the last line from -696 to 93.
    const float topLimit = (lineCount_ + 1) * LINE_SPACE - VisibleRect::getVisibleRect().size.height * 0.5f;
    // A clamped step keeps the touch start, so the column follows again only once the finger is
    // back past the point where it stopped.
    if (next.y < 0) {
        creditsMenu_->setPosition(Vec2::ZERO);
    } else if (next.y > topLimit) {
        creditsMenu_->setPosition({0, topLimit});
    } else {
        creditsMenu_->setPosition(next);
        // The next step is measured from here. Without this the distance already moved would be
        // added again on each event.
        touchStart_ = location;
        s_scrollPosition = next;
    }
}

void CreditScene::closeSettingView(Ref*) { Director::getInstance().replaceScene(InfoScene::scene()); }

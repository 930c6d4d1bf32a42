/*
 * Sets a small task, to touch one random shape two or three times, and leads on to the stored
 * destination once it is done. The constructor draws the shape and the number of taps, writes the
 * question and lays out the three shapes in random order. Each tap goes through
 * submitButtonClicked, which keeps the running count and calls openViews when it reaches the
 * required number. The home button leaves for the first scene without the task.
 */
#include "ParentalGate.h"

#include <cstdio>

#include "ActivityCalls.h"
#include "GrownUpsMenus.h"
#include "InfoScene.h"
#include "LinkConfig.h"
#include "SceneWithLayer.h"
#include "VisibleRect.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "firstScene.h"

using namespace sprig;

namespace {
constexpr int kHomeTag = 3;
constexpr int kShapeTagBase = 100;  // triangle 100, square 101, circle 102
constexpr float kPressedShapeScale = 0.85f;
constexpr float kHeadingLineHeight = 30;
// The order here, in shapeNames_ and in the tags must be the same, because one index stands for
// the shape in all three.
const char* const kShapeImages[] = {"triangleimg.png", "squareimg.png", "circleimg.png"};

// The same picture, shrunk about its centre while pressed.
MenuItemSprite* shapeItem(int shape, MenuItem::Callback callback) {
    Sprite* pressed = Sprite::create(kShapeImages[shape]);
    pressed->setScale(kPressedShapeScale);
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create(kShapeImages[shape]), pressed, std::move(callback));
    const Size size = item->getContentSize();
    // Moves the smaller picture by half of the room it frees on each axis: a picture 100 wide
    // shrinks to 85 and is shifted by 7.5.
    pressed->setPosition({size.width * (1 - kPressedShapeScale) * 0.5f, size.height * (1 - kPressedShapeScale) * 0.5f});
    item->setTag(kShapeTagBase + shape);
    return item;
}
}  // namespace

Scene* ParentalGate::scene() { return sceneWithLayer(new ParentalGate()); }

ParentalGate::ParentalGate() {
    Layer::init();
    const Director& director = Director::getInstance();
    windowSize_ = director.getWinSize();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();

    Sprite* background = Sprite::create("letters/bgs/homebg2.png");
    background->setAnchorPoint(Vec2::ZERO);
    background->setPosition(Vec2::ZERO);
    addChild(background, 0);

    MenuItemSprite* home = dimmingImageItem("homebutton.png", [this](Ref* sender) { closeView(sender); });
    home->setTag(kHomeTag);
    placeInTopLeftCorner(home);
    Menu* homeMenu = Menu::createWithItems({home});
    homeMenu->setPosition(Vec2::ZERO);
    addChild(homeMenu, 1001);

    // The heading is laid out as a line 30 points high, but its label takes the height the font
    // needs: a box of 30 would cut off the descenders of the 26-point text.
    Label* heading = Label::create("For Grown Ups!", kGrownUpsFont, 26, {visibleSize_.width * 4 / 5, 0},
                                   TextAlignment::Center);
    heading->setPosition({VisibleRect::center().x, VisibleRect::top().y - kHeadingLineHeight * 1.5f});
    addChild(heading, 0);

    shapeNames_ = {"triangle", "square", "circle"};
    const uint32_t a = sprig::arc4random();
    const uint32_t b = sprig::arc4random();
    shapeToFind_ = static_cast<int>(a % shapeNames_.size());
    // The remainder is 0 or 1, so the number of taps is 2 or 3.
    tapsRequired_ = static_cast<int>(b % 2) + 2;

    char question[64];
    // The longest question, "Touch the triangle 3 times.", has 27 characters and fits the buffer
    // with its end mark. Longer shape names or wording must stay below 64, or snprintf cuts the
    // text off.
    std::snprintf(question, sizeof question, "Touch the %s %d times.", shapeNames_[shapeToFind_].c_str(), tapsRequired_);
    questionLabel_ = Label::create(question, kGrownUpsFont, 20, {visibleSize_.width, 50}, TextAlignment::Center);
    // Measured down from the heading, which must therefore have its position by now.
    questionLabel_->setPosition({VisibleRect::center().x, heading->getPositionY() - questionLabel_->getContentSize().height});
    addChild(questionLabel_, 0);

    tapCount_ = 0;
    addShapeButtons();
}

ParentalGate::~ParentalGate() { removeAllChildrenWithCleanup(true); }

void ParentalGate::addShapeButtons() {
    // The callback holds a bare pointer to this layer, so the shape items must not be tapped after
    // the layer is gone.
    const auto submit = [this](Ref* sender) { submitButtonClicked(sender); };
    triangleItem_ = shapeItem(0, submit);
    squareItem_ = shapeItem(1, submit);
    circleItem_ = shapeItem(2, submit);
    Menu* shapes = Menu::createWithItems({triangleItem_, squareItem_, circleItem_});
    shapes->setPosition(Vec2::ZERO);

    // The triangle's size sets the spacing for all three shapes, which assumes pictures of about
    // equal size. At a width of 100 the centres lie 150 apart, leaving gaps of 50.
    const Size w = triangleItem_->getContentSize();
    const Vec2 c = VisibleRect::center();
    const float y = c.y - w.height * 0.25f;
    const Vec2 places[] = {{c.x - w.width * 1.5f, y}, {c.x, y}, {c.x + w.width * 1.5f, y}};

    // Three distinct places, each order equally likely.
    const int i = static_cast<int>(sprig::arc4random() % 3);
    int j = static_cast<int>(sprig::arc4random() % 3);
    while (j == i) j = static_cast<int>(sprig::arc4random() % 3);
    // Draws again until it hits the one place left. With i = 2 and j = 0 only k = 1 ends the loop:
    // the triangle stands right, the square left and the circle in the middle.
    int k = static_cast<int>(sprig::arc4random() % 3);
    while (k == i || k == j) k = static_cast<int>(sprig::arc4random() % 3);
    triangleItem_->setPosition(places[i]);
    squareItem_->setPosition(places[j]);
    circleItem_->setPosition(places[k]);
    addChild(shapes, 1002);
}

void ParentalGate::submitButtonClicked(Ref* sender) {
    // Turns the tag back into the shape's index: 102 % 100 = 2, the circle.
    const int tag = static_cast<Node*>(sender)->getTag() % kShapeTagBase;
    // A wrong shape throws away the taps so far. If three squares are asked for, square, square,
    // circle leaves the count at 0 and three more squares are needed.
    tapCount_ = tag == shapeToFind_ ? tapCount_ + 1 : 0;
    log("tag :%d imageToFind:%d tapCount:%d", tag, shapeToFind_, tapCount_);
    // Tested for equality, so one more right tap before the scene changes takes the count past the
    // number and does not open the destination twice.
    if (tapCount_ == tapsRequired_) openViews();
}

void ParentalGate::openViews() {
    // Read only when the task is done, so the caller must have stored it before then. A text that
    // matches neither destination leaves the gate on screen.
    const std::string destination = KeyValueStore::getInstance().getString("parentalGate");
    log("parentalGate %s ", destination.c_str());
    if (destination == kCreditViewDestination) {
        log("CreditView");
        Director::getInstance().replaceScene(InfoScene::scene());
    } else if (destination == kCompanionAppDestination) {
        openCompanionAppStorePage();
        Director::getInstance().replaceScene(firstScene::scene());
    }
}

void ParentalGate::openCompanionAppStorePage() {
    const std::string address = configuredLink(links::kCompanionAppStorePage);
    // Without an address the platform side is not called, and configuredLink has already logged
    // why; openViews goes home in either case.
    if (!address.empty()) callActivityStringMethod("openURL", address);
}

void ParentalGate::closeView(Ref*) { Director::getInstance().replaceScene(firstScene::scene()); }

/*
 * Adds the shared backdrop to a page and places a corner button, reading the screen measures at
 * the moment of the call, so neither function follows a later change of size by itself.
 */
#include "GrownUpsMenus.h"

#include "VisibleRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

const char* const kGrownUpsFont = "fonts/Architects Daughter.ttf";

namespace {
constexpr float kCornerInset = 5;
constexpr float kBackdropScale = 1.15f;
}  // namespace

void addGrownUpsBackdrop(Node& layer) {
    const Size window = Director::getInstance().getWinSize();
    LayerColor* tint = LayerColor::create(Color4B{0, 255, 0, 0}, window.width, window.height);
    tint->setAnchorPoint(Vec2::ZERO);
    layer.addChild(tint, 0);

    Sprite* background = Sprite::create("letters/bgs/homebg2.png");
    background->setAnchorPoint(Vec2::ZERO);
    background->setPosition(Vec2::ZERO);
    layer.addChild(background, 0);

    Sprite* backdrop = Sprite::create("blankbtn.png");
    backdrop->setPosition(VisibleRect::center());
    backdrop->setScale(kBackdropScale);
    layer.addChild(backdrop, 0);
}

void placeInTopLeftCorner(MenuItem* item) {
    // The half sizes turn a corner into a centre, which counts on the item being anchored in its
    // middle. A 40 by 30 item with the visible corner at (0, 320) goes to (25, 300).
    const Size size = item->getContentSize();
    item->setPosition({VisibleRect::leftTop().x + kCornerInset + size.width * 0.5f,
                       VisibleRect::leftTop().y - kCornerInset - size.height * 0.5f});
}

#include "GrownUpsMenus.h"

#include "VisibleRect.h"

using namespace sprig;

const char* const kGrownUpsFont = "fonts/Architects Daughter.ttf";

namespace {
constexpr unsigned char kPressedOpacity = 200;
constexpr float kCornerInset = 5;
}  // namespace

MenuItemSprite* dimmingImageItem(const char* path, MenuItem::Callback callback) {
    Sprite* pressed = Sprite::create(path);
    pressed->setOpacity(kPressedOpacity);
    return MenuItemSprite::create(Sprite::create(path), pressed, std::move(callback));
}

void placeInTopLeftCorner(MenuItem* item) {
    const Size size = item->getContentSize();
    item->setPosition({VisibleRect::leftTop().x + kCornerInset + size.width * 0.5f,
                       VisibleRect::leftTop().y - kCornerInset - size.height * 0.5f});
}

/*
 * Builds a menu item from two separate sprites of the same image, both mirrored alike, with only
 * the pressed one's opacity lowered.
 */
#include "PictureButton.h"

using namespace sprig;

namespace {
constexpr unsigned char kPressedOpacity = 200;

Sprite* picture(const char* path, bool mirrored) {
    Sprite* image = Sprite::create(path);
    image->setFlippedX(mirrored);
    return image;
}
}  // namespace

MenuItemSprite* dimmingImageItem(const char* path, MenuItem::Callback callback, bool mirrored) {
    Sprite* pressed = picture(path, mirrored);
    pressed->setOpacity(kPressedOpacity);
    return MenuItemSprite::create(picture(path, mirrored), pressed, std::move(callback));
}

#include "GrownUpsMenus.h"

#include "VisibleRect.h"

using namespace sprig;

const char* const kGrownUpsFont = "fonts/Architects Daughter.ttf";

namespace {
constexpr float kCornerInset = 5;
}  // namespace

void placeInTopLeftCorner(MenuItem* item) {
    const Size size = item->getContentSize();
    item->setPosition({VisibleRect::leftTop().x + kCornerInset + size.width * 0.5f,
                       VisibleRect::leftTop().y - kCornerInset - size.height * 0.5f});
}

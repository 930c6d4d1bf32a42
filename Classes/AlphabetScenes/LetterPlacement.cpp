#include "LetterPlacement.h"

#include <vector>

#include "VisibleRect.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using namespace sprig;

namespace {
constexpr float kButtonGap = 5;  // as far from a button as the buttons are from the screen's edges
constexpr float kClearlyShorter = 1;  // points

Rect moved(const Rect& box, Vec2 by) { return {box.origin + by, box.size}; }

bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// With a hair's room for the rounding of a box that was just moved onto the area's edge.
bool inside(const Rect& box, const Rect& area) {
    constexpr float kHair = 0.01f;
    return box.getMinX() >= area.getMinX() - kHair && box.getMaxX() <= area.getMaxX() + kHair &&
           box.getMinY() >= area.getMinY() - kHair && box.getMaxY() <= area.getMaxY() + kHair;
}

// The shift that brings `box` inside `area` along one axis (none when it already is).
float intoRange(float low, float high, float areaLow, float areaHigh) {
    if (low < areaLow) return areaLow - low;
    if (high > areaHigh) return areaHigh - high;
    return 0;
}

std::vector<Rect> buttonBoxes(const Node& layer) {
    std::vector<Rect> boxes;
    for (const Node* child : layer.getChildren()) {
        if (!dynamic_cast<const Menu*>(child)) continue;
        for (const Node* item : child->getChildren())
            if (dynamic_cast<const MenuItem*>(item)) boxes.push_back(item->getBoundingBoxInWorld());
    }
    return boxes;
}
}  // namespace

void keepLetterInView(Sprite& letter) {
    const Node* layer = letter.getParent();
    if (!layer) return;
    const Rect view = VisibleRect::getVisibleRect();
    const Rect box = letter.getBoundingBoxInWorld();
    Vec2 shift{intoRange(box.getMinX(), box.getMaxX(), view.getMinX(), view.getMaxX()),
               intoRange(box.getMinY(), box.getMaxY(), view.getMinY(), view.getMaxY())};

    const std::vector<Rect> buttons = buttonBoxes(*layer);
    const auto clear = [&](const Rect& b) {
        for (const Rect& button : buttons)
            if (overlaps(b, button)) return false;
        return inside(b, view);
    };
    for (const Rect& button : buttons) {
        const Rect at = moved(box, shift);
        if (!overlaps(at, button)) continue;
        // Of the four ways off the button, the shortest that lands clear of everything; up or down
        // unless sideways is clearly shorter, so that a letter in a corner keeps to its side.
        const Vec2 ways[] = {{0, button.getMinY() - kButtonGap - at.getMaxY()},
                             {0, button.getMaxY() + kButtonGap - at.getMinY()},
                             {button.getMinX() - kButtonGap - at.getMaxX(), 0},
                             {button.getMaxX() + kButtonGap - at.getMinX(), 0}};
        const Vec2* best = nullptr;
        for (const Vec2& way : ways) {
            if (!clear(moved(at, way))) continue;
            if (!best || way.length() < best->length() - kClearlyShorter) best = &way;
        }
        if (best) shift = shift + *best;
    }
    letter.setPosition(letter.getPosition() + shift);
}

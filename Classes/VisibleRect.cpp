/*
 * Keeps the director's visible origin and size as one rectangle and works out its edges, corners
 * and middle, with y growing upwards. Each getter calls lazyInit() first, so callers have nothing
 * to prepare, and forget() empties the rectangle so that the next getter asks the director again.
 */
#include "VisibleRect.h"

#include "engine/scene/Director.h"

using sprig::Rect;
using sprig::Size;
using sprig::Vec2;

Rect VisibleRect::s_visibleRect;

void VisibleRect::lazyInit() {
    // A size of 0 by 0 means "not read yet"; should the director itself report that size, it is
    // asked again on every call.
    if (s_visibleRect.size.width == 0.0f && s_visibleRect.size.height == 0.0f) {
        const sprig::Director& director = sprig::Director::getInstance();
        s_visibleRect = Rect(director.getVisibleOrigin(), director.getVisibleSize());
    }
}

// Relies on a default Rect having the zero size that lazyInit() tests for.
void VisibleRect::forget() { s_visibleRect = Rect(); }

Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_visibleRect;
}

Vec2 VisibleRect::left() {
    lazyInit();
    const Rect& r = s_visibleRect;
    return {r.origin.x, r.origin.y + r.size.height * 0.5f};
}

Vec2 VisibleRect::right() {
    lazyInit();
    const Rect& r = s_visibleRect;
    return {r.origin.x + r.size.width, r.origin.y + r.size.height * 0.5f};
}

Vec2 VisibleRect::top() {
    lazyInit();
    const Rect& r = s_visibleRect;
    return {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height};
}

Vec2 VisibleRect::bottom() {
    lazyInit();
    const Rect& r = s_visibleRect;
    return {r.origin.x + r.size.width * 0.5f, r.origin.y};
}

Vec2 VisibleRect::center() {
    lazyInit();
    const Rect& r = s_visibleRect;
    return {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f};
}

Vec2 VisibleRect::leftTop() {
    lazyInit();
    const Rect& r = s_visibleRect;
    return {r.origin.x, r.origin.y + r.size.height};
}

Vec2 VisibleRect::rightTop() {
    lazyInit();
    const Rect& r = s_visibleRect;
    return {r.origin.x + r.size.width, r.origin.y + r.size.height};
}

Vec2 VisibleRect::leftBottom() {
    lazyInit();
    return s_visibleRect.origin;
}

Vec2 VisibleRect::rightBottom() {
    lazyInit();
    const Rect& r = s_visibleRect;
    return {r.origin.x + r.size.width, r.origin.y};
}

Vec2 VisibleRect::clampInside(Vec2 point, Size size) {
    // The limits apply to the centre: with visible x from 0 to 480, a thing 100 wide may be
    // centred from 50 to 430, so x = 470 becomes 430 and x = 200 stays.
    const float halfWidth = size.width * 0.5f, halfHeight = size.height * 0.5f;
    Vec2 p = point;
    if (p.x < left().x + halfWidth)
        p.x = left().x + halfWidth;
    else if (p.x > right().x - halfWidth)
        p.x = right().x - halfWidth;
    if (p.y < bottom().y + halfHeight)
        p.y = bottom().y + halfHeight;
    else if (p.y > top().y - halfHeight)
        p.y = top().y - halfHeight;
    return p;
}

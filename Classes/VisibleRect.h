#pragma once
// The on-screen part of the 480 x 320 design area, read from the director on first use and kept
// until the window changes shape.
#include "engine/base/Geometry.h"

class VisibleRect {
public:
    static sprig::Rect getVisibleRect();
    static sprig::Vec2 left();
    static sprig::Vec2 right();
    static sprig::Vec2 top();
    static sprig::Vec2 bottom();
    static sprig::Vec2 center();
    static sprig::Vec2 leftTop();
    static sprig::Vec2 rightTop();
    static sprig::Vec2 leftBottom();
    static sprig::Vec2 rightBottom();

    // The point moved, axis by axis, to at least half `size` inside the visible edges, so that a
    // thing of that size centred on it stays on the screen. A thing wider (or taller) than the
    // visible area keeps its left (or bottom) edge on the screen's.
    static sprig::Vec2 clampInside(sprig::Vec2 point, sprig::Size size);

    // The next use reads the rectangle again: after the window changed shape, and in tests
    // that change the window size.
    static void forget();

private:
    static void lazyInit();
    static sprig::Rect s_visibleRect;
};

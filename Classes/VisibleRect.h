#pragma once
// The on-screen part of the 480 x 320 design area, read once from the director and kept.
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

    // The rectangle is never refreshed while the game runs; tests that change the window
    // size forget it so the next use reads it again.
    static void forget();

private:
    static void lazyInit();
    static sprig::Rect s_visibleRect;
};

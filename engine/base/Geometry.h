/*
 * Plain value types whose arithmetic is mostly inline and constexpr, so results can serve in
 * constant expressions. Rect is a Vec2 origin plus a Size, and it works out its edges and centre
 * at each call, so they follow a change to either field. AffineTransform moves points and
 * rectangles between coordinate systems. The types hold no pointers and share no state beyond
 * their named constants.
 */
#pragma once
// Points, sizes, rectangles and 2D affine transforms, all in floats (design points unless noted).
#include <cmath>

namespace sprig {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: with the usual IEEE floats a zero gives infinities, or NaN for a
    // zero component.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison, on which Rect's equality also rests. Points reached by different
    // arithmetic can differ in the last bit and compare unequal; distance() suits those better.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Only declared, because Vec2 is still incomplete inside its own body; the definition belongs
    // in one source file. The same holds for the constants of the other types.
    static const Vec2 ZERO;
};

struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rules out the four ways two rectangles can lie apart. The comparisons are strict, so
    // touching edges count: for (0,0,10,10) and (10,0,5,5) the test 10 < 10 fails and they
    // intersect. Sizes must not be negative, or the maximum edge falls below the minimum one.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
    static const Rect ZERO;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    // The defaults make the identity. translation() fills the fields by position, so their order
    // must stay a, b, c, d, tx, ty.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The offset is added last and is not scaled: with a = 2, d = 3, tx = 10 and the rest 0, (4,
    // 5) becomes (18, 15).
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;  // the axis-aligned box around the transformed rectangle
    // (*this) applied after `inner`: result(p) = this(inner(p)).
    AffineTransform operator*(const AffineTransform& inner) const;
    AffineTransform inverted() const;
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static const AffineTransform IDENTITY;
};

struct Color3B {
    unsigned char r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    static const Color3B WHITE, BLACK, BLUE;
};

// A default colour is opaque white, with 255 as the full channel here and 1 in Color4F.
struct Color4B {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// The factor is pi / 180, so 90 gives about 1.5708.
constexpr float degreesToRadians(float d) { return d * 0.01745329252f; }
constexpr float radiansToDegrees(float r) { return r * 57.29577951f; }

}  // namespace sprig

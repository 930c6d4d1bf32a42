/*
 * Defines the geometry types' shared constants and the affine arithmetic that bounds a transformed
 * rectangle, chains two transforms and undoes one.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace sprig {

const Vec2 Vec2::ZERO{};
const Size Size::ZERO{};
const Rect Rect::ZERO{};
const AffineTransform AffineTransform::IDENTITY{};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::BLUE{0, 0, 255};

// Gives the upright box around all four moved corners, since a rotation can make any of them the
// extreme.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                             apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The right operand acts first: its offset goes through this matrix before tx and ty are added, so
// order matters.
AffineTransform AffineTransform::operator*(const AffineTransform& in) const {
    return {a * in.a + c * in.b,  b * in.a + d * in.b,  a * in.c + c * in.d,
            b * in.c + d * in.d,  a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) return IDENTITY;  // a degenerate (zero-scale) node: nothing maps back meaningfully
    const float inv = 1.0f / det;
    // The offset is the old one negated and taken through the inverted matrix: scale 2 with tx 10
    // becomes scale 0.5 with tx -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace sprig

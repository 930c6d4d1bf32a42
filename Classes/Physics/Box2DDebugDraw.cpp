/*
 * Draws the outlines, fills and axes that Box2D reports for a world. drawWorld sets up the
 * primitives and asks the world to draw, which calls the Draw methods back one shape at a time;
 * they convert metres to points and pass the shape on. The primitives exist only during that call.
 */
#include "Physics/Box2DDebugDraw.h"

namespace {
constexpr float kLineWidth = 1;
constexpr float kFillAlpha = 0.5f;  // filled shapes let the art show through
constexpr float kAxisLength = 0.4f;  // metres, for transforms

// The scale applies to the colour's own alpha: 0.8 with a scale of 0.5 becomes 0.4.
sprig::Color4F colour(const b2Color& c, float alphaScale = 1) { return {c.r, c.g, c.b, c.a * alphaScale}; }
}  // namespace

void Box2DDebugDraw::drawWorld(b2World& world, sprig::Renderer& renderer, const sprig::AffineTransform& nodeToWorld) {
    primitives_.emplace(renderer, nodeToWorld);
    // Reaches the Draw methods only if this object has been set as the world's debug draw.
    world.DebugDraw();
    primitives_.reset();
}

std::vector<sprig::Vec2> Box2DDebugDraw::toPoints(const b2Vec2* vertices, int32 count) const {
    std::vector<sprig::Vec2> points;
    points.reserve(static_cast<std::size_t>(count));
    // Uses the overload for a single point, so polygons are converted just as centres and segments
    // are.
    for (int32 i = 0; i < count; ++i) points.push_back(toPoints(vertices[i]));
    return points;
}

void Box2DDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    // Outside drawWorld there is nothing to draw with, so a call is ignored; the other Draw
    // methods do the same.
    if (!primitives_) return;
    const std::vector<sprig::Vec2> points = toPoints(vertices, vertexCount);
    primitives_->drawPolygon(points.data(), points.size(), colour(color), kLineWidth);
}

void Box2DDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    if (!primitives_) return;
    const std::vector<sprig::Vec2> points = toPoints(vertices, vertexCount);
    primitives_->drawSolidPolygon(points.data(), points.size(), colour(color, kFillAlpha));
    // The outline follows the fill, at full alpha, so that it stays clear on top of it.
    primitives_->drawPolygon(points.data(), points.size(), colour(color), kLineWidth);
}

void Box2DDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    if (!primitives_) return;
    primitives_->drawCircle(toPoints(center), radius * ratio_, colour(color), kLineWidth);
}

void Box2DDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    if (!primitives_) return;
    primitives_->drawSolidCircle(toPoints(center), radius * ratio_, colour(color, kFillAlpha));
    primitives_->drawCircle(toPoints(center), radius * ratio_, colour(color), kLineWidth);
    // The line from the centre to the rim turns with the body and makes a circle's rotation
    // visible.
    primitives_->drawLine(toPoints(center), toPoints(center + radius * axis), colour(color), kLineWidth);
}

void Box2DDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    if (!primitives_) return;
    primitives_->drawLine(toPoints(p1), toPoints(p2), colour(color), kLineWidth);
}

void Box2DDebugDraw::DrawTransform(const b2Transform& xf) {
    if (!primitives_) return;
    const sprig::Vec2 origin = toPoints(xf.p);
    // The axis is added in metres, before the conversion, so its length scales with the world. The
    // x axis is red and the y axis green.
    primitives_->drawLine(origin, toPoints(xf.p + kAxisLength * xf.q.GetXAxis()), {1, 0, 0, 1}, kLineWidth);
    primitives_->drawLine(origin, toPoints(xf.p + kAxisLength * xf.q.GetYAxis()), {0, 1, 0, 1}, kLineWidth);
}

void Box2DDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    if (!primitives_) return;
    // The size is passed on unscaled, unlike a circle's radius, which is multiplied by ratio_.
    primitives_->drawPoint(toPoints(p), size, colour(color));
}

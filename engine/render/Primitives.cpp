/*
 * Draws points, lines, polygons and circles given in a node's coordinates. Each shape is broken
 * into points, line pairs or triangles, every corner passes through vertex(), which moves it to
 * world space and premultiplies its colour, and the renderer gets the list in one call. Circles
 * become polygons first, and the shapes with many corners share one scratch list, refilled for
 * each draw.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace sprig {

Primitives::Primitives(Renderer& renderer, const AffineTransform& nodeToWorld)
    : renderer_(renderer), toWorld_(nodeToWorld) {}

ColorVertex Primitives::vertex(Vec2 nodePoint, Color4F color) const {
    const Vec2 p = toWorld_.apply(nodePoint);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const auto byte = [a](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * a * 255)); };
    return {p.x, p.y, byte(color.r), byte(color.g), byte(color.b), static_cast<std::uint8_t>(std::lround(a * 255))};
}

std::vector<Vec2> Primitives::circlePoints(Vec2 center, float radius, int segments) const {
    // Fewer than three corners would enclose no area, and zero would leave no points at all.
    segments = std::max(segments, 3);
    std::vector<Vec2> points(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The last point stops one step short of the first: 4 segments give 0, 90, 180 and 270
        // degrees. Closing the ring is left to the polygon calls.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        points[static_cast<std::size_t>(i)] = {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
    }
    return points;
}

void Primitives::drawPoint(Vec2 point, float size, Color4F color) { drawPoints(&point, 1, size, color); }

void Primitives::drawPoints(const Vec2* points, std::size_t count, float size, Color4F color) {
    scratch_.clear();
    for (std::size_t i = 0; i < count; ++i) scratch_.push_back(vertex(points[i], color));
    renderer_.drawPrimitives(PrimitiveKind::Points, size, scratch_.data(), scratch_.size());
}

void Primitives::drawLine(Vec2 from, Vec2 to, Color4F color, float width) {
    const ColorVertex line[2] = {vertex(from, color), vertex(to, color)};
    renderer_.drawPrimitives(PrimitiveKind::Lines, width, line, 2);
}

void Primitives::drawPolygon(const Vec2* vertices, std::size_t count, Color4F color, float width) {
    if (count < 2) return;
    scratch_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        scratch_.push_back(vertex(vertices[i], color));
        // The remainder joins the last corner back to the first, so 4 corners give 4 lines, or 8
        // vertices.
        scratch_.push_back(vertex(vertices[(i + 1) % count], color));
    }
    renderer_.drawPrimitives(PrimitiveKind::Lines, width, scratch_.data(), scratch_.size());
}

void Primitives::drawSolidPolygon(const Vec2* vertices, std::size_t count, Color4F fill) {
    if (count < 3) return;
    scratch_.clear();
    // A fan around corner 0: 5 corners give 3 triangles, or 9 vertices. It fills convex outlines
    // exactly; a hollow one may be filled beyond its edge.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        scratch_.push_back(vertex(vertices[0], fill));
        scratch_.push_back(vertex(vertices[i], fill));
        scratch_.push_back(vertex(vertices[i + 1], fill));
    }
    renderer_.drawPrimitives(PrimitiveKind::Triangles, 0, scratch_.data(), scratch_.size());
}

void Primitives::drawCircle(Vec2 center, float radius, Color4F color, float width, int segments) {
    const std::vector<Vec2> points = circlePoints(center, radius, segments);
    drawPolygon(points.data(), points.size(), color, width);
}

void Primitives::drawSolidCircle(Vec2 center, float radius, Color4F fill, int segments) {
    const std::vector<Vec2> points = circlePoints(center, radius, segments);
    drawSolidPolygon(points.data(), points.size(), fill);
}

void Primitives::drawRect(Vec2 origin, Vec2 destination, Color4F color, float width) {
    // In order around the rectangle, since neighbours are joined; any other order would draw the
    // diagonals.
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, width);
}

void logGLErrors(Renderer&, const char* file, const char* function, int line) {
    if (!gl::isAvailable()) return;
    // Each glGetError call returns one recorded error and clears it, so it is asked until none is
    // left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        log("OpenGL error 0x%04X in %s %s %d\n", error, file, function, line);
}

}  // namespace sprig

#pragma once
// Lines, points, polygons and circles for a node's own drawing (a physics debug overlay), in the
// node's space. Widths and point sizes are in design points; colours are straight RGBA.
#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace sprig {

class Primitives {
public:
    // Draws through `renderer`, placing node-space points with `nodeToWorld`.
    Primitives(Renderer& renderer, const AffineTransform& nodeToWorld);

    void drawPoint(Vec2 point, float size, Color4F color);
    void drawPoints(const Vec2* points, std::size_t count, float size, Color4F color);
    void drawLine(Vec2 from, Vec2 to, Color4F color, float width = 1);
    // A closed outline through the vertices.
    void drawPolygon(const Vec2* vertices, std::size_t count, Color4F color, float width = 1);
    // Filled as a fan from the first vertex, which is exact for convex polygons.
    void drawSolidPolygon(const Vec2* vertices, std::size_t count, Color4F fill);
    void drawCircle(Vec2 center, float radius, Color4F color, float width = 1, int segments = kCircleSegments);
    void drawSolidCircle(Vec2 center, float radius, Color4F fill, int segments = kCircleSegments);
    // The axis-aligned rectangle with corners `origin` and `destination`.
    void drawRect(Vec2 origin, Vec2 destination, Color4F color, float width = 1);

    static constexpr int kCircleSegments = 32;

private:
    ColorVertex vertex(Vec2 nodePoint, Color4F color) const;
    std::vector<Vec2> circlePoints(Vec2 center, float radius, int segments) const;

    Renderer& renderer_;
    AffineTransform toWorld_;
    std::vector<ColorVertex> scratch_;
};

// Logs every pending GL error as
// "OpenGL error 0x%04X in <file> <function> <line>". Use SPRIG_CHECK_GL_ERROR_DEBUG(renderer)
// at the end of a custom draw step. The frame's own quads and shapes reach GL when it ends, and
// their errors are logged then.
void logGLErrors(Renderer& renderer, const char* file, const char* function, int line);
#define SPRIG_CHECK_GL_ERROR_DEBUG(renderer) ::sprig::logGLErrors((renderer), __FILE__, __func__, __LINE__)

}  // namespace sprig

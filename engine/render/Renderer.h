#pragma once
// Batched GLES 2 renderer. Consecutive quads with the same texture and blend mode go out in one
// draw call, and so do consecutive primitives of one kind and size; a stencil change flushes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace sprig {

class Texture2D;

struct Vertex {
    float x, y;                 // design points (the renderer's projection maps them to the viewport)
    float u, v;
    std::uint8_t r, g, b, a;    // premultiplied colour and opacity
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

// A node's colour and opacity as the premultiplied vertex colour the renderer expects.
struct VertexColor {
    std::uint8_t r, g, b, a;
};
VertexColor premultipliedColor(Color3B color, unsigned char opacity);

enum class BlendMode { PremultipliedAlpha, StraightAlpha, Additive };

// An untextured corner of a line, point or filled shape: position in design points and
// premultiplied colour.
struct ColorVertex {
    float x, y;
    std::uint8_t r, g, b, a;
};

// Points: one vertex each. Lines: two vertices per segment. Triangles: three per triangle.
enum class PrimitiveKind { Points, Lines, Triangles };

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL context. Returns false (logged) when shaders cannot be built.
    bool initGL();
    // After a GL context loss: shaders and buffers again.
    void reloadGL();

    // Starts a frame: clears and sets the projection so that design point (0, 0) lands at the
    // viewport's origin and `designSize` fills the viewport.
    void beginFrame(int viewportX, int viewportY, int viewportW, int viewportH, Size designSize,
                    Color4F clear = {0, 0, 0, 1});
    // A null texture draws a flat coloured quad.
    void drawQuad(const Texture2D* texture, BlendMode blend, const Quad& quad);
    // Many quads of one texture: they share one draw call unless the upload limit splits them.
    void drawQuads(const Texture2D* texture, BlendMode blend, const Quad* quads, std::size_t count);
    // Untextured shapes in premultiplied-alpha blending. `size` is the line width or point
    // diameter in design points; consecutive calls of the same kind and size share a draw call.
    void drawPrimitives(PrimitiveKind kind, float size, const ColorVertex* vertices, std::size_t count);

    // Stencil clipping, one stencil bit per nesting level. What is drawn between beginClipMask
    // and beginClipContent marks the level's stencil and shows nothing; below an alpha
    // threshold of 1, only pixels whose alpha is above it mark. What is drawn after
    // beginClipContent shows only inside the marks of every open level (outside, for an
    // inverted level); endClip closes the level. beginClipMask is false when the stencil has
    // no bit left: the level is then a no-op, and its content is limited by the outer levels only.
    bool beginClipMask(float alphaThreshold);
    void beginClipContent(bool inverted);
    void endClip();
    int clipDepth() const;
    void flush();
    void endFrame();

    // Draw calls of the frame so far, and of the whole last frame.
    int drawCallsThisFrame() const;
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    int quadsLastFrame() const { return quadsLastFrame_; }

    // Reads the current frame back (call before the buffer swap) into a PNG file.
    bool saveScreenshot(const std::string& path, int width, int height) const;
    // The same pixels, RGBA8, top row first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;

private:
    struct State;
    State* state_;
    int drawCallsLastFrame_ = 0;
    int quadsLastFrame_ = 0;
};

}  // namespace sprig

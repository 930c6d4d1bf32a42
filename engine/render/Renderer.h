#pragma once
// Batched GLES 2 quad renderer. Consecutive quads with the same texture and blend mode go out in
// one draw call; a change of either flushes the batch.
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
    void flush();
    void endFrame();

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

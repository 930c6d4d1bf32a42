#pragma once
// Batched GLES 2 renderer. Consecutive quads with the same texture and blend mode go out in one
// draw call, and so do consecutive primitives of one kind and size. A frame is recorded and sent
// to GL when it ends, and, where the host allows it, only when it differs from the frame already
// on screen. Opaque pictures
// at full opacity are drawn without blending, which gives the same pixels for less work.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/FrameDamage.h"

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

// What one frame asked for. Pixels are counted in design points over the measured area (the
// screen), so overdraw is pixels drawn per screen pixel; a frame equal to the one on screen is
// counted as well, though it was not drawn.
struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    double pixels = 0;
    double blendedPixels = 0;
    double overdraw = 0;
    double blendedOverdraw = 0;
    bool drawn = false;  // sent to GL: it differed from the frame on screen
    double redrawnShare = 0;  // of the screen's pixels, those drawn again (1 for a whole frame)
};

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

    // Starts a frame: it will clear and set the projection so that design point (0, 0) lands at
    // the viewport's origin and `designSize` fills the viewport.
    void beginFrame(int viewportX, int viewportY, int viewportW, int viewportH, Size designSize,
                    Color4F clear = {0, 0, 0, 1});
    // The part of the design area the screen shows, where pixels are counted (by default the
    // whole design area). Call after beginFrame.
    void setMeasuredArea(Rect designPoints);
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
    // Sends the frame to GL, unless unchanged frames are skipped and it equals the one on
    // screen; true when it was sent.
    bool endFrame();
    // Only a host whose screen keeps showing the last frame until the next swap may skip: a
    // surface that must be drawn on every frame (as Android's is) leaves this off.
    void setSkipsUnchangedFrames(bool skips) { skipsUnchangedFrames_ = skips; }
    // Only a host whose surface keeps its pixels from one frame to the next, and that shows the
    // regions lastFrameDamage() names, may turn this on: a frame then draws again only where it
    // differs from the one before.
    void setRedrawsOnlyChanges(bool redraws) { redrawsOnlyChanges_ = redraws; }
    // What the last endFrame drew: the whole surface, some rects, or (not drawn) nothing.
    const FrameDamage& lastFrameDamage() const;
    // The screen no longer shows the last frame sent (it was exposed, or drawn over by others):
    // the next frame is drawn whatever it holds.
    void forgetScreen();

    // Turned off, every quad is blended: the old way, for comparing pictures.
    void setOpaqueQuadsUnblended(bool unblended) { opaqueQuadsUnblended_ = unblended; }
    // Turned off, every quad is drawn whole, even where a later opaque picture hides it.
    void setCutsHiddenParts(bool cuts) { cutsHiddenParts_ = cuts; }

    // Draw calls of the frame so far, and of the whole last frame.
    int drawCallsThisFrame() const;
    int drawCallsLastFrame() const { return lastFrame_.drawCalls; }
    int quadsLastFrame() const { return lastFrame_.quads; }
    const FrameStats& lastFrameStats() const { return lastFrame_; }

    // Reads the current frame back (call before the buffer swap) into a PNG file.
    bool saveScreenshot(const std::string& path, int width, int height) const;
    // The same pixels, RGBA8, top row first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;

private:
    struct State;
    State* state_;
    FrameStats lastFrame_;
    bool opaqueQuadsUnblended_ = true;
    bool skipsUnchangedFrames_ = false;
    bool redrawsOnlyChanges_ = false;
    bool cutsHiddenParts_ = true;
};

}  // namespace sprig

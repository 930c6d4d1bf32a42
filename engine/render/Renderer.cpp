/*
 * Drawing calls are gathered into a frame record instead of going straight to GL, and the record
 * is replayed in one pass when the frame ends. beginFrame empties the record; drawQuads,
 * drawPrimitives and the clip calls append commands, widening the last one where its state
 * matches; endFrame compares the result with the frame last sent, then skips it, redraws the
 * changed rectangles or redraws everything. All of this shares one State, which also owns the GL
 * objects, so initGL must have succeeded in the current context before drawing is recorded. A clip
 * runs in the order beginClipMask, mask shapes, beginClipContent, content, endClip.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/GL.h"
#include "engine/render/HiddenParts.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture2D.h"

namespace sprig {

namespace {
// 16-bit indices address 65536 vertices: four per quad.
constexpr std::size_t kMaxQuadsPerUpload = 65536 / 4;

// The values serve as attribute locations in execute, so their order has to match kAttributeNames.
enum Attribute : GLuint { kPosition, kTexCoord, kColor };
const char* const kAttributeNames[] = {"a_position", "a_texCoord", "a_color"};

// No `discard` here: llvmpipe pays for it on every fragment. Stencil masks get their own shader.
const char* const kQuadVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";
// Texel times vertex colour. With the white 1x1 texture the product is the vertex colour alone,
// which is how flat quads use the same program.
const char* const kQuadFragmentShader = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Only the stencil-mask pass pays for `discard`.
const char* const kMaskFragmentShader = R"(
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

// Slot 1 holds the colour here but the texture coordinates for quads, so changing between the two
// kinds of command means setting the attribute pointers again.
enum PrimitiveAttribute : GLuint { kPrimitivePosition, kPrimitiveColor };
const char* const kPrimitiveAttributeNames[] = {"a_position", "a_color"};
// u_pointSize matters only to points; execute sets it just before drawing them and leaves it alone
// for lines and triangles.
const char* const kPrimitiveVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
uniform float u_pointSize;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    gl_PointSize = u_pointSize;
    v_color = a_color;
}
)";
const char* const kPrimitiveFragmentShader = R"(
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// The return after the switch is reached only by a value outside the listed enumerators.
GLenum glMode(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Points: return GL_POINTS;
        case PrimitiveKind::Lines: return GL_LINES;
        case PrimitiveKind::Triangles: return GL_TRIANGLES;
    }
    return GL_TRIANGLES;
}

// The mode must match how the source colours were prepared. Half-transparent red over white gives
// (1, 0.5, 0.5) either from premultiplied (0.5, 0, 0, 0.5) or from straight (1, 0, 0, 0.5).
// Additive ignores the source alpha, so fading such a quad means scaling its colour channels.
void applyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::PremultipliedAlpha: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::StraightAlpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: glBlendFunc(GL_ONE, GL_ONE); break;
    }
}
}  // namespace

// Adding 127 before the division rounds to the nearest value instead of down: channel 1 at opacity
// 128 gives (128 + 127) / 255 = 1, where plain division would give 0. The product is computed as
// int, so 255 * 255 does not overflow, and full opacity returns each channel unchanged.
VertexColor premultipliedColor(Color3B color, unsigned char opacity) {
    const auto scaled = [opacity](unsigned char c) { return static_cast<std::uint8_t>((c * opacity + 127) / 255); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), opacity};
}

// One nesting level of stencil clipping: the stencil test its content passes.
struct ClipLevel {
    // False for a level that got no stencil bit. It still takes a place on the stack so that each
    // endClip pops the level its own beginClipMask pushed.
    bool opened;
    // The value the masked stencil bits must equal. It starts as the enclosing level's value, and
    // beginClipContent adds this level's bit unless the clip is inverted.
    GLint reference;
    // The bits compared: those of the enclosing levels plus, once the content begins, this level's
    // own.
    GLuint mask;
    // 1 shifted left by the nesting depth, or 0 for a level that was not opened.
    GLuint bit;
};

// Holds things of different lifetimes: GL objects that die with their context, two frame records
// that endFrame swaps, and a clip stack that beginFrame empties.
struct Renderer::State {
    unsigned generation = 0;  // the GL context the objects below belong to
    // Also the sign that setup has been done: ready() is false while it is 0.
    GLuint program = 0;
    GLint projectionLocation = -1;
    GLuint maskProgram = 0;
    GLint maskProjectionLocation = -1;
    GLint maskThresholdLocation = -1;
    GLuint primitiveProgram = 0;
    GLint primitiveProjectionLocation = -1;
    GLint primitivePointSizeLocation = -1;
    GLuint vertexBuffer = 0;
    GLuint primitiveBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0;  // flat quads sample it, so they share the textured quads' shader
    // The driver's limits in pixels, read by initGL; execute clamps to them after converting from
    // design points.
    GLfloat lineWidthRange[2] = {1, 1};
    GLfloat pointSizeRange[2] = {1, 1};
    // Limits how deeply clips can nest, since each opened level takes one bit.
    int stencilBits = 0;

    FrameRecord frame;       // the frame being recorded
    FrameRecord onScreen;    // the last frame sent to GL
    // While false, endFrame neither skips an equal frame nor asks findDamage for a partial redraw,
    // because the contents of onScreen say nothing about the framebuffer.
    bool onScreenKnown = false;
    std::size_t upload = 0;  // the first quad of the current upload
    FrameStats stats;
    Rect measuredArea;       // where pixels are counted, in design points
    FrameDamage damage;      // what the last frame sent redrew
    std::vector<Vertex> drawnVertices;  // the frame's, less what later opaque pictures hide
    double onScreenPixels = 0, onScreenBlendedPixels = 0;  // counted when it was drawn

    // The innermost level is at the back, and the size is the nesting depth, with refused levels
    // included.
    std::vector<ClipLevel> clips;
    bool masking = false;        // quads drawn now mark the stencil
    float maskThreshold = 1;     // below 1: the mask program discards pixels not above it
    bool warnedNoStencilBit = false;

    // The generation test matters because GL names are only numbers: in a new context the same
    // number may belong to some other object or to none.
    bool ready() const { return program != 0 && generation == gl::contextGeneration() && gl::isAvailable(); }
    void releaseGL();
    // Within `scissor` only, if given, leaving out the commands whose bounds miss it.
    void execute(const FrameRecord& record, const std::vector<Vertex>& vertices, const PixelRect* scissor,
                 const std::vector<PixelRect>* commandBounds);
    void countPixels(const Quad& quad, bool blended);
    void countFramePixels(const FrameRecord& record, const std::vector<Vertex>& vertices);
    PixelRect screenPixels() const;
};

// Deletes names only while the context that made them is current; otherwise it just forgets them.
// Zeroing them keeps ready() false until initGL has built new programs, and clearing onScreenKnown
// makes the next frame be drawn without relying on the previous one.
void Renderer::State::releaseGL() {
    if (ready()) {
        glDeleteProgram(program);
        glDeleteProgram(maskProgram);
        glDeleteProgram(primitiveProgram);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &primitiveBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteTextures(1, &whiteTexture);
    }
    program = maskProgram = primitiveProgram = 0;
    vertexBuffer = primitiveBuffer = indexBuffer = whiteTexture = 0;
    onScreenKnown = false;
}

Renderer::Renderer() : state_(new State()) {}

// The GL objects go first, because their names are stored in the state being deleted.
Renderer::~Renderer() {
    state_->releaseGL();
    delete state_;
}

// Can be called again to rebuild everything, as it begins by releasing what exists. If it returns
// false because there is no context or a program did not build, ready() stays false, so draw calls
// record nothing and endFrame sends nothing.
bool Renderer::initGL() {
    State& s = *state_;
    s.releaseGL();
    if (!gl::isAvailable()) {
        log("Renderer: no GL context");
        return false;
    }
    s.program = gl::buildProgram("quad", kQuadVertexShader, kQuadFragmentShader, kAttributeNames, 3);
    s.maskProgram = gl::buildProgram("stencil mask", kQuadVertexShader, kMaskFragmentShader, kAttributeNames, 3);
    s.primitiveProgram = gl::buildProgram("primitive", kPrimitiveVertexShader, kPrimitiveFragmentShader,
                                          kPrimitiveAttributeNames, 2);
    if (!s.program || !s.maskProgram || !s.primitiveProgram) {
        s.releaseGL();
        return false;
    }
    // Set only once all three programs exist; from here on ready() can be true.
    s.generation = gl::contextGeneration();
    s.projectionLocation = glGetUniformLocation(s.program, "u_projection");
    // glUniform calls act on the program in use, so each program is made current before its
    // sampler is set. Unit 0 is the one execute activates.
    glUseProgram(s.program);
    glUniform1i(glGetUniformLocation(s.program, "u_texture"), 0);
    s.maskProjectionLocation = glGetUniformLocation(s.maskProgram, "u_projection");
    s.maskThresholdLocation = glGetUniformLocation(s.maskProgram, "u_alphaThreshold");
    glUseProgram(s.maskProgram);
    glUniform1i(glGetUniformLocation(s.maskProgram, "u_texture"), 0);
    s.primitiveProjectionLocation = glGetUniformLocation(s.primitiveProgram, "u_projection");
    s.primitivePointSizeLocation = glGetUniformLocation(s.primitiveProgram, "u_pointSize");
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, s.lineWidthRange);
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, s.pointSizeRange);
    glGetIntegerv(GL_STENCIL_BITS, &s.stencilBits);
    // Desktop GL takes the point size from the shader only when asked to (ES always does).
    constexpr GLenum kProgramPointSize = 0x8642;
    if (!gl::isEmbeddedProfile()) glEnable(kProgramPointSize);

    // Every upload shares this one index list, since indices count from the start of the upload.
    // The last quad, 16383, starts at vertex 65532 and ends at 65535, the largest value a GLushort
    // holds.
    std::vector<GLushort> indices(kMaxQuadsPerUpload * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerUpload; ++q) {
        const auto first = static_cast<GLushort>(q * 4);  // bl, br, tl, tr
        // Two triangles that share the br-tl edge and wind the same way. Quad 1 becomes 4, 5, 6
        // and 6, 5, 7.
        const GLushort quad[6] = {first, static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                  static_cast<GLushort>(first + 2), static_cast<GLushort>(first + 1),
                                  static_cast<GLushort>(first + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &s.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &s.vertexBuffer);
    glGenBuffers(1, &s.primitiveBuffer);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
    // The default minification filter expects mipmaps. This texture has none, and without this
    // setting it would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return gl::checkError("Renderer::initGL");
}

// For use after the context was lost. Zeroing the programs first makes ready() false, so the
// releaseGL inside initGL deletes nothing.
void Renderer::reloadGL() {
    // The old objects died with the old context; their names must not be deleted in the new one.
    state_->program = state_->maskProgram = state_->primitiveProgram = 0;
    // Recorded commands hold texture names from the old context, so the drawing gathered so far is
    // dropped together with any open clips.
    state_->frame.clearDrawing();
    state_->clips.clear();
    state_->masking = false;
    initGL();
}

// Only resets the recording; the viewport and clear colour reach GL when endFrame replays the
// frame. Clips left open by the previous frame are discarded here.
void Renderer::beginFrame(int viewportX, int viewportY, int viewportW, int viewportH, Size designSize,
                          Color4F clear) {
    State& s = *state_;
    s.frame.clearDrawing();
    s.frame.generation = gl::contextGeneration();
    const int viewport[4] = {viewportX, viewportY, viewportW, viewportH};
    std::copy(viewport, viewport + 4, s.frame.viewport);
    s.frame.designSize = designSize;
    s.frame.clear = clear;
    s.upload = 0;
    s.stats = FrameStats{};
    // Each frame starts out measuring the whole design area, so setMeasuredArea has an effect only
    // when called after beginFrame.
    s.measuredArea = {Vec2::ZERO, designSize};
    s.clips.clear();
    s.masking = false;
}

// Affects more than the statistics: endFrame also passes this area to cutHiddenParts and,
// converted to pixels, to findDamage.
void Renderer::setMeasuredArea(Rect designPoints) { state_->measuredArea = designPoints; }

// Needed when the framebuffer may no longer hold what endFrame last sent; the next frame is then
// drawn even if it equals the previous one.
void Renderer::forgetScreen() { state_->onScreenKnown = false; }

// Pixels are counted in design points; a turned quad counts the part of its bounding box on
// screen, scaled by how much of the box it fills.
void Renderer::State::countPixels(const Quad& quad, bool blended) {
    const float xs[4] = {quad.bl.x, quad.br.x, quad.tl.x, quad.tr.x};
    const float ys[4] = {quad.bl.y, quad.br.y, quad.tl.y, quad.tr.y};
    const float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    const double box = static_cast<double>(maxX - minX) * (maxY - minY);
    // A quad with no width or height covers nothing, and leaving here also avoids dividing by zero
    // below.
    if (box <= 0) return;
    // The cross product of the two edges that leave bl, which is the exact area of a
    // parallelogram; tr is not consulted. The absolute value is there because a mirrored quad
    // gives a negative product.
    const double area = std::abs(static_cast<double>(quad.br.x - quad.bl.x) * (quad.tl.y - quad.bl.y) -
                                 static_cast<double>(quad.br.y - quad.bl.y) * (quad.tl.x - quad.bl.x));
    const Rect& screen = measuredArea;
    const double seenW = std::min(maxX, screen.getMaxX()) - std::max(minX, screen.getMinX());
    const double seenH = std::min(maxY, screen.getMaxY()) - std::max(minY, screen.getMinY());
    if (seenW <= 0 || seenH <= 0) return;
    // A 100 by 100 square turned by 45 degrees has a box of about 20000 and an area of 10000. With
    // half of the box on screen it counts 10000 * 10000 / 20000 = 5000. This is an estimate, as it
    // treats the quad as spread evenly over its box.
    const double pixels = seenW * seenH * area / box;
    stats.pixels += pixels;
    if (blended) stats.blendedPixels += pixels;
}

namespace {
bool fullAlpha(const Quad& quad) { return quad.bl.a == 255 && quad.br.a == 255 && quad.tl.a == 255 && quad.tr.a == 255; }
}  // namespace

void Renderer::drawQuad(const Texture2D* texture, BlendMode blend, const Quad& quad) { drawQuads(texture, blend, &quad, 1); }

// Adds the quads to the record and widens the last command where possible. The vertices are
// copied, so the caller's array is not needed after the call, but the texture is kept only as a GL
// name and has to exist until endFrame has replayed the frame.
void Renderer::drawQuads(const Texture2D* texture, BlendMode blend, const Quad* quads, std::size_t count) {
    State& s = *state_;
    if (!s.ready() || count == 0) return;
    const GLuint name = texture ? texture->getName() : s.whiteTexture;
    if (name == 0) return;  // a texture that never reached this context draws nothing
    const std::uint64_t content = texture ? texture->getContentSerial() : 0;
    // An opaque picture at full opacity hides what is below exactly as blending would. Quads that
    // come together (a batch, a particle system) decide together, so that they stay one draw call.
    const bool opaque = !s.masking && opaqueQuadsUnblended_ && blend != BlendMode::Additive &&
                        (!texture || texture->isOpaque()) && std::all_of(quads, quads + count, fullAlpha);
    // With a threshold of 1 or more the mask is drawn by the ordinary quad program, so a quad
    // marks its whole shape, transparent texels included.
    const bool discarding = s.masking && s.maskThreshold < 1;
    FrameRecord& f = s.frame;
    for (const Quad* quad = quads; quad != quads + count; ++quad) {
        // The quad's number within the frame, whatever its texture; each quad is four consecutive
        // vertices.
        const std::size_t index = f.vertices.size() / 4;
        // Starts a new upload once the 16-bit indices run out. With upload at 0, quad 16384 moves
        // it to 16384, and the mismatch below then opens a new command. Testing for equality is
        // enough because quads are added one at a time.
        if (index - s.upload == kMaxQuadsPerUpload) s.upload = index;
        // Fetched anew for each quad, since push_back below may move the commands in memory.
        const DrawCommand* last = f.commands.empty() ? nullptr : &f.commands.back();
        // Only the last command is considered, because joining an earlier one would change the
        // painting order. The threshold needs no test: it changes only in beginClipMask, which
        // records a command of its own and so ends the run.
        if (!last || last->kind != DrawCommand::Kind::Quads || last->texture != name || last->textureContent != content ||
            last->blend != blend || last->opaque != opaque || last->discarding != discarding ||
            last->upload != s.upload) {
            DrawCommand command{DrawCommand::Kind::Quads};
            command.texture = name;
            command.textureContent = content;
            command.blend = blend;
            command.opaque = opaque;
            command.discarding = discarding;
            command.threshold = discarding ? s.maskThreshold : 1;
            command.upload = s.upload;
            // A flat quad samples a texel that is opaque throughout, hence the full unit square.
            command.opaqueCore = texture ? texture->opaqueCore() : Rect(0, 0, 1, 1);
            command.first = index;
            f.commands.push_back(command);
            ++s.stats.drawCalls;
        }
        ++f.commands.back().count;
        // The index buffer and the cast to Quad in countFramePixels both depend on this corner
        // order.
        f.vertices.insert(f.vertices.end(), {quad->bl, quad->br, quad->tl, quad->tr});
        ++s.stats.quads;
    }
}

// Runs of the same kind and size become one draw call. That works because points, lines and
// triangles are separate lists in which no vertex is shared with the next shape, so appending
// vertices cannot connect two shapes.
void Renderer::drawPrimitives(PrimitiveKind kind, float size, const ColorVertex* vertices, std::size_t count) {
    State& s = *state_;
    if (!s.ready() || count == 0) return;
    FrameRecord& f = s.frame;
    const std::size_t index = f.primitiveVertices.size();
    if (f.commands.empty() || f.commands.back().kind != DrawCommand::Kind::Primitives ||
        f.commands.back().primitiveKind != kind || f.commands.back().size != size) {
        DrawCommand command{DrawCommand::Kind::Primitives};
        command.primitiveKind = kind;
        command.size = size;
        command.first = index;
        f.commands.push_back(command);
        ++s.stats.drawCalls;
    }
    // Counts vertices, whereas a quad command counts quads.
    f.commands.back().count += count;
    f.primitiveVertices.insert(f.primitiveVertices.end(), vertices, vertices + count);
}

// --- sending a frame to GL ---------------------------------------------------------------------

void Renderer::State::execute(const FrameRecord& f, const std::vector<Vertex>& vertices, const PixelRect* scissor,
                              const std::vector<PixelRect>* commandBounds) {
    // Replays the whole record in order. endFrame may call this several times for one frame, once
    // for each changed rectangle, so a call must not rely on GL state left by the previous one.
    glViewport(f.viewport[0], f.viewport[1], f.viewport[2], f.viewport[3]);
    // The scissor limits glClear as well as drawing, so a partial redraw erases and repaints its
    // own rectangle and leaves the rest of the picture in place.
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
    }
    glClearColor(f.clear.r, f.clear.g, f.clear.b, f.clear.a);
    // A frame that ended inside a clip must not leave its write masks on the next clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    // The stencil is cleared by the masks that use it, not here: most frames clip nothing, and a
    // software rasteriser clears the stencil alone of a packed depth-stencil buffer pixel by pixel.
    glClear(GL_COLOR_BUFFER_BIT);
    // Taken from the width alone, as a line width or point size has a single scale for both
    // directions.
    const float pixelsPerPoint = f.designSize.width > 0 ? static_cast<float>(f.viewport[2]) / f.designSize.width : 1;
    // Orthographic: design (0, 0) to the viewport's bottom left, designSize to its top right.
    const GLfloat projection[16] = {2 / f.designSize.width, 0, 0, 0, 0, 2 / f.designSize.height, 0, 0,
                                    0, 0, -1, 0, -1, -1, 0, 1};
    // All primitives go up in one piece. They are drawn without indices, so the 65536-vertex limit
    // on quads does not apply.
    if (!f.primitiveVertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, primitiveBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.primitiveVertices.size() * sizeof(ColorVertex)),
                     f.primitiveVertices.data(), GL_STREAM_DRAW);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glActiveTexture(GL_TEXTURE0);

    // The vertex layout and program follow the kind of command; within a run of one kind they stay.
    enum class Bound { Nothing, Quads, MaskQuads, Primitives } bound = Bound::Nothing;
    // SIZE_MAX matches no real upload, so the first quad command sends its vertices.
    std::size_t uploaded = SIZE_MAX;
    // Zero works as "none bound", because drawQuads refuses textures named 0.
    GLuint boundTexture = 0;
    float boundThreshold = -1;
    // Starting from Unknown makes the first command set blending explicitly, whatever other code
    // left behind.
    enum class Blending { Unknown, Off, On } blending = Blending::Unknown;
    bool blendSet = false;
    BlendMode currentBlend = BlendMode::PremultipliedAlpha;
    // glVertexAttribPointer remembers the buffer bound at the moment of the call, so vertexBuffer
    // has to be bound before the pointers are set. Colours are bytes that GL normalises, 255
    // becoming 1.0.
    const auto bindQuads = [&](GLuint quadProgram, GLint projectionLocation) {
        glUseProgram(quadProgram);
        glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, projection);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        glEnableVertexAttribArray(kColor);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    };
    for (std::size_t index = 0; index < f.commands.size(); ++index) {
        const DrawCommand& c = f.commands[index];
        const bool draws = c.kind == DrawCommand::Kind::Quads || c.kind == DrawCommand::Kind::Primitives;
        // Clip commands are not skipped even when they lie outside the rectangle, since later
        // commands depend on the stencil state they set. The bounds are looked up by command
        // number, so that list has to run parallel to the commands.
        if (draws && scissor && commandBounds && !(*commandBounds)[index].intersects(*scissor)) continue;
        switch (c.kind) {
            case DrawCommand::Kind::ClipMask:
                glEnable(GL_STENCIL_TEST);
                // The level's bit starts clear everywhere; the mask then sets it where it draws. The
                // outermost level owns every bit, and clearing depth with it lets the driver clear
                // the packed buffer whole instead of masking each pixel.
                glStencilMask(c.bit == 1 ? 0xFF : c.bit);
                glClear(c.bit == 1 ? GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_STENCIL_BUFFER_BIT);
                // Narrowed to this level's bit once the clear is done, so that drawing the mask
                // leaves the enclosing levels' marks alone.
                glStencilMask(c.bit);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                // The mask is drawn without testing the enclosing clips. They still hold, because
                // the content test compares the bits of all levels together. GL_REPLACE writes the
                // reference, here the level's own bit.
                glStencilFunc(GL_ALWAYS, static_cast<GLint>(c.bit), c.bit);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                continue;
            case DrawCommand::Kind::ClipContent:
            case DrawCommand::Kind::ClipEnd:
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // Content must not alter the marks, as later content and inner levels still test
                // them.
                glStencilMask(0);
                // A mask of 0 means that no opened level remains, so nothing is tested.
                if (c.mask == 0) {
                    glDisable(GL_STENCIL_TEST);
                } else {
                    // With reference 1 and mask 3, a stencil value of 1 passes and 3 fails: the
                    // pixel has to be inside the outer mask and outside the inner one.
                    glStencilFunc(GL_EQUAL, c.reference, c.mask);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                }
                continue;
            case DrawCommand::Kind::Primitives:
                if (bound != Bound::Primitives) {
                    glUseProgram(primitiveProgram);
                    glUniformMatrix4fv(primitiveProjectionLocation, 1, GL_FALSE, projection);
                    glBindBuffer(GL_ARRAY_BUFFER, primitiveBuffer);
                    glDisableVertexAttribArray(kColor);  // the quads' third attribute has no place here
                    glEnableVertexAttribArray(kPrimitivePosition);
                    glEnableVertexAttribArray(kPrimitiveColor);
                    const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
                    glVertexAttribPointer(kPrimitivePosition, 2, GL_FLOAT, GL_FALSE, stride,
                                          reinterpret_cast<void*>(offsetof(ColorVertex, x)));
                    glVertexAttribPointer(kPrimitiveColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                          reinterpret_cast<void*>(offsetof(ColorVertex, r)));
                    bound = Bound::Primitives;
                }
                break;
            case DrawCommand::Kind::Quads:
                if (c.upload != uploaded) {
                    // For a frame of 20000 quads the upload at 0 sends 16384 and the one at 16384
                    // sends the remaining 3616.
                    const std::size_t quads = std::min(vertices.size() / 4 - c.upload, kMaxQuadsPerUpload);
                    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
                    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(Vertex)),
                                 vertices.data() + c.upload * 4, GL_STREAM_DRAW);
                    uploaded = c.upload;
                    if (bound == Bound::Quads || bound == Bound::MaskQuads) bound = Bound::Nothing;
                }
                if (c.discarding && bound != Bound::MaskQuads) {
                    bindQuads(maskProgram, maskProjectionLocation);
                    bound = Bound::MaskQuads;
                    boundThreshold = -1;
                } else if (!c.discarding && bound != Bound::Quads) {
                    bindQuads(program, projectionLocation);
                    bound = Bound::Quads;
                }
                // Comes after the program switch above, because the uniform is set on whichever
                // program is in use.
                if (c.discarding && c.threshold != boundThreshold) {
                    glUniform1f(maskThresholdLocation, c.threshold);
                    boundThreshold = c.threshold;
                }
                break;
        }
        // Blending is switched only when it changes. Disabling GL_BLEND does not reset the blend
        // function, so currentBlend stays correct across a run of opaque commands.
        if (c.opaque && blending != Blending::Off) {
            glDisable(GL_BLEND);
            blending = Blending::Off;
        } else if (!c.opaque) {
            if (blending != Blending::On) glEnable(GL_BLEND);
            blending = Blending::On;
            if (!blendSet || c.blend != currentBlend) {
                applyBlend(c.blend);
                currentBlend = c.blend;
                blendSet = true;
            }
        }
        if (c.kind == DrawCommand::Kind::Primitives) {
            // Sizes are recorded in design points: a width of 2 on a 1280-pixel viewport showing
            // 640 points becomes 4 pixels, before clamping to the driver's range.
            const float pixels = c.size * pixelsPerPoint;
            if (c.primitiveKind == PrimitiveKind::Lines)
                glLineWidth(std::clamp(pixels, lineWidthRange[0], lineWidthRange[1]));
            if (c.primitiveKind == PrimitiveKind::Points)
                glUniform1f(primitivePointSizeLocation, std::clamp(pixels, pointSizeRange[0], pointSizeRange[1]));
            glDrawArrays(glMode(c.primitiveKind), static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        } else {
            // Primitives bind no texture, so boundTexture remains correct when quads follow them.
            if (c.texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, c.texture);
                boundTexture = c.texture;
            }
            // The last argument is a byte offset into the shared index buffer. Quad 16390 in the
            // upload that starts at 16384 is the seventh there, so it begins at 6 * 6 * 2 = 72
            // bytes.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>((c.first - c.upload) * 6 * sizeof(GLushort)));
        }
    }
    // A full redraw does not turn the scissor off itself; if it stayed on, the next full frame
    // would be cut to the last rectangle.
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// --- stencil clipping --------------------------------------------------------------------------

bool Renderer::beginClipMask(float alphaThreshold) {
    // A false result means that masking was not switched on, so mask shapes drawn anyway would be
    // treated as ordinary drawing. endClip is still required, since a level is pushed either way.
    State& s = *state_;
    const ClipLevel outer = s.clips.empty() ? ClipLevel{false, 0, 0, 0} : s.clips.back();
    const auto depth = static_cast<int>(s.clips.size());
    // Eight is the limit even on a deeper stencil, because the outermost mask clears with 0xFF.
    // Depth 7 gets bit 128, and depth 8 is refused.
    if (!s.ready() || depth >= std::min(s.stencilBits, 8)) {
        if (s.ready() && !s.warnedNoStencilBit) {
            log("Renderer: no stencil bit left for clipping level %d (the surface has %d)", depth + 1, s.stencilBits);
            s.warnedNoStencilBit = true;
        }
        // The refused level copies the enclosing test, so levels nested inside it and the restore
        // in endClip still work from the right values.
        s.clips.push_back({false, outer.reference, outer.mask, 0});
        return false;
    }
    // Depth 0 gets bit 1, which execute recognises as the outermost level when it clears.
    const GLuint bit = 1u << depth;
    s.clips.push_back({true, outer.reference, outer.mask, bit});
    DrawCommand command{DrawCommand::Kind::ClipMask};
    command.bit = bit;
    s.frame.commands.push_back(command);
    s.masking = true;
    s.maskThreshold = alphaThreshold;
    return true;
}

// Ends the mask and starts the content it clips. Does nothing for a refused level, whose content
// is clipped by the enclosing levels alone.
void Renderer::beginClipContent(bool inverted) {
    State& s = *state_;
    if (s.clips.empty() || !s.clips.back().opened) return;
    ClipLevel& level = s.clips.back();
    s.masking = false;
    // Inside an outer clip with reference 1 and mask 1, this level has bit 2. A normal clip ends
    // up with reference 3 and mask 3, an inverted one with reference 1 and mask 3, which asks for
    // the bit to be clear. The stack entry itself is changed because inner levels copy it and
    // endClip restores it.
    level.reference |= inverted ? 0 : static_cast<GLint>(level.bit);
    level.mask |= level.bit;
    DrawCommand command{DrawCommand::Kind::ClipContent};
    command.reference = level.reference;
    command.mask = level.mask;
    s.frame.commands.push_back(command);
}

// Pops before checking anything else, so the stack stays balanced even for a refused level or a
// lost context. A refused level recorded no mask command and therefore needs no end command.
void Renderer::endClip() {
    State& s = *state_;
    if (s.clips.empty()) return;
    const bool opened = s.clips.back().opened;
    s.clips.pop_back();
    if (!opened || !s.ready()) return;
    s.masking = false;
    DrawCommand command{DrawCommand::Kind::ClipEnd};
    // Brings back the enclosing level's test, so that drawing after an inner clip is still clipped
    // by the outer one.
    if (!s.clips.empty()) {
        command.reference = s.clips.back().reference;
        command.mask = s.clips.back().mask;
    }
    s.frame.commands.push_back(command);
}

// Includes levels that were refused a stencil bit.
int Renderer::clipDepth() const { return static_cast<int>(state_->clips.size()); }

// The reference is to the renderer's own state, which the next endFrame overwrites.
const FrameDamage& Renderer::lastFrameDamage() const { return state_->damage; }

// Counts recorded commands that draw. A partial redraw may replay a command once per rectangle or
// leave it out, so the number of GL calls can differ.
int Renderer::drawCallsThisFrame() const { return state_->stats.drawCalls; }

PixelRect Renderer::State::screenPixels() const {
    const int* v = frame.viewport;
    const float sx = frame.designSize.width > 0 ? static_cast<float>(v[2]) / frame.designSize.width : 1;
    const float sy = frame.designSize.height > 0 ? static_cast<float>(v[3]) / frame.designSize.height : 1;
    const int left = std::max(0, static_cast<int>(std::floor(v[0] + measuredArea.getMinX() * sx)));
    const int bottom = std::max(0, static_cast<int>(std::floor(v[1] + measuredArea.getMinY() * sy)));
    const int right = static_cast<int>(std::ceil(v[0] + measuredArea.getMaxX() * sx));
    const int top = static_cast<int>(std::ceil(v[1] + measuredArea.getMaxY() * sy));
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

// Quads are found by the numbers in the record, so the vertices passed in must keep each quad in
// its original place even after hidden parts were cut. Lines, points and triangles are not
// counted.
void Renderer::State::countFramePixels(const FrameRecord& f, const std::vector<Vertex>& vertices) {
    const auto* quads = reinterpret_cast<const Quad*>(vertices.data());
    bool masking = false;  // stencil marks show nothing
    for (const DrawCommand& c : f.commands) {
        if (c.kind == DrawCommand::Kind::ClipMask) masking = true;
        if (c.kind == DrawCommand::Kind::ClipContent || c.kind == DrawCommand::Kind::ClipEnd) masking = false;
        if (c.kind != DrawCommand::Kind::Quads || masking) continue;
        for (std::size_t i = c.first; i < c.first + c.count; ++i) countPixels(quads[i], !c.opaque);
    }
}

// Returns true if the frame was sent to GL, and false if it equals the one on screen or the GL
// objects are not ready.
bool Renderer::endFrame() {
    State& s = *state_;
    s.stats.drawn = s.ready() && !(skipsUnchangedFrames_ && s.onScreenKnown && s.frame == s.onScreen);
    s.damage = FrameDamage{};
    if (s.stats.drawn) {
        // Cutting works on a copy. The record keeps the vertices as they were drawn, so the next
        // frame is compared with what was asked for and not with what was left after cutting.
        s.drawnVertices = s.frame.vertices;
        if (cutsHiddenParts_) cutHiddenParts(s.frame, s.measuredArea, s.drawnVertices);
        // Counts the whole frame even when only some rectangles are redrawn below.
        s.countFramePixels(s.frame, s.drawnVertices);
        // Kept for later frames that are skipped, which report these figures again.
        s.onScreenPixels = s.stats.pixels;
        s.onScreenBlendedPixels = s.stats.blendedPixels;
        const PixelRect screen = s.screenPixels();
        // Has to run before the swap below, while onScreen still holds the previous frame.
        if (redrawsOnlyChanges_ && s.onScreenKnown) s.damage = findDamage(s.onScreen, s.frame, screen);
        if (s.damage.whole) {
            s.execute(s.frame, s.drawnVertices, nullptr, nullptr);
            s.stats.redrawnShare = 1;
        } else {
            // Each rectangle replays the record under its own scissor. Rectangles of 10000 and
            // 5000 pixels on a screen of 1000000 give a share of 0.015; with no rectangles nothing
            // is executed and the share is 0.
            long long redrawn = 0;
            for (const PixelRect& rect : s.damage.rects) {
                s.execute(s.frame, s.drawnVertices, &rect, &s.damage.commandBounds);
                redrawn += rect.area();
            }
            s.stats.redrawnShare = screen.area() > 0 ? static_cast<double>(redrawn) / static_cast<double>(screen.area()) : 0;
        }
        // Swapping avoids copying the record. Afterwards s.frame holds the older frame, so
        // beginFrame has to come before any further drawing.
        std::swap(s.onScreen, s.frame);
        s.onScreenKnown = true;
        gl::checkError("Renderer frame");
    } else {
        // The frame on screen is this one: it drew what this one would.
        s.stats.pixels = s.onScreenKnown ? s.onScreenPixels : 0;
        s.stats.blendedPixels = s.onScreenKnown ? s.onScreenBlendedPixels : 0;
        s.damage.whole = false;  // nothing to show
    }
    const Rect& area = s.measuredArea;
    const double screen = static_cast<double>(area.size.width) * area.size.height;
    // Average layers per point of the measured area: a full 640 by 480 background with a picture
    // over half of it gives 460800 / 307200 = 1.5. Both numbers are in design points, so the
    // window's size does not matter.
    s.stats.overdraw = screen > 0 ? s.stats.pixels / screen : 0;
    s.stats.blendedOverdraw = screen > 0 ? s.stats.blendedPixels / screen : 0;
    lastFrame_ = s.stats;
    return s.stats.drawn;
}

// Returns RGBA rows from the top down, read from the lower left corner of the framebuffer. Sizes
// are in pixels, and the result is empty without a context or with a size that is not positive.
std::vector<std::uint8_t> Renderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels;
    if (!gl::isAvailable() || width <= 0 || height <= 0) return pixels;
    // Widened before multiplying, so the byte count of a large image is not computed in int.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.resize(bottomUp.size());
    // GL delivers the bottom row first, so rows are copied in reverse: for a height of 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    return pixels;
}

// Saves what the framebuffer holds at the time of the call; drawing that was recorded but not yet
// sent by endFrame is absent.
bool Renderer::saveScreenshot(const std::string& path, int width, int height) const {
    const std::vector<std::uint8_t> pixels = readPixels(width, height);
    // A width or height that is not positive also ends up here.
    if (pixels.empty()) {
        log("Screenshot: nothing to read for %s (no GL context)", path.c_str());
        return false;
    }
    std::string error;
    if (!writePng(path, pixels.data(), width, height, error)) {
        log("Screenshot: cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace sprig

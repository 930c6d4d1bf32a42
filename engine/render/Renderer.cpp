#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture2D.h"

namespace sprig {

namespace {
// 16-bit indices address 65536 vertices: four per quad.
constexpr std::size_t kMaxQuadsPerUpload = 65536 / 4;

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

enum PrimitiveAttribute : GLuint { kPrimitivePosition, kPrimitiveColor };
const char* const kPrimitiveAttributeNames[] = {"a_position", "a_color"};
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

GLenum glMode(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Points: return GL_POINTS;
        case PrimitiveKind::Lines: return GL_LINES;
        case PrimitiveKind::Triangles: return GL_TRIANGLES;
    }
    return GL_TRIANGLES;
}

void applyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::PremultipliedAlpha: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::StraightAlpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: glBlendFunc(GL_ONE, GL_ONE); break;
    }
}
}  // namespace

VertexColor premultipliedColor(Color3B color, unsigned char opacity) {
    const auto scaled = [opacity](unsigned char c) { return static_cast<std::uint8_t>((c * opacity + 127) / 255); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), opacity};
}

// Consecutive quads that share a texture and a blend mode, or consecutive primitives that share
// a kind and a size. Quad batches count quads, primitive batches vertices.
struct Batch {
    bool primitives;
    GLuint texture;
    BlendMode blend;
    PrimitiveKind kind;
    float size;
    std::size_t first;
    std::size_t count;
};

// One nesting level of stencil clipping: the stencil test its content passes.
struct ClipLevel {
    bool opened;
    GLint reference;
    GLuint mask;
    GLuint bit;
};

struct Renderer::State {
    unsigned generation = 0;  // the GL context the objects below belong to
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
    GLfloat projection[16] = {};
    float pixelsPerPoint = 1;
    GLfloat lineWidthRange[2] = {1, 1};
    GLfloat pointSizeRange[2] = {1, 1};
    int stencilBits = 0;

    // The frame's quads and primitives since the last flush, each uploaded at once.
    std::vector<Vertex> vertices;
    std::vector<ColorVertex> primitiveVertices;
    std::vector<Batch> batches;
    int drawCalls = 0;
    int quads = 0;

    std::vector<ClipLevel> clips;
    bool masking = false;        // quads drawn now mark the stencil
    float maskThreshold = 1;     // below 1: the mask program discards pixels not above it
    bool warnedNoStencilBit = false;

    bool ready() const { return program != 0 && generation == gl::contextGeneration() && gl::isAvailable(); }
    void releaseGL();
};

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
}

Renderer::Renderer() : state_(new State()) {}

Renderer::~Renderer() {
    state_->releaseGL();
    delete state_;
}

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
    s.generation = gl::contextGeneration();
    s.projectionLocation = glGetUniformLocation(s.program, "u_projection");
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

    std::vector<GLushort> indices(kMaxQuadsPerUpload * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerUpload; ++q) {
        const auto first = static_cast<GLushort>(q * 4);  // bl, br, tl, tr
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return gl::checkError("Renderer::initGL");
}

void Renderer::reloadGL() {
    // The old objects died with the old context; their names must not be deleted in the new one.
    state_->program = state_->maskProgram = state_->primitiveProgram = 0;
    state_->vertices.clear();
    state_->primitiveVertices.clear();
    state_->batches.clear();
    state_->clips.clear();
    state_->masking = false;
    initGL();
}

void Renderer::beginFrame(int viewportX, int viewportY, int viewportW, int viewportH, Size designSize,
                          Color4F clear) {
    State& s = *state_;
    s.vertices.clear();
    s.primitiveVertices.clear();
    s.batches.clear();
    s.drawCalls = 0;
    s.quads = 0;
    s.clips.clear();
    s.masking = false;
    if (!s.ready()) return;
    glViewport(viewportX, viewportY, viewportW, viewportH);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // A frame that ended inside a clip must not leave its write masks on the next clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    s.pixelsPerPoint = designSize.width > 0 ? static_cast<float>(viewportW) / designSize.width : 1;
    // Orthographic: design (0, 0) to the viewport's bottom left, designSize to its top right.
    const GLfloat projection[16] = {2 / designSize.width, 0, 0, 0, 0, 2 / designSize.height, 0, 0,
                                    0, 0, -1, 0, -1, -1, 0, 1};
    std::copy(projection, projection + 16, s.projection);
}

void Renderer::drawQuad(const Texture2D* texture, BlendMode blend, const Quad& quad) {
    State& s = *state_;
    if (!s.ready()) return;
    const GLuint name = texture ? texture->getName() : s.whiteTexture;
    if (name == 0) return;  // a texture that never reached this context draws nothing
    if (s.vertices.size() / 4 == kMaxQuadsPerUpload) flush();
    const std::size_t index = s.vertices.size() / 4;
    if (s.batches.empty() || s.batches.back().primitives || s.batches.back().texture != name ||
        s.batches.back().blend != blend)
        s.batches.push_back({false, name, blend, PrimitiveKind::Triangles, 0, index, 0});
    ++s.batches.back().count;
    s.vertices.insert(s.vertices.end(), {quad.bl, quad.br, quad.tl, quad.tr});
    ++s.quads;
}

void Renderer::drawQuads(const Texture2D* texture, BlendMode blend, const Quad* quads, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) drawQuad(texture, blend, quads[i]);
}

void Renderer::drawPrimitives(PrimitiveKind kind, float size, const ColorVertex* vertices, std::size_t count) {
    State& s = *state_;
    if (!s.ready() || count == 0) return;
    const std::size_t index = s.primitiveVertices.size();
    if (s.batches.empty() || !s.batches.back().primitives || s.batches.back().kind != kind ||
        s.batches.back().size != size)
        s.batches.push_back({true, 0, BlendMode::PremultipliedAlpha, kind, size, index, 0});
    s.batches.back().count += count;
    s.primitiveVertices.insert(s.primitiveVertices.end(), vertices, vertices + count);
}

void Renderer::flush() {
    State& s = *state_;
    if (!s.ready() || s.batches.empty()) return;
    const bool discarding = s.masking && s.maskThreshold < 1;
    const GLuint quadProgram = discarding ? s.maskProgram : s.program;
    if (!s.vertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)),
                     s.vertices.data(), GL_STREAM_DRAW);
    }
    if (!s.primitiveVertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.primitiveBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.primitiveVertices.size() * sizeof(ColorVertex)),
                     s.primitiveVertices.data(), GL_STREAM_DRAW);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glActiveTexture(GL_TEXTURE0);

    // The vertex layout and program follow the kind of batch; within a run of one kind they stay.
    enum class Bound { Nothing, Quads, Primitives } bound = Bound::Nothing;
    GLuint boundTexture = 0;
    bool blendSet = false;
    BlendMode currentBlend = BlendMode::PremultipliedAlpha;
    for (const Batch& batch : s.batches) {
        if (batch.primitives && bound != Bound::Primitives) {
            glUseProgram(s.primitiveProgram);
            glUniformMatrix4fv(s.primitiveProjectionLocation, 1, GL_FALSE, s.projection);
            glBindBuffer(GL_ARRAY_BUFFER, s.primitiveBuffer);
            glDisableVertexAttribArray(kColor);  // the quads' third attribute has no place here
            glEnableVertexAttribArray(kPrimitivePosition);
            glEnableVertexAttribArray(kPrimitiveColor);
            const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
            glVertexAttribPointer(kPrimitivePosition, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(ColorVertex, x)));
            glVertexAttribPointer(kPrimitiveColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(ColorVertex, r)));
            bound = Bound::Primitives;
        } else if (!batch.primitives && bound != Bound::Quads) {
            glUseProgram(quadProgram);
            glUniformMatrix4fv(discarding ? s.maskProjectionLocation : s.projectionLocation, 1, GL_FALSE,
                               s.projection);
            if (discarding) glUniform1f(s.maskThresholdLocation, s.maskThreshold);
            glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
            glEnableVertexAttribArray(kPosition);
            glEnableVertexAttribArray(kTexCoord);
            glEnableVertexAttribArray(kColor);
            const auto stride = static_cast<GLsizei>(sizeof(Vertex));
            glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
            glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
            glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, r)));
            bound = Bound::Quads;
        }
        if (!blendSet || batch.blend != currentBlend) {
            applyBlend(batch.blend);
            currentBlend = batch.blend;
            blendSet = true;
        }
        if (batch.primitives) {
            const float pixels = batch.size * s.pixelsPerPoint;
            if (batch.kind == PrimitiveKind::Lines)
                glLineWidth(std::clamp(pixels, s.lineWidthRange[0], s.lineWidthRange[1]));
            if (batch.kind == PrimitiveKind::Points)
                glUniform1f(s.primitivePointSizeLocation, std::clamp(pixels, s.pointSizeRange[0], s.pointSizeRange[1]));
            glDrawArrays(glMode(batch.kind), static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        } else {
            if (batch.texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, batch.texture);
                boundTexture = batch.texture;
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(batch.first * 6 * sizeof(GLushort)));
        }
        ++s.drawCalls;
    }
    s.vertices.clear();
    s.primitiveVertices.clear();
    s.batches.clear();
}

// --- stencil clipping --------------------------------------------------------------------------

bool Renderer::beginClipMask(float alphaThreshold) {
    State& s = *state_;
    flush();
    const ClipLevel outer = s.clips.empty() ? ClipLevel{false, 0, 0, 0} : s.clips.back();
    const auto depth = static_cast<int>(s.clips.size());
    if (!s.ready() || depth >= std::min(s.stencilBits, 8)) {
        if (s.ready() && !s.warnedNoStencilBit) {
            log("Renderer: no stencil bit left for clipping level %d (the surface has %d)", depth + 1, s.stencilBits);
            s.warnedNoStencilBit = true;
        }
        s.clips.push_back({false, outer.reference, outer.mask, 0});
        return false;
    }
    const GLuint bit = 1u << depth;
    s.clips.push_back({true, outer.reference, outer.mask, bit});
    glEnable(GL_STENCIL_TEST);
    // The level's bit starts clear everywhere; the mask then sets it where it draws.
    glStencilMask(bit);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    s.masking = true;
    s.maskThreshold = alphaThreshold;
    return true;
}

void Renderer::beginClipContent(bool inverted) {
    State& s = *state_;
    flush();
    if (s.clips.empty() || !s.clips.back().opened) return;
    ClipLevel& level = s.clips.back();
    s.masking = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    level.reference |= inverted ? 0 : static_cast<GLint>(level.bit);
    level.mask |= level.bit;
    glStencilFunc(GL_EQUAL, level.reference, level.mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::endClip() {
    State& s = *state_;
    flush();
    if (s.clips.empty()) return;
    const bool opened = s.clips.back().opened;
    s.clips.pop_back();
    if (!opened || !s.ready()) return;
    s.masking = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    if (s.clips.empty() || s.clips.back().mask == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glStencilFunc(GL_EQUAL, s.clips.back().reference, s.clips.back().mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

int Renderer::clipDepth() const { return static_cast<int>(state_->clips.size()); }

int Renderer::drawCallsThisFrame() const { return state_->drawCalls; }

void Renderer::endFrame() {
    flush();
    drawCallsLastFrame_ = state_->drawCalls;
    quadsLastFrame_ = state_->quads;
    if (state_->ready()) gl::checkError("Renderer frame");
}

std::vector<std::uint8_t> Renderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels;
    if (!gl::isAvailable() || width <= 0 || height <= 0) return pixels;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    return pixels;
}

bool Renderer::saveScreenshot(const std::string& path, int width, int height) const {
    const std::vector<std::uint8_t> pixels = readPixels(width, height);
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

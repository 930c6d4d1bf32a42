#include "engine/render/Renderer.h"

#include <algorithm>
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

// Consecutive quads that share a texture and a blend mode.
struct QuadBatch {
    GLuint texture;
    BlendMode blend;
    std::size_t firstQuad;
    std::size_t quadCount;
};

struct Renderer::State {
    unsigned generation = 0;  // the GL context the objects below belong to
    GLuint program = 0;
    GLint projectionLocation = -1;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0;  // flat quads sample it, so they share the textured quads' shader
    GLfloat projection[16] = {};

    // The frame's quads since the last flush, uploaded at once into the one vertex buffer.
    std::vector<Vertex> vertices;
    std::vector<QuadBatch> batches;
    int drawCalls = 0;
    int quads = 0;

    bool ready() const { return program != 0 && generation == gl::contextGeneration() && gl::isAvailable(); }
    void releaseGL();
};

void Renderer::State::releaseGL() {
    if (ready()) {
        glDeleteProgram(program);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteTextures(1, &whiteTexture);
    }
    program = 0;
    vertexBuffer = indexBuffer = whiteTexture = 0;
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
    if (!s.program) return false;
    s.generation = gl::contextGeneration();
    s.projectionLocation = glGetUniformLocation(s.program, "u_projection");
    glUseProgram(s.program);
    glUniform1i(glGetUniformLocation(s.program, "u_texture"), 0);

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
    state_->program = 0;
    state_->vertices.clear();
    state_->batches.clear();
    initGL();
}

void Renderer::beginFrame(int viewportX, int viewportY, int viewportW, int viewportH, Size designSize,
                          Color4F clear) {
    State& s = *state_;
    s.vertices.clear();
    s.batches.clear();
    s.drawCalls = 0;
    s.quads = 0;
    if (!s.ready()) return;
    glViewport(viewportX, viewportY, viewportW, viewportH);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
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
    if (s.batches.empty() || s.batches.back().texture != name || s.batches.back().blend != blend)
        s.batches.push_back({name, blend, index, 0});
    ++s.batches.back().quadCount;
    s.vertices.insert(s.vertices.end(), {quad.bl, quad.br, quad.tl, quad.tr});
    ++s.quads;
}

void Renderer::flush() {
    State& s = *state_;
    if (!s.ready() || s.batches.empty()) return;
    glUseProgram(s.program);
    glUniformMatrix4fv(s.projectionLocation, 1, GL_FALSE, s.projection);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);

    GLuint boundTexture = 0;
    bool blendSet = false;
    BlendMode currentBlend = BlendMode::PremultipliedAlpha;
    for (const QuadBatch& batch : s.batches) {
        if (batch.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            boundTexture = batch.texture;
        }
        if (!blendSet || batch.blend != currentBlend) {
            applyBlend(batch.blend);
            currentBlend = batch.blend;
            blendSet = true;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(GLushort)));
        ++s.drawCalls;
    }
    s.vertices.clear();
    s.batches.clear();
}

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

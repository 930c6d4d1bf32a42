#pragma once
// What the renderer records of a frame before sending it to GL: enough to tell whether two frames
// give the same pixels, and where they differ.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace sprig {

// A frame is recorded first and sent to GL at its end, so that a frame equal to the one already on
// screen need not be drawn at all. A command is a draw call (consecutive quads that share a
// texture and a blend mode, or consecutive primitives that share a kind and a size) or a step of
// stencil clipping. Quad commands count quads, primitive commands vertices.
struct DrawCommand {
    enum class Kind { Quads, Primitives, ClipMask, ClipContent, ClipEnd } kind;
    GLuint texture = 0;
    std::uint64_t textureContent = 0;  // tells apart two pictures that reuse one GL name
    BlendMode blend = BlendMode::PremultipliedAlpha;
    bool opaque = false;               // every pixel it draws covers what is below: no blending
    bool discarding = false;           // a stencil mask that leaves out pixels below the threshold
    float threshold = 1;
    PrimitiveKind primitiveKind = PrimitiveKind::Triangles;
    float size = 0;
    std::size_t upload = 0;            // the first quad of the upload the command draws from
    std::size_t first = 0;
    std::size_t count = 0;
    GLint reference = 0;               // clip steps: the stencil test from here on
    GLuint mask = 0;
    GLuint bit = 0;                    // ClipMask: the level's own bit
    // Quads: the texture coordinates where its pixels are opaque, filtering included (from the
    // picture, so textureContent already tells it apart); empty where none are.
    Rect opaqueCore{};

    bool operator==(const DrawCommand& o) const {
        return kind == o.kind && texture == o.texture && textureContent == o.textureContent && blend == o.blend &&
               opaque == o.opaque && discarding == o.discarding && threshold == o.threshold &&
               primitiveKind == o.primitiveKind && size == o.size && upload == o.upload && first == o.first &&
               count == o.count && reference == o.reference && mask == o.mask && bit == o.bit;
    }
};

// Everything that decides a frame's pixels.
struct FrameRecord {
    unsigned generation = 0;
    int viewport[4] = {};
    Size designSize;
    Color4F clear;
    std::vector<Vertex> vertices;
    std::vector<ColorVertex> primitiveVertices;
    std::vector<DrawCommand> commands;

    void clearDrawing() {
        vertices.clear();
        primitiveVertices.clear();
        commands.clear();
    }
    bool operator==(const FrameRecord& o) const {
        const auto sameBytes = [](const auto& a, const auto& b) {
            return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
        };
        return generation == o.generation && std::equal(viewport, viewport + 4, o.viewport) &&
               designSize == o.designSize && clear.r == o.clear.r && clear.g == o.clear.g &&
               clear.b == o.clear.b && clear.a == o.clear.a && sameBytes(vertices, o.vertices) &&
               sameBytes(primitiveVertices, o.primitiveVertices) && commands == o.commands;
    }
};

}  // namespace sprig

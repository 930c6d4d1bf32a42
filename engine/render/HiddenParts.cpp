#include "engine/render/HiddenParts.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/FrameRecord.h"

namespace sprig {

namespace {

// Beyond this many quad-against-cover tests a frame is drawn as recorded: the frames of this game
// have a few dozen quads, and a frame of thousands of particles has no big covers to look for.
constexpr std::size_t kMostTests = 200000;

struct Box {
    float minX, minY, maxX, maxY;
    bool empty() const { return maxX <= minX || maxY <= minY; }
};

// A quad whose edges run along the screen's axes, with texture coordinates that run along them
// too (u across, v up or down) and one colour: it can be cut to a smaller box by interpolating.
bool isUpright(const Quad& q) {
    return q.bl.y == q.br.y && q.tl.y == q.tr.y && q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.x != q.br.x &&
           q.bl.y != q.tl.y && q.bl.v == q.br.v && q.tl.v == q.tr.v && q.bl.u == q.tl.u && q.br.u == q.tr.u;
}

bool oneColour(const Quad& q) {
    const auto same = [](const Vertex& a, const Vertex& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return same(q.bl, q.br) && same(q.bl, q.tl) && same(q.bl, q.tr);
}

Box boxOf(const Quad& q) {
    return {std::min(q.bl.x, q.br.x), std::min(q.bl.y, q.tl.y), std::max(q.bl.x, q.br.x), std::max(q.bl.y, q.tl.y)};
}

// Where on screen an upright quad's pixels are opaque: its texture's opaque core, mapped through
// the quad's texture coordinates.
Box coverOf(const Quad& q, const Rect& core) {
    const auto along = [](float value, float from, float to, float atFrom, float atTo) {
        return atFrom + (value - from) / (to - from) * (atTo - atFrom);
    };
    const float u0 = std::max(std::min(q.bl.u, q.br.u), core.getMinX());
    const float u1 = std::min(std::max(q.bl.u, q.br.u), core.getMaxX());
    const float v0 = std::max(std::min(q.bl.v, q.tl.v), core.getMinY());
    const float v1 = std::min(std::max(q.bl.v, q.tl.v), core.getMaxY());
    if (u1 <= u0 || v1 <= v0) return {0, 0, 0, 0};
    const float xa = along(u0, q.bl.u, q.br.u, q.bl.x, q.br.x), xb = along(u1, q.bl.u, q.br.u, q.bl.x, q.br.x);
    const float ya = along(v0, q.bl.v, q.tl.v, q.bl.y, q.tl.y), yb = along(v1, q.bl.v, q.tl.v, q.bl.y, q.tl.y);
    return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

// Cuts `box` by `cover` where the cover spans it from side to side; true when it shrank.
bool cut(Box& box, const Box& cover) {
    const Box before = box;
    if (cover.minX <= box.minX && cover.maxX >= box.maxX) {
        if (cover.minY <= box.minY && cover.maxY > box.minY) box.minY = std::min(box.maxY, cover.maxY);
        if (cover.maxY >= box.maxY && cover.minY < box.maxY) box.maxY = std::max(box.minY, cover.minY);
    }
    if (cover.minY <= box.minY && cover.maxY >= box.maxY) {
        if (cover.minX <= box.minX && cover.maxX > box.minX) box.minX = std::min(box.maxX, cover.maxX);
        if (cover.maxX >= box.maxX && cover.minX < box.maxX) box.maxX = std::max(box.minX, cover.minX);
    }
    return box.minX != before.minX || box.minY != before.minY || box.maxX != before.maxX || box.maxY != before.maxY;
}

// The quad drawn over `box` only, with the texture coordinates it had there.
void shrinkTo(Quad& q, const Box& box) {
    if (box.empty()) {
        q.br = q.tl = q.tr = q.bl;
        return;
    }
    const auto u = [&q](float x) { return q.bl.u + (x - q.bl.x) / (q.br.x - q.bl.x) * (q.br.u - q.bl.u); };
    const auto v = [&q](float y) { return q.bl.v + (y - q.bl.y) / (q.tl.y - q.bl.y) * (q.tl.v - q.bl.v); };
    const bool leftToRight = q.bl.x < q.br.x, bottomToTop = q.bl.y < q.tl.y;
    const float left = leftToRight ? box.minX : box.maxX, right = leftToRight ? box.maxX : box.minX;
    const float bottom = bottomToTop ? box.minY : box.maxY, top = bottomToTop ? box.maxY : box.minY;
    const float uLeft = u(left), uRight = u(right), vBottom = v(bottom), vTop = v(top);
    q.bl.x = q.tl.x = left;
    q.br.x = q.tr.x = right;
    q.bl.y = q.br.y = bottom;
    q.tl.y = q.tr.y = top;
    q.bl.u = q.tl.u = uLeft;
    q.br.u = q.tr.u = uRight;
    q.bl.v = q.br.v = vBottom;
    q.tl.v = q.tr.v = vTop;
}

struct Cover {
    std::size_t quad;  // drawn after every quad before this index
    Box box;
};

}  // namespace

void cutHiddenParts(const FrameRecord& frame, const Rect& screen, std::vector<Vertex>& vertices) {
    auto* const quads = reinterpret_cast<Quad*>(vertices.data());
    std::vector<Cover> covers;
    std::vector<bool> cuttable(vertices.size() / 4, false);
    bool masking = false, clipped = false;
    for (const DrawCommand& c : frame.commands) {
        if (c.kind == DrawCommand::Kind::ClipMask) masking = true;
        if (c.kind == DrawCommand::Kind::ClipContent || c.kind == DrawCommand::Kind::ClipEnd) {
            masking = false;
            clipped = c.mask != 0;
        }
        if (c.kind != DrawCommand::Kind::Quads || masking) continue;
        // A cover shows its own pixels whatever lies below; under a clip it may not be drawn at all.
        const bool covering = !clipped && c.blend != BlendMode::Additive && c.opaqueCore.size.width > 0 && c.opaqueCore.size.height > 0;
        for (std::size_t i = c.first; i < c.first + c.count; ++i) {
            const Quad& q = quads[i];
            if (!isUpright(q) || !oneColour(q)) continue;
            cuttable[i] = true;
            if (!covering || q.bl.a != 255) continue;
            Box box = coverOf(q, c.opaqueCore);
            if (box.empty()) continue;
            // Nothing is seen past the screen's edges: a cover that reaches one reaches beyond it.
            constexpr float kFar = 1e30f;
            if (box.minX <= screen.getMinX()) box.minX = -kFar;
            if (box.minY <= screen.getMinY()) box.minY = -kFar;
            if (box.maxX >= screen.getMaxX()) box.maxX = kFar;
            if (box.maxY >= screen.getMaxY()) box.maxY = kFar;
            covers.push_back({i, box});
        }
    }
    if (covers.empty() || covers.size() * cuttable.size() > kMostTests) return;
    for (std::size_t i = 0; i < cuttable.size(); ++i) {
        if (!cuttable[i]) continue;
        const Box whole = boxOf(quads[i]);
        // Only the part on screen is looked at: a picture wider than the screen can still be cut.
        Box box{std::max(whole.minX, screen.getMinX()), std::max(whole.minY, screen.getMinY()),
                std::min(whole.maxX, screen.getMaxX()), std::min(whole.maxY, screen.getMaxY())};
        if (box.empty()) continue;
        const Box seen = box;
        // Each cut can open the way for another (a band of rows, the last one reaching an edge).
        for (bool shrank = true; shrank && !box.empty();) {
            shrank = false;
            for (const Cover& cover : covers)
                if (cover.quad > i && cut(box, cover.box)) shrank = true;
        }
        if (box.minX != seen.minX || box.minY != seen.minY || box.maxX != seen.maxX || box.maxY != seen.maxY)
            shrinkTo(quads[i], box);
    }
}

}  // namespace sprig

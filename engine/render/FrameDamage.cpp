#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/FrameRecord.h"

namespace sprig {

namespace {

// Damage is gathered on a grid of tiles this many pixels wide: finer tiles redraw less but give
// more rects to merge.
constexpr int kTile = 32;
// Past this share of the screen, one whole redraw costs less than several passes.
constexpr double kWholeShare = 0.6;
// More separate rects than this are merged into their bounding box straight away.
constexpr std::size_t kMostRectsToMergeOneByOne = 24;

constexpr std::uint64_t kPrime = 0x100000001b3ULL;

std::uint64_t hashBytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, bytes += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        h = (h ^ word) * kPrime;
        h ^= h >> 29;
    }
    for (; size > 0; --size, ++bytes) h = (h ^ *bytes) * kPrime;
    return h;
}

template <typename... Values>
std::uint64_t hashValues(const Values&... values) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    ((h = hashBytes(h, &values, sizeof values)), ...);
    return h;
}

// From design points to surface pixels.
struct Projection {
    double scaleX, scaleY, originX, originY;
    PixelRect screen;

    // The pixels whose centres a shape in this box can cover, one more on each side for rounding;
    // only the part on screen counts.
    PixelRect pixelsOf(float minX, float minY, float maxX, float maxY, float padPoints) const {
        const int left = std::max(screen.x, static_cast<int>(std::floor(originX + (minX - padPoints) * scaleX)) - 1);
        const int bottom = std::max(screen.y, static_cast<int>(std::floor(originY + (minY - padPoints) * scaleY)) - 1);
        const int right = std::min(screen.x + screen.width,
                                   static_cast<int>(std::ceil(originX + (maxX + padPoints) * scaleX)) + 1);
        const int top = std::min(screen.y + screen.height,
                                 static_cast<int>(std::ceil(originY + (maxY + padPoints) * scaleY)) + 1);
        if (right <= left || top <= bottom) return {};
        return {left, bottom, right - left, top - bottom};
    }
};

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.area() == 0) return b;
    if (b.area() == 0) return a;
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// One thing a frame draws: its identity (what it draws, how, and under which clipping; two
// pieces with the same key give the same pixels, and a 64-bit hash of a few hundred pieces does
// not collide in practice) and the pixels it can touch.
struct Piece {
    std::uint64_t key;
    PixelRect rect;
    bool everywhere;  // a stencil clear: it reaches every pixel
};

template <typename VertexType>
PixelRect boundsOf(const VertexType* vertices, std::size_t count, float padPoints, const Projection& projection) {
    float minX = vertices[0].x, maxX = vertices[0].x, minY = vertices[0].y, maxY = vertices[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    return projection.pixelsOf(minX, minY, maxX, maxY, padPoints);
}

std::vector<Piece> piecesOf(const FrameRecord& frame, const Projection& projection,
                            std::vector<PixelRect>* commandBounds) {
    std::vector<Piece> pieces;
    pieces.reserve(frame.vertices.size() / 4 + frame.commands.size());
    if (commandBounds) commandBounds->assign(frame.commands.size(), PixelRect{});
    std::uint64_t clipping = 0;  // the stencil state the next draw call meets
    for (std::size_t index = 0; index < frame.commands.size(); ++index) {
        const DrawCommand& c = frame.commands[index];
        PixelRect bounds;
        switch (c.kind) {
            case DrawCommand::Kind::ClipMask:
                clipping = hashValues(c.kind, c.bit);
                pieces.push_back({hashValues(c.kind, c.bit, std::uint8_t{1}), {}, true});
                break;
            case DrawCommand::Kind::ClipContent:
            case DrawCommand::Kind::ClipEnd:
                clipping = hashValues(DrawCommand::Kind::ClipContent, c.reference, c.mask);
                break;
            case DrawCommand::Kind::Quads: {
                const std::uint64_t state = hashValues(c.kind, c.texture, c.textureContent, c.blend, c.opaque,
                                                       c.discarding, c.threshold, clipping);
                for (std::size_t q = c.first; q < c.first + c.count; ++q) {
                    const Vertex* quad = &frame.vertices[q * 4];
                    const PixelRect rect = boundsOf(quad, 4, 0, projection);
                    pieces.push_back({hashBytes(state, quad, 4 * sizeof(Vertex)), rect, false});
                    bounds = unite(bounds, rect);
                }
                break;
            }
            case DrawCommand::Kind::Primitives: {
                const std::uint64_t state = hashValues(c.kind, c.primitiveKind, c.size, clipping);
                const ColorVertex* vertices = &frame.primitiveVertices[c.first];
                bounds = boundsOf(vertices, c.count, c.size / 2, projection);
                pieces.push_back({hashBytes(state, vertices, c.count * sizeof(ColorVertex)), bounds, false});
                break;
            }
        }
        if (commandBounds) (*commandBounds)[index] = bounds;
    }
    return pieces;
}

// Which pieces the two frames have in common, in the same order: a piece of one frame that is not
// matched in the other marks its pixels as damaged. Matching is greedy; it passes over pieces of
// the new frame only when redrawing those that could have matched costs less than redrawing the
// one piece twice.
void matchPieces(const std::vector<Piece>& before, const std::vector<Piece>& after, std::vector<bool>& beforeMatched,
                 std::vector<bool>& afterMatched, long long everywhereArea) {
    const auto areaOf = [everywhereArea](const Piece& p) { return p.everywhere ? everywhereArea : p.rect.area(); };
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> placesAfter;
    for (std::size_t k = 0; k < after.size(); ++k) placesAfter[after[k].key].push_back(k);
    // Passing over a piece that the old frame does not have loses nothing: it is drawn anew anyway.
    std::unordered_set<std::uint64_t> inBefore;
    for (const Piece& p : before) inBefore.insert(p.key);
    std::vector<long long> areaBefore(after.size() + 1, 0);  // areaBefore[k]: of after[0, k) that could match
    for (std::size_t k = 0; k < after.size(); ++k)
        areaBefore[k + 1] = areaBefore[k] + (inBefore.count(after[k].key) ? areaOf(after[k]) : 0);
    std::unordered_map<std::uint64_t, std::size_t> nextPlace;
    std::size_t next = 0;  // pieces of `after` before this are matched or passed over
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto places = placesAfter.find(before[i].key);
        if (places == placesAfter.end()) continue;
        std::size_t& cursor = nextPlace[before[i].key];
        while (cursor < places->second.size() && places->second[cursor] < next) ++cursor;
        if (cursor == places->second.size()) continue;
        const std::size_t k = places->second[cursor];
        if (areaBefore[k] - areaBefore[next] > 2 * areaOf(before[i])) continue;
        beforeMatched[i] = afterMatched[k] = true;
        next = k + 1;
        ++cursor;
    }
}

// The marked tiles as a few rects: runs along each row, stacked where rows agree, then merged
// where merging adds the least.
std::vector<PixelRect> rectsOfTiles(const std::vector<bool>& marked, int columns, int rows, const PixelRect& screen) {
    std::vector<PixelRect> rects;
    std::vector<std::size_t> open;  // rects that reach the row below the current one
    for (int row = 0; row < rows; ++row) {
        std::vector<std::size_t> stillOpen;
        for (int column = 0; column < columns;) {
            if (!marked[static_cast<std::size_t>(row * columns + column)]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && marked[static_cast<std::size_t>(row * columns + column)]) ++column;
            const PixelRect span{screen.x + start * kTile, screen.y + row * kTile, (column - start) * kTile, kTile};
            const auto below = std::find_if(open.begin(), open.end(), [&](std::size_t r) {
                return rects[r].x == span.x && rects[r].width == span.width;
            });
            if (below != open.end()) {
                rects[*below].height += kTile;
                stillOpen.push_back(*below);
            } else {
                stillOpen.push_back(rects.size());
                rects.push_back(span);
            }
        }
        open = std::move(stillOpen);
    }
    if (rects.size() > kMostRectsToMergeOneByOne) {
        PixelRect all;
        for (const PixelRect& r : rects) all = unite(all, r);
        rects.assign(1, all);
    }
    while (rects.size() > kMaxDamageRects) {
        std::size_t bestA = 0, bestB = 1;
        long long bestCost = -1;
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const long long cost = unite(rects[a], rects[b]).area() - rects[a].area() - rects[b].area();
                if (bestCost < 0 || cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        rects[bestA] = unite(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    for (PixelRect& r : rects) {  // the last row and column of tiles may stick out
        r.width = std::min(r.x + r.width, screen.x + screen.width) - r.x;
        r.height = std::min(r.y + r.height, screen.y + screen.height) - r.y;
    }
    return rects;
}

bool sameSetting(const FrameRecord& a, const FrameRecord& b) {
    return a.generation == b.generation && std::equal(a.viewport, a.viewport + 4, b.viewport) &&
           a.designSize == b.designSize && a.clear.r == b.clear.r && a.clear.g == b.clear.g &&
           a.clear.b == b.clear.b && a.clear.a == b.clear.a;
}

}  // namespace

FrameDamage findDamage(const FrameRecord& before, const FrameRecord& after, const PixelRect& screen) {
    FrameDamage damage;
    const Projection projection{after.designSize.width > 0 ? after.viewport[2] / after.designSize.width : 1.0,
                                after.designSize.height > 0 ? after.viewport[3] / after.designSize.height : 1.0,
                                static_cast<double>(after.viewport[0]), static_cast<double>(after.viewport[1]),
                                screen};
    const std::vector<Piece> afterPieces = piecesOf(after, projection, &damage.commandBounds);
    if (!sameSetting(before, after) || screen.area() == 0) return damage;
    const std::vector<Piece> beforePieces = piecesOf(before, projection, nullptr);

    std::vector<bool> beforeMatched(beforePieces.size()), afterMatched(afterPieces.size());
    matchPieces(beforePieces, afterPieces, beforeMatched, afterMatched, screen.area());

    const int columns = (screen.width + kTile - 1) / kTile, rows = (screen.height + kTile - 1) / kTile;
    std::vector<bool> marked(static_cast<std::size_t>(columns) * rows, false);
    std::size_t markedTiles = 0;
    const auto mark = [&](const Piece& piece) {
        if (piece.everywhere) return false;
        const PixelRect& r = piece.rect;
        if (r.area() == 0) return true;
        const int firstColumn = (r.x - screen.x) / kTile, lastColumn = (r.x + r.width - 1 - screen.x) / kTile;
        const int firstRow = (r.y - screen.y) / kTile, lastRow = (r.y + r.height - 1 - screen.y) / kTile;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const auto tile = static_cast<std::size_t>(row * columns + column);
                markedTiles += marked[tile] ? 0 : 1;
                marked[tile] = true;
            }
        return true;
    };
    for (std::size_t i = 0; i < beforePieces.size(); ++i)
        if (!beforeMatched[i] && !mark(beforePieces[i])) return damage;
    for (std::size_t k = 0; k < afterPieces.size(); ++k)
        if (!afterMatched[k] && !mark(afterPieces[k])) return damage;

    const auto tiles = static_cast<double>(columns) * rows;
    if (markedTiles >= kWholeShare * tiles) return damage;
    damage.rects = rectsOfTiles(marked, columns, rows, screen);
    long long redrawn = 0;
    for (const PixelRect& r : damage.rects) redrawn += r.area();
    if (redrawn >= kWholeShare * static_cast<double>(screen.area())) {
        damage.rects.clear();
        return damage;
    }
    damage.whole = false;
    return damage;
}

}  // namespace sprig

#pragma once
// Where two recorded frames can differ on screen. A software rasteriser pays for every pixel it
// shades, so a frame in which only the duck moved should shade only around the duck: the rest of
// the picture is already on the surface from the frame before.
#include <cstddef>
#include <vector>

namespace sprig {

struct FrameRecord;

// Surface pixels, origin at the bottom left as GL has them.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool intersects(const PixelRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    long long area() const { return static_cast<long long>(width) * height; }
    bool operator==(const PixelRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

struct FrameDamage {
    bool whole = true;             // anything may differ: draw and show the whole surface
    std::vector<PixelRect> rects;  // otherwise: outside these, the two frames give the same pixels
    // The new frame's commands, each with the pixels it can touch (empty for a step of clipping,
    // which touches nothing by itself): a command outside every rect need not be sent.
    std::vector<PixelRect> commandBounds;
};

// A few rects at most: each is one more pass over the frame's commands.
constexpr std::size_t kMaxDamageRects = 4;

// `screen` is the part of the surface that shows the frames. Two frames of other viewports,
// design sizes, clear colours or GL contexts differ everywhere.
FrameDamage findDamage(const FrameRecord& before, const FrameRecord& after, const PixelRect& screen);

}  // namespace sprig

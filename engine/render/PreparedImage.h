#pragma once
// A picture from a file made ready for GL: decoded, premultiplied and shrunk to the screen's
// density. Pure work on memory, so that it can be done on any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace sprig {

struct PreparedImage {
    int width = 0, height = 0;                  // the picture's own size, in its pixels
    int uploadWidth = 0, uploadHeight = 0;      // what GL is to hold: fewer on a coarser screen
    bool opaque = false;                        // every pixel has full alpha
    std::vector<std::uint8_t> pixels;           // uploadWidth x uploadHeight, premultiplied
};

// Premultiplies straight RGBA8 pixels in place; returns whether every pixel was opaque.
bool premultiply(std::vector<std::uint8_t>& rgba);

// The picture keeps its own size, so that every rectangle and texture coordinate stays as it
// was; only the pixels are fewer when `textureScale` is below 1. Power-of-two pictures are left
// whole: they may be tiled, which OpenGL ES 2 allows only at such sizes. False, with the
// reason, for a missing or broken file or one wider or taller than `largestSide`.
bool preparePicture(const std::string& path, float textureScale, int largestSide, PreparedImage& image,
                    std::string& error);

}  // namespace sprig

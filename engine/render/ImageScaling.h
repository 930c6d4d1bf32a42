#pragma once
// Shrinking RGBA8 pictures by area averaging: each new pixel is the mean of the old pixels it
// covers, weighted by how much of each it covers. For premultiplied pixels, so that transparent
// pixels add no colour.
#include <cstdint>
#include <vector>

namespace sprig {

// `rgba` is width x height pixels, top row first; the result is newWidth x newHeight, which must
// be no larger and at least 1 x 1. The old pixels are taken, and their memory serves the first of
// the two passes: a picture being shrunk costs itself and its result, nothing more.
std::vector<std::uint8_t> shrinkImage(std::vector<std::uint8_t> rgba, int width, int height, int newWidth, int newHeight);

}  // namespace sprig

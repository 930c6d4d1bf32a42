#pragma once
// Where a picture is opaque enough to hide what lies below it: the widest band of rows, or of
// columns, in which every pixel has full alpha, in texture coordinates (v from the first row),
// narrowed by the half pixel that bilinear filtering mixes with the pixels outside.
#include "engine/base/Geometry.h"

namespace sprig {

// Premultiplied or straight RGBA8, first row first. Empty when no row or column is opaque.
Rect opaqueCoreOf(const unsigned char* rgba, int width, int height);

}  // namespace sprig

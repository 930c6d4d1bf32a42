#pragma once
// What a later opaque picture hides need not be shaded. Pictures that cover the whole width or
// height of an earlier one (a band of water over the sky, a row of waves over the next) cut the
// part they hide off it: on a software rasteriser every pixel shaded and then covered again is
// paid for. The picture on screen is the same.
#include <vector>

#include "engine/base/Geometry.h"

namespace sprig {

struct FrameRecord;
struct Vertex;

// Cuts the hidden parts off the frame's quads in `vertices` (a copy of the frame's own, which
// stay as recorded, so that frames are still compared as drawn); a quad hidden whole is left
// with no area. Only quads upright on screen and in their texture are cut or cut others.
// `screen` is the part of the design area on screen, where pictures are seen.
void cutHiddenParts(const FrameRecord& frame, const Rect& screen, std::vector<Vertex>& vertices);

}  // namespace sprig

#pragma once
// The screen geometry's arithmetic, for a frame that need not be open yet: a launch prepares the
// first pictures for the window it is about to open.
#include "engine/base/Geometry.h"

namespace sprig {

// Pixels per design point when the design area covers the whole frame (no border).
float screenScaleFor(Size frame, Size design);
// What pictures from files are shrunk by as they are uploaded, at most 1: the screen's density
// over the art's, the screen's taken in steps of a quarter pixel per point so that a window
// dragged to a new size seldom changes it.
float textureScaleFor(Size frame, Size design, float contentScale);

}  // namespace sprig

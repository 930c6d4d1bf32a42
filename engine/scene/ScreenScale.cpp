/*
 * Computes how densely the design area covers a frame and how far art shrinks to match.
 */
#include "engine/scene/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace sprig {

float screenScaleFor(Size frame, Size design) {
    if (frame.width <= 0 || frame.height <= 0) return 1;
    // One axis overflows the frame.
    return std::max(frame.width / design.width, frame.height / design.height);
}

float textureScaleFor(Size frame, Size design, float contentScale) {
    if (frame.width <= 0 || frame.height <= 0 || contentScale <= 0) return 1;
    constexpr float kSteps = 4;
    // Rounding up avoids shrinking below screen density: 1.1 becomes 1.25, giving 0.625 at
    // contentScale 2.
    const float screen = std::ceil(screenScaleFor(frame, design) * kSteps) / kSteps;
    return std::min(1.0f, screen / contentScale);
}

}  // namespace sprig

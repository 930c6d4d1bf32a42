/*
 * Finds the band of a picture that can hide what lies below it. One pass over the alpha bytes
 * marks each row and column that holds a pixel short of 255, the longest unbroken run is taken
 * each way, and the run covering more pixels becomes a rectangle in texture coordinates.
 */
#include "engine/render/OpaqueCore.h"

#include <cstddef>
#include <vector>

namespace sprig {

namespace {

struct Run {
    int first = 0, end = 0;  // [first, end)
    int length() const { return end - first; }
};

Run longestRun(const std::vector<bool>& opaque) {
    Run best, current;
    for (int i = 0; i < static_cast<int>(opaque.size()); ++i) {
        if (!opaque[static_cast<std::size_t>(i)]) {
            // An empty run just past the see-through pixel, so the next opaque one starts counting
            // there.
            current = {i + 1, i + 1};
            continue;
        }
        current.end = i + 1;
        if (current.length() > best.length()) best = current;
    }
    return best;
}

// A run of opaque pixels as texture coordinates that sample only inside it: at an edge of the
// picture the sampler clamps to the run itself.
void coordinatesOf(const Run& run, int size, float& from, float& to) {
    // With 8 pixels and the run [2, 6), this gives 2.5/8 to 5.5/8. A run one pixel long inside the
    // picture gives from == to, which the caller turns into an empty Rect.
    from = run.first == 0 ? 0.0f : (static_cast<float>(run.first) + 0.5f) / static_cast<float>(size);
    to = run.end == size ? 1.0f : (static_cast<float>(run.end) - 0.5f) / static_cast<float>(size);
}

}  // namespace

Rect opaqueCoreOf(const unsigned char* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return Rect();
    std::vector<bool> opaqueRow(static_cast<std::size_t>(height), true);
    std::vector<bool> opaqueColumn(static_cast<std::size_t>(width), true);
    for (int y = 0; y < height; ++y) {
        const unsigned char* pixel = rgba + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, pixel += 4)
            if (pixel[3] != 255) {
                opaqueRow[static_cast<std::size_t>(y)] = false;
                opaqueColumn[static_cast<std::size_t>(x)] = false;
            }
    }
    const Run rows = longestRun(opaqueRow), columns = longestRun(opaqueColumn);
    float from = 0, to = 0;
    if (rows.length() == 0 && columns.length() == 0) return Rect();
    // Compares areas, in 64 bits so that the products cannot overflow; a tie goes to the rows.
    if (static_cast<long long>(rows.length()) * width >= static_cast<long long>(columns.length()) * height) {
        coordinatesOf(rows, height, from, to);
        return to > from ? Rect(0, from, 1, to - from) : Rect();
    }
    coordinatesOf(columns, width, from, to);
    return to > from ? Rect(from, 0, to - from, 1) : Rect();
}

}  // namespace sprig

#include "engine/render/ImageScaling.h"

#include <algorithm>
#include <cmath>

namespace sprig {

namespace {
constexpr std::uint32_t kOne = 1u << 16;  // weights are fixed point: kOne is the whole pixel

// For each new pixel along one axis: the first old pixel it covers and the share of each.
struct Span {
    int first;
    std::vector<std::uint32_t> weights;
};

std::vector<Span> spans(int oldSize, int newSize) {
    std::vector<Span> result(static_cast<std::size_t>(newSize));
    const double ratio = static_cast<double>(oldSize) / newSize;
    for (int i = 0; i < newSize; ++i) {
        const double begin = i * ratio, end = (i + 1) * ratio;
        Span& span = result[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(begin);
        const int last = std::min(oldSize - 1, static_cast<int>(std::ceil(end)) - 1);
        std::uint32_t given = 0;
        for (int p = span.first; p <= last; ++p) {
            const double covered = std::min<double>(end, p + 1) - std::max<double>(begin, p);
            const auto weight = static_cast<std::uint32_t>(covered / ratio * kOne + 0.5);
            span.weights.push_back(weight);
            given += weight;
        }
        // Rounding leftovers go to the largest share, so that a flat colour stays exactly flat.
        auto largest = std::max_element(span.weights.begin(), span.weights.end());
        *largest += kOne - given;
    }
    return result;
}

// Shrinks along one axis: `count` lines of `oldSize` pixels, `stride` bytes between neighbours
// along the axis and `lineStride` between lines, into lines laid out the same way.
void shrinkAxis(const std::uint8_t* in, std::uint8_t* out, const std::vector<Span>& axis, int count,
                std::size_t inStride, std::size_t inLineStride, std::size_t outStride, std::size_t outLineStride) {
    for (int line = 0; line < count; ++line) {
        const std::uint8_t* source = in + line * inLineStride;
        std::uint8_t* target = out + line * outLineStride;
        for (std::size_t i = 0; i < axis.size(); ++i) {
            const Span& span = axis[i];
            std::uint32_t sum[4] = {kOne / 2, kOne / 2, kOne / 2, kOne / 2};
            const std::uint8_t* pixel = source + static_cast<std::size_t>(span.first) * inStride;
            for (const std::uint32_t weight : span.weights) {
                for (int c = 0; c < 4; ++c) sum[c] += weight * pixel[c];
                pixel += inStride;
            }
            std::uint8_t* result = target + i * outStride;
            for (int c = 0; c < 4; ++c) result[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(sum[c] >> 16, 255));
        }
    }
}
}  // namespace

std::vector<std::uint8_t> shrinkImage(const std::uint8_t* rgba, int width, int height, int newWidth, int newHeight) {
    const auto w = static_cast<std::size_t>(width), newW = static_cast<std::size_t>(newWidth);
    // Across first, on every old row; then down, on every new column.
    std::vector<std::uint8_t> across(newW * static_cast<std::size_t>(height) * 4);
    shrinkAxis(rgba, across.data(), spans(width, newWidth), height, 4, w * 4, 4, newW * 4);
    std::vector<std::uint8_t> result(newW * static_cast<std::size_t>(newHeight) * 4);
    shrinkAxis(across.data(), result.data(), spans(height, newHeight), newWidth, newW * 4, 4, newW * 4, 4);
    return result;
}

}  // namespace sprig

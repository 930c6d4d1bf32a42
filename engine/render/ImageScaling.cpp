#include "engine/render/ImageScaling.h"

#include <algorithm>
#include <cmath>

namespace sprig {

namespace {
// Weights are fixed point, kOne the whole pixel: small enough that a sum of weighted bytes fits in
// 16 bits, which doubles what one vector instruction takes.
constexpr int kShift = 8;
constexpr std::uint32_t kOne = 1u << kShift;

// For each new pixel along one axis: the first old pixel it covers and the share of each. Every
// span has the same number of shares (the last ones may be 0), so that the loops over them are
// of one length; `first` is moved back where needed to keep them all inside the picture.
struct Spans {
    int taps = 0;
    std::vector<int> first;
    std::vector<std::uint16_t> weights;  // `taps` per new pixel
};

Spans spans(int oldSize, int newSize) {
    Spans result;
    const double ratio = static_cast<double>(oldSize) / newSize;
    result.taps = std::min(oldSize, static_cast<int>(std::ceil(ratio)) + 1);
    result.first.resize(static_cast<std::size_t>(newSize));
    result.weights.assign(static_cast<std::size_t>(newSize) * result.taps, 0);
    for (int i = 0; i < newSize; ++i) {
        const double begin = i * ratio, end = (i + 1) * ratio;
        const int covered = static_cast<int>(begin);
        const int first = std::min(covered, oldSize - result.taps);
        const int last = std::min(oldSize - 1, static_cast<int>(std::ceil(end)) - 1);
        std::uint16_t* const weights = &result.weights[static_cast<std::size_t>(i) * result.taps];
        std::uint32_t given = 0, largest = 0;
        int largestAt = covered - first;
        for (int p = covered; p <= last; ++p) {
            const double share = std::min<double>(end, p + 1) - std::max<double>(begin, p);
            const auto weight = static_cast<std::uint32_t>(share / ratio * kOne + 0.5);
            weights[p - first] = static_cast<std::uint16_t>(weight);
            given += weight;
            if (weight > largest) {
                largest = weight;
                largestAt = p - first;
            }
        }
        // Rounding leftovers go to the largest share, so that a flat colour stays exactly flat.
        weights[largestAt] = static_cast<std::uint16_t>(weights[largestAt] + kOne - given);
        result.first[static_cast<std::size_t>(i)] = first;
    }
    return result;
}

// Shrinks every row across: `height` rows of `width` pixels into rows of axis.first.size() pixels.
template <int kTaps>
void shrinkRows(const std::uint8_t* in, std::uint8_t* out, const Spans& axis, int width, int height) {
    const std::size_t inRow = static_cast<std::size_t>(width) * 4;
    const std::size_t count = axis.first.size();
    const int taps = kTaps > 0 ? kTaps : axis.taps;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* const source = in + y * inRow;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* pixel = source + static_cast<std::size_t>(axis.first[i]) * 4;
            const std::uint16_t* const weights = &axis.weights[i * static_cast<std::size_t>(taps)];
            std::uint32_t sum[4] = {kOne / 2, kOne / 2, kOne / 2, kOne / 2};
            for (int t = 0; t < taps; ++t, pixel += 4)
                for (int c = 0; c < 4; ++c) sum[c] += weights[t] * pixel[c];
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(sum[c] >> kShift);
            out += 4;
        }
    }
}

// Shrinks down: each new row is the weighted sum of whole old rows, so that memory is read in
// order and the sums vectorise. `out` may be `in`: new row i is written over old row i once it is
// summed, and the old rows a later new row j weighs start at old row j * ratio, never above row j.
// The rows a span reaches back to near the bottom carry no weight: what is written there is not counted.
void shrinkColumns(const std::uint8_t* in, std::uint8_t* out, const Spans& axis, std::size_t rowBytes) {
    std::vector<std::uint16_t> sum(rowBytes);
    for (std::size_t i = 0; i < axis.first.size(); ++i) {
        std::fill(sum.begin(), sum.end(), kOne / 2);
        const std::uint8_t* row = in + static_cast<std::size_t>(axis.first[i]) * rowBytes;
        for (int t = 0; t < axis.taps; ++t, row += rowBytes) {
            const std::uint16_t weight = axis.weights[i * static_cast<std::size_t>(axis.taps) + t];
            if (weight == 0) continue;
            for (std::size_t b = 0; b < rowBytes; ++b) sum[b] = static_cast<std::uint16_t>(sum[b] + weight * row[b]);
        }
        for (std::size_t b = 0; b < rowBytes; ++b) out[b] = static_cast<std::uint8_t>(sum[b] >> kShift);
        out += rowBytes;
    }
}
}  // namespace

std::vector<std::uint8_t> shrinkImage(std::vector<std::uint8_t> rgba, int width, int height, int newWidth, int newHeight) {
    // Down first, over whole rows, where the work vectorises; across then has fewer rows to do.
    const std::size_t oldRow = static_cast<std::size_t>(width) * 4;
    std::uint8_t* const down = rgba.data();
    shrinkColumns(down, down, spans(height, newHeight), oldRow);
    std::vector<std::uint8_t> result(static_cast<std::size_t>(newWidth) * newHeight * 4);
    const Spans across = spans(width, newWidth);
    // Shrinking by up to half, the common case, takes two or three old pixels for each new one.
    switch (across.taps) {
        case 2: shrinkRows<2>(down, result.data(), across, width, newHeight); break;
        case 3: shrinkRows<3>(down, result.data(), across, width, newHeight); break;
        default: shrinkRows<0>(down, result.data(), across, width, newHeight); break;
    }
    return result;
}

}  // namespace sprig

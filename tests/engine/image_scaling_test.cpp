// Shrinking pictures by area averaging: the mean of what each new pixel covers, flat colours kept
// exactly, at the small ratios screens ask for and the large ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/ImageScaling.h"

using sprig::shrinkImage;

namespace {

// Each value becomes one opaque pixel with equal red, green and blue, so one number stands for a
// pixel in both the input and the expected result, and the comparison covers alpha as well.
std::vector<std::uint8_t> grey(std::initializer_list<int> values) {
    std::vector<std::uint8_t> rgba;
    for (const int v : values) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                                        static_cast<std::uint8_t>(v), 255});
    return rgba;
}

TEST(ImageScalingTest, AFlatColourStaysExactlyFlatAtAnyRatio) {
    struct Case { int width, height, newWidth, newHeight; };
    // Mostly fractional ratios, such as 1680 to 1200 (1.4) and 7 to 2 (3.5), where the partial
    // weights have to add up to exactly one pixel or 200 could come out as 199. Two cases leave
    // one axis unchanged.
    for (const Case c : {Case{1680, 4, 1200, 3}, Case{7, 5, 2, 2}, Case{9, 9, 1, 1}, Case{5, 3, 5, 2}, Case{35, 1, 10, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " to " << c.newWidth << "x" << c.newHeight);
        // Four different channel values, so a swapped channel shows as well as a rounding slip.
        const std::vector<std::uint8_t> flat = [&] {
            std::vector<std::uint8_t> rgba;
            for (int i = 0; i < c.width * c.height; ++i) rgba.insert(rgba.end(), {200, 17, 93, 128});
            return rgba;
        }();
        const std::vector<std::uint8_t> out = shrinkImage(flat, c.width, c.height, c.newWidth, c.newHeight);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.newWidth * c.newHeight * 4));
        for (std::size_t i = 0; i < out.size(); i += 4) {
            ASSERT_EQ(out[i], 200);
            ASSERT_EQ(out[i + 1], 17);
            ASSERT_EQ(out[i + 2], 93);
            ASSERT_EQ(out[i + 3], 128);
        }
    }
}

TEST(ImageScalingTest, EachNewPixelIsTheMeanOfWhatItCovers) {
    // Halving: pairs. Two thirds: a whole pixel and half of the next. To one: the mean of all.
    EXPECT_EQ(shrinkImage(grey({0, 100, 200, 40}), 4, 1, 2, 1), grey({50, 120}));
    // Each new pixel covers 1.5 old ones: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150.
    EXPECT_EQ(shrinkImage(grey({0, 90, 180}), 3, 1, 2, 1), grey({30, 150}));
    EXPECT_EQ(shrinkImage(grey({10, 20, 30, 40, 50, 60, 70}), 7, 1, 1, 1), grey({40}));
    // Down a column, the same.
    EXPECT_EQ(shrinkImage(grey({0, 100, 200, 40}), 1, 4, 1, 2), grey({50, 120}));
}

// The area mean of one channel, straight from the definition.
double coveredMean(const std::vector<std::uint8_t>& rgba, int width, int height, int newWidth, int newHeight,
                   int x, int y, int channel) {
    // Old pixels per new pixel on each axis. New pixel x covers the span from x * sx to (x + 1) *
    // sx, and sx * sy is the area that the weighted sum is divided by.
    const double sx = static_cast<double>(width) / newWidth, sy = static_cast<double>(height) / newHeight;
    double sum = 0;
    for (int oy = 0; oy < height; ++oy)
        for (int ox = 0; ox < width; ++ox) {
            // Length of old pixel ox inside that span, clamped at 0 when they do not meet. Going
            // from 3 to 2, new pixel 1 covers 1.5 to 3, so pixel 0 weighs 0, pixel 1 weighs 0.5
            // and pixel 2 weighs 1.
            const double wx = std::max(0.0, std::min<double>(ox + 1, (x + 1) * sx) - std::max<double>(ox, x * sx));
            const double wy = std::max(0.0, std::min<double>(oy + 1, (y + 1) * sy) - std::max<double>(oy, y * sy));
            sum += wx * wy * rgba[(static_cast<std::size_t>(oy) * width + ox) * 4 + channel];
        }
    return sum / (sx * sy);
}

// The pass down writes over the old rows as it goes; no new row may read one already written.
TEST(ImageScalingTest, EveryPixelOfAShrinkIsTheAreaMean) {
    struct Case { int width, height, newWidth, newHeight; };
    // The ratios differ per axis, and 50 rows to 36 is the tightest of the fractional ones: new
    // rows lie close behind the old rows they are read from. The 6-wide case keeps its width, so
    // only rows are averaged.
    for (const Case c : {Case{40, 30, 17, 13}, Case{12, 50, 5, 36}, Case{9, 5, 4, 4}, Case{6, 3, 6, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " to " << c.newWidth << "x" << c.newHeight);
        std::vector<std::uint8_t> picture;
        // Red follows the column, green the row, and blue jumps between neighbours, so a pixel
        // taken from the wrong place changes at least one channel.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.insert(picture.end(), {static_cast<std::uint8_t>(x * 255 / c.width), static_cast<std::uint8_t>(y * 255 / c.height),
                                               static_cast<std::uint8_t>((x * 37 + y * 91) % 256), 255});
        const std::vector<std::uint8_t> out = shrinkImage(picture, c.width, c.height, c.newWidth, c.newHeight);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.newWidth * c.newHeight * 4));
        for (int y = 0; y < c.newHeight; ++y)
            for (int x = 0; x < c.newWidth; ++x)
                for (int channel = 0; channel < 4; ++channel) {
                    const double expected = coveredMean(picture, c.width, c.height, c.newWidth, c.newHeight, x, y, channel);
                    const int got = out[(static_cast<std::size_t>(y) * c.newWidth + x) * 4 + channel];
                    // Two levels of slack leave room for rounding to whole numbers, while the
                    // reference mean stays in doubles.
                    ASSERT_LE(std::abs(got - expected), 2.0) << "at " << x << "," << y << " channel " << channel;
                }
    }
}

}  // namespace

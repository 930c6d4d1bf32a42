// Shrinking pictures by area averaging: the mean of what each new pixel covers, flat colours kept
// exactly, at the small ratios screens ask for and the large ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/ImageScaling.h"

using sprig::shrinkImage;

namespace {

std::vector<std::uint8_t> grey(std::initializer_list<int> values) {
    std::vector<std::uint8_t> rgba;
    for (const int v : values) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                                        static_cast<std::uint8_t>(v), 255});
    return rgba;
}

TEST(ImageScalingTest, AFlatColourStaysExactlyFlatAtAnyRatio) {
    struct Case { int width, height, newWidth, newHeight; };
    for (const Case c : {Case{1680, 4, 1200, 3}, Case{7, 5, 2, 2}, Case{9, 9, 1, 1}, Case{5, 3, 5, 2}, Case{35, 1, 10, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " to " << c.newWidth << "x" << c.newHeight);
        const std::vector<std::uint8_t> flat = [&] {
            std::vector<std::uint8_t> rgba;
            for (int i = 0; i < c.width * c.height; ++i) rgba.insert(rgba.end(), {200, 17, 93, 128});
            return rgba;
        }();
        const std::vector<std::uint8_t> out = shrinkImage(flat.data(), c.width, c.height, c.newWidth, c.newHeight);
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
    EXPECT_EQ(shrinkImage(grey({0, 100, 200, 40}).data(), 4, 1, 2, 1), grey({50, 120}));
    EXPECT_EQ(shrinkImage(grey({0, 90, 180}).data(), 3, 1, 2, 1), grey({30, 150}));
    EXPECT_EQ(shrinkImage(grey({10, 20, 30, 40, 50, 60, 70}).data(), 7, 1, 1, 1), grey({40}));
    // Down a column, the same.
    EXPECT_EQ(shrinkImage(grey({0, 100, 200, 40}).data(), 1, 4, 1, 2), grey({50, 120}));
}

}  // namespace

#pragma once
// PNG files through libpng's simplified interface: RGBA8, top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace sprig {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // straight (not premultiplied) alpha
};

// The widest and tallest picture taken in. A file's header is read before its pixels, so a bigger
// one is refused before it costs any memory: a 30000 x 30000 claim alone would need 3.6 GB.
constexpr int kLargestImageSide = 4096;

// Reads the header only. False, with the reason in `error`, for a missing or broken file.
bool readPngSize(const std::string& path, int& width, int& height, std::string& error);
// False, with the reason, also for a picture wider or taller than `largestSide`.
bool readPng(const std::string& path, PngImage& image, std::string& error, int largestSide = kLargestImageSide);
// The reason a picture of this size is refused, or empty when it is taken.
std::string oversizeReason(int width, int height, int largestSide);
bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height, std::string& error);

}  // namespace sprig

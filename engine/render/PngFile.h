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

// Reads the header only. False, with the reason in `error`, for a missing or broken file.
bool readPngSize(const std::string& path, int& width, int& height, std::string& error);
bool readPng(const std::string& path, PngImage& image, std::string& error);
bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height, std::string& error);

}  // namespace sprig

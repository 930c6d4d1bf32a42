/*
 * Turns a PNG file into pixels ready for upload. The file is decoded, its colours are multiplied
 * by alpha through a shared table, and the result is shrunk only when the scale asks for it and
 * the size allows it. Nothing but that constant table is shared between calls.
 */
#include "engine/render/PreparedImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/ImageScaling.h"
#include "engine/render/PngFile.h"

namespace sprig {

namespace {
// Every (alpha, channel) product, rounded: a full-screen background is two million pixels, and
// a look-up is several times cheaper than the division.
const std::array<unsigned char, 256 * 256>& premultipliedTable() {
    // Built on first use; C++ makes other threads wait until a local static is initialised, so
    // several may prepare pictures at once.
    static const auto table = [] {
        std::array<unsigned char, 256 * 256> products{};
        // Adding 127 rounds to nearest: channel 200 at alpha 128 is 25727 / 255, so 100.
        for (unsigned alpha = 0; alpha < 256; ++alpha)
            for (unsigned c = 0; c < 256; ++c) products[alpha * 256 + c] = static_cast<unsigned char>((c * alpha + 127) / 255);
        return products;
    }();
    return table;
}

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
}  // namespace

bool premultiply(std::vector<std::uint8_t>& rgba) {
    const unsigned char* const products = premultipliedTable().data();
    bool opaque = true;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == 255) continue;  // most pixels of most pictures
        opaque = false;
        const unsigned char* const row = products + alpha * 256;
        rgba[i] = row[rgba[i]];
        rgba[i + 1] = row[rgba[i + 1]];
        rgba[i + 2] = row[rgba[i + 2]];
    }
    return opaque;
}

bool preparePicture(const std::string& path, float textureScale, int largestSide, PreparedImage& image,
                    std::string& error) {
    PngImage png;
    if (!readPng(path, png, error, largestSide)) return false;
    image.width = image.uploadWidth = png.width;
    image.height = image.uploadHeight = png.height;
    // Must come before the shrinking, which averages premultiplied pixels.
    image.opaque = premultiply(png.pixels);
    // Rounded up and held to at least 1: a width of 101 at scale 0.5 becomes 51.
    const int newWidth = std::max(1, static_cast<int>(std::ceil(png.width * textureScale)));
    const int newHeight = std::max(1, static_cast<int>(std::ceil(png.height * textureScale)));
    if (textureScale >= 1 || (isPowerOfTwo(png.width) && isPowerOfTwo(png.height)) ||
        (newWidth == png.width && newHeight == png.height)) {
        image.pixels = std::move(png.pixels);
        return true;
    }
    image.pixels = shrinkImage(std::move(png.pixels), png.width, png.height, newWidth, newHeight);
    image.uploadWidth = newWidth;
    image.uploadHeight = newHeight;
    return true;
}

}  // namespace sprig

#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace sprig {

namespace {
constexpr std::streamoff kSignatureBytes = 8;
constexpr std::streamoff kChunkFrameBytes = 12;  // length, type and CRC around the data

// libpng sizes a chunk's buffer by the length the chunk claims, before it reads the data: a few
// bytes that claim two gigabytes would cost two gigabytes. No chunk can hold more than the file.
// The header alone is read up to the first pixels; a decode reads every chunk.
bool chunksFitTheFile(const std::string& path, bool upToPixels, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return true;  // libpng says why
    const std::streamoff size = in.tellg();
    for (std::streamoff at = kSignatureBytes; at + 8 <= size;) {
        unsigned char head[8];
        if (!in.seekg(at) || !in.read(reinterpret_cast<char*>(head), sizeof head)) return true;
        const std::streamoff length = (std::streamoff{head[0]} << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
        if (length > size - at - 8) {
            error = "a chunk claims " + std::to_string(length) + " bytes, more than the file holds";
            return false;
        }
        const std::string type(reinterpret_cast<const char*>(head) + 4, 4);
        if (type == "IEND" || (upToPixels && type == "IDAT")) break;
        at += kChunkFrameBytes + length;
    }
    return true;
}

// The simplified reader opens the file itself and keeps the reason for a failure in `message`.
bool beginRead(png_image& png, const std::string& path, bool wholeFile, std::string& error) {
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!chunksFitTheFile(path, !wholeFile, error)) return false;
    if (png_image_begin_read_from_file(&png, path.c_str())) return true;
    error = png.message[0] ? png.message : "not a PNG file";
    png_image_free(&png);
    return false;
}
}  // namespace

bool readPngSize(const std::string& path, int& width, int& height, std::string& error) {
    png_image png;
    if (!beginRead(png, path, false, error)) return false;
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    png_image_free(&png);
    return true;
}

std::string oversizeReason(int width, int height, int largestSide) {
    if (width <= largestSide && height <= largestSide) return {};
    return std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than " +
           std::to_string(largestSide) + " x " + std::to_string(largestSide) + ", the largest picture taken";
}

bool readPng(const std::string& path, PngImage& image, std::string& error, int largestSide) {
    png_image png;
    if (!beginRead(png, path, true, error)) return false;
    // libpng's header check refuses sides above a million already, so they fit an int.
    error = oversizeReason(static_cast<int>(png.width), static_cast<int>(png.height), largestSide);
    if (!error.empty()) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels = std::move(pixels);
    return true;
}

bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, rgba, 0, nullptr)) return true;
    error = png.message[0] ? png.message : "cannot write";
    return false;
}

}  // namespace sprig

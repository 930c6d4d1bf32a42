/*
 * Holds pictures as premultiplied GL textures and can fill them again after the context is lost.
 * Files are prepared for the screen's scale and size limit, while raw pixels are premultiplied
 * here; both end in upload, which creates the GL name if needed, sets the sampling and sends the
 * pixels. Each texture remembers a source for reloading: a redraw callback, kept pixels or a file
 * path. A list of live textures, joined on construction and left on destruction, lets reloadAll
 * reach them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/render/OpaqueCore.h"
#include "engine/render/PngFile.h"
#include "engine/render/PreparedImage.h"
#include "engine/scene/Director.h"

namespace sprig {

namespace {
// Every live texture, so that a lost GL context can be refilled, cached textures or not.
std::vector<Texture2D*>& liveTextures() {
    static std::vector<Texture2D*> textures;
    return textures;
}

// Counts up from 1, so no two changes share a serial, even on different textures.
std::uint64_t nextContentSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
// Pictures no larger than the GL can hold; headless logic runs, with no GL, take what a device
// would, so that they behave the same.
int largestSide() {
    // Without GL this is not positive, and the fixed limit applies alone. With a device limit of
    // 2048, the result is the smaller of 2048 and the fixed limit.
    const int device = gl::maxTextureSize();
    return device > 0 ? std::min(device, kLargestImageSide) : kLargestImageSide;
}

// The picture as GL is to hold it on this screen: prepared ahead on another thread, or now.
bool prepareForScreen(const std::string& path, PreparedImage& image, std::string& error) {
    const float scale = Director::getInstance().getTextureScale();
    // A prefetched picture is taken only for the same path, scale and size limit that preparing it
    // now would use.
    if (std::optional<PreparedImage> ready = ImagePrefetch::getInstance().take(path, scale, largestSide())) {
        image = std::move(*ready);
        return true;
    }
    return preparePicture(path, scale, largestSide(), image, error);
}
}  // namespace

Texture2D::Texture2D() { liveTextures().push_back(this); }

Texture2D::~Texture2D() {
    deleteGLName();
    auto& live = liveTextures();
    live.erase(std::find(live.begin(), live.end(), this));
}

Texture2D* Texture2D::createFromFile(const std::string& fullPath) {
    auto* texture = new Texture2D();
    texture->path_ = fullPath;
    std::string error;
    bool ok;
    // Headless logic runs only need the size, and reading the header alone keeps them fast.
    if (!gl::isAvailable()) {
        ok = readPngSize(fullPath, texture->width_, texture->height_, error);
        // The header can be readable and the picture still too large. An empty reason means it
        // fits, so a headless run rejects oversized files as well.
        if (ok) error = oversizeReason(texture->width_, texture->height_, largestSide());
        ok = ok && error.empty();
    } else {
        PreparedImage image;
        ok = prepareForScreen(fullPath, image, error);
        if (ok) texture->uploadImage(image);
    }
    if (!ok) {
        log("Texture: cannot read image %s: %s", fullPath.c_str(), error.c_str());
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createFromRGBA(const unsigned char* pixels, int width, int height, Redraw redraw) {
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    // Works on a copy, since premultiplying changes the pixels in place and the caller's buffer is
    // const.
    std::vector<unsigned char> premultiplied(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    texture->opaque_ = premultiply(premultiplied);
    // Must come before the pixels are moved into keptPixels_ below, which would leave nothing to
    // upload.
    if (gl::isAvailable()) texture->upload(premultiplied.data(), width, height);
    if (redraw) texture->redraw_ = std::move(redraw);
    else texture->keptPixels_ = std::move(premultiplied);
    texture->autorelease();
    return texture;
}

void Texture2D::uploadRedrawn() {
    std::vector<unsigned char> pixels = redraw_();
    // GL reads width x height x 4 bytes from the buffer, so a shorter one would be read past its
    // end. A 100 x 20 texture needs exactly 8000 bytes.
    if (pixels.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        log("Texture: a redrawn %d x %d texture came out of another size; it stays blank", width_, height_);
        return;
    }
    premultiply(pixels);
    upload(pixels.data(), width_, height_);
}

Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance().getContentScaleFactor();
    return {width_ / scale, height_ / scale};
}

unsigned int Texture2D::getName() const {
    // The name counts only in the context generation that made it. After a loss this returns 0,
    // which makes upload generate a new name and deleteGLName leave the old one alone.
    return gl::isAvailable() && glGeneration_ == gl::contextGeneration() ? glName_ : 0;
}

void Texture2D::setTexParameters(Parameters parameters) {
    parameters_ = parameters;
    // With no valid name the values are just stored; upload applies them once the texture exists.
    if (getName()) applyParameters();
}

void Texture2D::applyParameters() {
    // Uploads pass through here too, so a new serial marks changed pixels as well as changed
    // sampling.
    contentSerial_ = nextContentSerial();
    glBindTexture(GL_TEXTURE_2D, glName_);
    const GLint filter = parameters_.linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = parameters_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture2D::upload(const unsigned char* premultipliedRGBA, int width, int height) {
    if (!getName()) {
        glGenTextures(1, &glName_);
        glGeneration_ = gl::contextGeneration();
    }
    applyParameters();
    // Needs opaque_ to be set before upload is called. A fully opaque picture takes the whole unit
    // square without scanning its pixels.
    opaqueCore_ = opaque_ ? Rect(0, 0, 1, 1) : opaqueCoreOf(premultipliedRGBA, width, height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRGBA);
    uploadedWidth_ = width;
    uploadedHeight_ = height;
}

void Texture2D::uploadImage(const PreparedImage& image) {
    // The picture's own size and the uploaded size are kept apart: a picture 200 wide that is
    // uploaded 100 wide still has its content size worked out from 200.
    width_ = image.width;
    height_ = image.height;
    opaque_ = image.opaque;
    upload(image.pixels.data(), image.uploadWidth, image.uploadHeight);
}

void Texture2D::deleteGLName() {
    // A name from a context that is gone is not ours to delete: the new context may reuse it.
    if (getName()) glDeleteTextures(1, &glName_);
    glName_ = 0;
}

// Sources are tried in order: redraw callback, kept pixels, then file. Kept pixels are already
// premultiplied and go up as they are, whereas redrawn ones are premultiplied first. If the file
// can no longer be prepared, the failure is logged and nothing is uploaded.
void Texture2D::reload() {
    if (!gl::isAvailable()) return;
    if (redraw_) {
        uploadRedrawn();
        return;
    }
    if (keptPixels_.empty() && path_.empty()) return;
    if (!keptPixels_.empty()) {
        upload(keptPixels_.data(), width_, height_);
        return;
    }
    PreparedImage image;
    std::string error;
    if (!preparePicture(path_, Director::getInstance().getTextureScale(), largestSide(), image, error)) {
        log("Texture: cannot reload image %s: %s", path_.c_str(), error.c_str());
        return;
    }
    uploadImage(image);
}

void Texture2D::reloadAll() {
    // Reloading never creates or destroys textures, so the list is stable while it runs.
    for (Texture2D* texture : liveTextures()) texture->reload();
}

}  // namespace sprig

namespace sprig {

std::size_t Texture2D::liveBytes() {
    std::size_t bytes = 0;
    // Four bytes per uploaded pixel, using the size sent to GL rather than the picture's own: 512
    // x 256 counts as 524288 bytes. Widening to size_t first keeps the product from overflowing
    // int.
    for (const Texture2D* texture : liveTextures()) bytes += static_cast<std::size_t>(texture->uploadedWidth_) * texture->uploadedHeight_ * 4;
    return bytes;
}

}  // namespace sprig

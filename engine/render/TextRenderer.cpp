#include "engine/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace sprig {

namespace {
// Larger textures fail on small GPUs; text beyond this is clipped rather than lost entirely.
constexpr int kMaxTextureSide = 4096;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr renderLine(TTF_Font* font, const std::string& line) {
    if (line.empty()) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) {
        log("Label: cannot render \"%s\": %s", line.c_str(), TTF_GetError());
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return surface;
}

// Copies the line's coverage into the white RGBA page at (x0, y0), clipped to the page.
void copyCoverage(const SDL_Surface& line, int x0, int y0, std::vector<unsigned char>& page, int width, int height) {
    for (int row = 0; row < line.h; ++row) {
        const int y = y0 + row;
        if (y < 0 || y >= height) continue;
        const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line.pixels) + row * line.pitch);
        for (int column = 0; column < line.w; ++column) {
            const int x = x0 + column;
            if (x < 0 || x >= width) continue;
            unsigned char& alpha = page[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
            // Lines may touch where a descender meets the next line's ascender.
            alpha = std::max(alpha, static_cast<unsigned char>(source[column] >> 24));
        }
    }
}
}  // namespace

bool TextRequest::operator<(const TextRequest& o) const {
    return std::tie(fontPath, pixelSize, text, boxWidth, boxHeight, alignment) <
           std::tie(o.fontPath, o.pixelSize, o.text, o.boxWidth, o.boxHeight, o.alignment);
}

TextRenderer& TextRenderer::shared() {
    // Never destroyed: its textures must not outlive the list of live textures at exit.
    static TextRenderer* const instance = new TextRenderer();
    return *instance;
}

TextRenderer::~TextRenderer() { clear(); }

TTF_Font* TextRenderer::font(const std::string& fullPath, int pixelSize) {
    const auto key = std::make_pair(fullPath, pixelSize);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    // Reported once: every label of a screen would otherwise repeat the same line.
    if (failedFonts_.count(fullPath)) return nullptr;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            log("Label: cannot start the font renderer for %s: %s", fullPath.c_str(), TTF_GetError());
            failedFonts_.insert(fullPath);
            return nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* opened = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!opened) {
        log("Label: cannot open font %s: %s", fullPath.c_str(), TTF_GetError());
        failedFonts_.insert(fullPath);
        return nullptr;
    }
    fonts_[key] = opened;
    return opened;
}

Texture2D* TextRenderer::render(const TextRequest& request) {
    if (request.text.empty()) return nullptr;
    const auto found = texts_.find(request);
    if (found != texts_.end()) {
        Texture2D* texture = found->second.get();
        // Made before there was a context, or kept across a lost one.
        if (gl::isAvailable() && texture->getName() == 0) texture->reload();
        return texture;
    }
    const TextImage image = layOut(request);
    if (image.pixels.empty()) return nullptr;
    dropUnusedTexts();
    // A lost context lays the text out again: labels keep no copy of their pixels. The shared
    // renderer outlives every texture, and lays out the same text the same way.
    Texture2D* texture = Texture2D::createFromRGBA(image.pixels.data(), image.width, image.height,
                                                   [request] { return shared().layOut(request).pixels; });
    texts_[request] = texture;
    return texture;
}

TextImage TextRenderer::layOut(const TextRequest& request) {
    TextImage image;
    if (request.text.empty()) return image;
    TTF_Font* const textFont = font(request.fontPath, std::max(request.pixelSize, 1));
    if (!textFont) return image;
    const MeasureText measure = [textFont](const std::string& text) {
        int width = 0, height = 0;
        TTF_SizeUTF8(textFont, text.c_str(), &width, &height);
        return width;
    };
    const std::vector<std::string> lines = breakLines(request.text, request.boxWidth, measure);
    std::vector<SurfacePtr> rendered;
    int widest = 1;  // text of spaces and newlines alone is still a (transparent) texture
    for (const std::string& line : lines) {
        rendered.push_back(renderLine(textFont, line));
        if (rendered.back()) widest = std::max(widest, rendered.back()->w);
    }
    const int lineSkip = TTF_FontLineSkip(textFont);
    const int textHeight = static_cast<int>(lines.size() - 1) * lineSkip + TTF_FontHeight(textFont);
    const int width = std::min(request.boxWidth > 0 ? request.boxWidth : widest, kMaxTextureSide);
    const int height = std::min(request.boxHeight > 0 ? request.boxHeight : textHeight, kMaxTextureSide);
    if (height <= 0) return image;

    // White everywhere, coverage in alpha: premultiplied, it is the coverage in every channel.
    std::vector<unsigned char>& page = image.pixels;
    page.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 3; i < page.size(); i += 4) page[i] = 0;
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i]) continue;
        const SDL_Surface& line = *rendered[i];
        const int x = alignedLineStart(request.alignment, line.w, width);
        copyCoverage(line, x, static_cast<int>(i) * lineSkip, page, width, height);
    }
    image.width = width;
    image.height = height;
    return image;
}

void TextRenderer::dropUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second->referenceCount() == 1) it = texts_.erase(it); else ++it;
    }
}

void TextRenderer::clear() {
    texts_.clear();
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
    failedFonts_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
}

}  // namespace sprig

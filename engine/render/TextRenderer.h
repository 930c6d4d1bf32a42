#pragma once
// Renders text into textures through SDL2_ttf. Fonts stay open by (file, pixel size), and each
// rendered text is kept by everything that shapes it, so identical labels share one texture.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

namespace sprig {

// Everything that decides a text's pixels. Sizes in pixels; a zero box side fits the text.
struct TextRequest {
    std::string fontPath;  // full path
    int pixelSize = 0;
    std::string text;
    int boxWidth = 0;      // > 0: wrap to it, and the texture is this wide
    int boxHeight = 0;     // > 0: the texture is this high, text at the top, clipped below
    TextAlignment alignment = TextAlignment::Left;

    bool operator<(const TextRequest& o) const;
};

// Straight-alpha RGBA8, top row first: white wherever there is text, coverage in alpha.
struct TextImage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

class TextRenderer {
public:
    // The one the labels use. It lives until the program ends; clear() empties it.
    static TextRenderer& shared();

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // White text with straight alpha (the node colour tints it). Null for empty text, or for a
    // font that cannot be opened (logged once per file). Textures nothing else holds any more are
    // dropped whenever a new text is rendered.
    Texture2D* render(const TextRequest& request);
    // The pixels render() uploads; empty for empty text or a font that cannot be opened.
    TextImage layOut(const TextRequest& request);
    // Null, logged once per file, when the font cannot be opened.
    TTF_Font* font(const std::string& fullPath, int pixelSize);

    // Drops the textures of texts no label shows any more.
    void dropUnusedTexts();
    // Closes every font and drops every text: for tests and restarts.
    void clear();
    std::size_t textCount() const { return texts_.size(); }
    std::size_t fontCount() const { return fonts_.size(); }

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failedFonts_;
    std::map<TextRequest, RefPtr<Texture2D>> texts_;
    bool ttfStarted_ = false;
};

}  // namespace sprig

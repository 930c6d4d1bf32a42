#pragma once
// A TrueType text label. Glyphs are rendered at size x content scale so text stays sharp.
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/scene/Sprite.h"

namespace sprig {

class Label : public Sprite {
public:
    // `fontPath` is relative to the resource folder. With a zero box the label is one line (or
    // several, at explicit newlines) and its size is the text's. With a box width the text wraps
    // to it; with a box height the content size is the box, text at its top, clipped below.
    static Label* create(const std::string& text, const std::string& fontPath, float fontSize,
                         Size box = Size::ZERO, TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    float getFontSize() const { return fontSize_; }

    // After a GL context loss the text is rendered again.
    void rebuild();
    const char* className() const override { return "Label"; }
    std::string describeImage() const override { return {}; }

protected:
    Label() = default;

private:
    // Renders the text at the current content scale, or shows nothing when it cannot be.
    void updateTexture();

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 0;
    Size box_;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace sprig

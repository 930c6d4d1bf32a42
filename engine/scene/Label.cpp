#include "engine/scene/Label.h"

#include <cmath>

#include "engine/data/FileUtils.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Director.h"

namespace sprig {

namespace {
int toPixels(float points, float scale) { return static_cast<int>(std::ceil(points * scale - 0.001f)); }
}  // namespace

Label* Label::create(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                     TextAlignment alignment) {
    auto* label = new Label();
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    label->text_ = text;
    label->fontPath_ = fontPath;
    label->fontSize_ = fontSize;
    label->box_ = box;
    label->alignment_ = alignment;
    label->updateTexture();
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void Label::rebuild() { updateTexture(); }

void Label::updateTexture() {
    const float scale = Director::getInstance().getContentScaleFactor();
    TextRequest request;
    request.fontPath = FileUtils::getInstance().fullPathForFilename(fontPath_);
    request.pixelSize = static_cast<int>(std::lround(fontSize_ * scale));
    request.text = text_;
    request.boxWidth = box_.width > 0 ? toPixels(box_.width, scale) : 0;
    request.boxHeight = box_.height > 0 ? toPixels(box_.height, scale) : 0;
    request.alignment = alignment_;
    Texture2D* texture = TextRenderer::shared().render(request);

    // A given box side is the label's size whatever the text; the rest fits the rendered text.
    // The texture is whole pixels, so a box side maps onto slightly less than its last pixel.
    const Size textSize = texture ? texture->getContentSize() : Size::ZERO;
    const Size size{box_.width > 0 ? box_.width : textSize.width, box_.height > 0 ? box_.height : textSize.height};
    setTexture(texture);
    setTextureRect(texture ? Rect(Vec2::ZERO, size) : Rect::ZERO, false, size);
}

}  // namespace sprig

#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/data/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace sprig {

namespace {
Sprite* finish(Sprite* sprite, bool initialised) {
    if (!initialised) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}
}  // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }
Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createWithTexture(nullptr); }

Sprite* Sprite::create(const std::string& path) {
    // A missing image leaves an empty sprite: the scene goes on without the picture.
    if (SpriteFrame* frame = SpriteFrame::createFromFile(path)) return createWithSpriteFrame(frame);
    return create();
}

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createWithTexture(texture, wholeTexture(texture)); }

Sprite* Sprite::createWithTexture(Texture2D* texture, Rect rectInPoints) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithTexture(texture, rectInPoints));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return create();
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(name));
}

bool Sprite::initWithTexture(Texture2D* texture, Rect rectInPoints, bool rotated) {
    if (!init()) return false;
    texture_ = texture;
    frame_ = nullptr;
    unflippedOffset_ = Vec2::ZERO;
    applyTextureRect(rectInPoints, rotated, rectInPoints.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    frame_ = nullptr;  // the shown frame is rebuilt from the new texture when asked for
    if (rect_.size == Size::ZERO) applyTextureRect(wholeTexture(texture), false, wholeTexture(texture).size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    unflippedOffset_ = frame->getOffset();
    applyTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    frame_ = frame;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!frame_ && texture_) {
        frame_ = SpriteFrame::create(texture_.get(), rect_, rectRotated_, unflippedOffset_, untrimmedSize_);
        frame_->setName(describeImage());
    }
    return frame_.get();
}

void Sprite::setTextureRect(Rect rectInPoints, bool rotated, Size untrimmedSize) {
    frame_ = nullptr;
    applyTextureRect(rectInPoints, rotated, untrimmedSize);
}

void Sprite::applyTextureRect(Rect rectInPoints, bool rotated, Size untrimmedSize) {
    rect_ = rectInPoints;
    rectRotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateOffsetPosition();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateOffsetPosition();
}

// The trimmed region sits centred in the original image, moved by the sheet's offset; a flip
// mirrors that offset along with the picture.
void Sprite::updateOffsetPosition() {
    const float offsetX = flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x;
    const float offsetY = flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y;
    offsetPosition_ = {(untrimmedSize_.width - rect_.size.width) / 2 + offsetX,
                       (untrimmedSize_.height - rect_.size.height) / 2 + offsetY};
}

Quad Sprite::makeQuad(const AffineTransform& nodeToWorld) const {
    const float x0 = offsetPosition_.x, y0 = offsetPosition_.y;
    const float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;

    // Texture coordinates: the texture's top row is v = 0, and the sheet measures from the top.
    float left = 0, right = 0, top = 0, bottom = 0;
    if (texture_ && texture_->getPixelsWide() > 0 && texture_->getPixelsHigh() > 0) {
        const float scale = Director::getInstance().getContentScaleFactor();
        const float wide = static_cast<float>(texture_->getPixelsWide());
        const float high = static_cast<float>(texture_->getPixelsHigh());
        // A rotated region lies on its side in the texture: as wide as the frame is high.
        const float regionW = rectRotated_ ? rect_.size.height : rect_.size.width;
        const float regionH = rectRotated_ ? rect_.size.width : rect_.size.height;
        left = rect_.origin.x * scale / wide;
        right = (rect_.origin.x + regionW) * scale / wide;
        top = rect_.origin.y * scale / high;
        bottom = (rect_.origin.y + regionH) * scale / high;
    }
    // Texture coordinates of the upright picture's corners. A rotated frame was turned 90 degrees
    // clockwise into the sheet, so its upright top-left corner is the region's top-right.
    Vec2 uvBL{left, bottom}, uvBR{right, bottom}, uvTL{left, top}, uvTR{right, top};
    if (rectRotated_) {
        uvBL = {left, top};
        uvBR = {left, bottom};
        uvTL = {right, top};
        uvTR = {right, bottom};
    }
    if (flippedX_) {
        std::swap(uvBL, uvBR);
        std::swap(uvTL, uvTR);
    }
    if (flippedY_) {
        std::swap(uvBL, uvTL);
        std::swap(uvBR, uvTR);
    }

    const VertexColor c = premultipliedColor(getColor(), getOpacity());
    const auto corner = [&](float x, float y, Vec2 uv) {
        const Vec2 p = nodeToWorld.apply(Vec2(x, y));
        return Vertex{p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a};
    };
    return {corner(x0, y0, uvBL), corner(x1, y0, uvBR), corner(x0, y1, uvTL), corner(x1, y1, uvTR)};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size == Size::ZERO || getOpacity() == 0) return;
    renderer.drawQuad(texture_.get(), blend_, makeQuad(nodeToWorld));
}

std::string Sprite::describeImage() const {
    if (frame_ && !frame_->getName().empty()) return frame_->getName();
    if (!texture_) return {};
    // Cached textures carry their full path; the dump shows it as the game named it.
    const std::string& path = texture_->getPath();
    const std::string root = FileUtils::getInstance().getResourceRoot() + "/";
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

}  // namespace sprig

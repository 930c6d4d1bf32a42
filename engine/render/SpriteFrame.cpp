/*
 * Builds frames that tie a region of a texture to its trimming data. Both file variants ask the
 * shared texture cache for the picture and return null when it has none; otherwise they go through
 * create, which returns an autoreleased frame, so a caller that keeps one must hold a reference.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/data/FileUtils.h"

#include "engine/scene/Director.h"

namespace sprig {

SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rectInPoints, bool rotated, Vec2 offsetInPoints,
                                 Size originalSizeInPoints) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rectInPoints;
    frame->rotated_ = rotated;
    frame->offset_ = offsetInPoints;
    // Zero stands for an untrimmed picture: a 40 x 30 rect then has an original size of 40 x 30
    // too.
    frame->originalSize_ = originalSizeInPoints == Size::ZERO ? rectInPoints.size : originalSizeInPoints;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createFromFile(const std::string& path) {
    Texture2D* texture = Director::getInstance().getTextureCache().addImage(path);
    if (!texture) return nullptr;
    SpriteFrame* frame = create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    // Named by the file it shows, which a name that stands for another file is not.
    frame->setName(FileUtils::getInstance().lookUp(path));
    return frame;
}

SpriteFrame* SpriteFrame::createFromFile(const std::string& path, Rect rectInPoints) {
    Texture2D* texture = Director::getInstance().getTextureCache().addImage(path);
    if (!texture) return nullptr;
    SpriteFrame* frame = create(texture, rectInPoints);
    frame->setName(FileUtils::getInstance().lookUp(path));
    return frame;
}

}  // namespace sprig

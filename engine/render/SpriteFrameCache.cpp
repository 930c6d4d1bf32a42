/*
 * Turns a sheet's property list into named frames that share one texture, and hands them out by
 * name. Loading reads the list, finds the texture beside it, converts pixel measures to points and
 * stores a frame per dictionary entry. The map holds a reference to each frame, and that reference
 * is what the purge of unused frames counts against.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/data/Plist.h"
#include "engine/scene/Director.h"

namespace sprig {

namespace {
// Keeps the trailing slash so a file name can be appended directly: "ui/sheet.plist" gives "ui/",
// and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/sheet" has no extension and becomes
    // "v1.2/sheet.png", while "ui/sheet.plist" becomes "ui/sheet.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

// The sheet's own key, or the older name some tools still write.
const Value& either(const Value& entry, const char* key, const char* olderKey) {
    const Value& value = entry[key];
    return value.isNull() ? entry[olderKey] : value;
}

Rect scaled(Rect r, float scale) { return {r.origin.x / scale, r.origin.y / scale, r.size.width / scale, r.size.height / scale}; }
}  // namespace

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    const Value sheet = readPlist(plistPath);
    if (sheet.isNull()) return;  // the plist reader has logged why
    const Value& frames = sheet["frames"];
    if (frames.type() != Value::Type::Dict || frames.asDict().empty()) {
        log("Sprite sheet %s: no frames", plistPath.c_str());
        return;
    }
    const std::string textureName = sheet["metadata"]["textureFileName"].asString();
    const std::string texturePath =
        textureName.empty() ? withPngExtension(plistPath) : folderOf(plistPath) + textureName;
    Texture2D* texture = Director::getInstance().getTextureCache().addImage(texturePath);
    if (!texture) return;  // the texture cache has logged the path

    // Sheets are measured in pixels of the art; frames are in points.
    const float scale = Director::getInstance().getContentScaleFactor();
    for (const auto& [name, entry] : frames.asDict()) {
        if (entry.type() != Value::Type::Dict) continue;
        const Rect rect = scaled(rectFromString(either(entry, "frame", "textureRect").asString()), scale);
        const Vec2 offset = pointFromString(either(entry, "offset", "spriteOffset").asString()) / scale;
        // When this comes out as zero, SpriteFrame::create uses the rect's size instead.
        const Size original = sizeFromString(either(entry, "sourceSize", "spriteSourceSize").asString()) / scale;
        const bool rotated = either(entry, "rotated", "textureRotated").asBool();
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        frame->setName(name);
        // A name already loaded from another sheet is replaced, so the sheet loaded last wins.
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    if (found != frames_.end()) return found->second.get();
    log("Sprite frame %s: not in any loaded sheet", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one is the map's own reference, so nobody else holds the frame. Erasing
        // returns the next iterator, which keeps the loop valid.
        if (it->second->referenceCount() == 1) it = frames_.erase(it); else ++it;
    }
}

void SpriteFrameCache::removeAllSpriteFrames() { frames_.clear(); }

}  // namespace sprig

#include "engine/render/TextureCache.h"

#include "engine/data/FileUtils.h"

namespace sprig {

Texture2D* TextureCache::addImage(const std::string& name) {
    // Kept under the file's own name, so a name that stands for another file after a change of
    // lookup does not bring back the picture it stood for before.
    const std::string& path = FileUtils::getInstance().lookUp(name);
    if (Texture2D* cached = textureForKey(path)) return cached;
    // Reported once: a scene that asks for a missing image every frame must not flood the log.
    if (failed_.count(path)) return nullptr;
    Texture2D* texture = Texture2D::createFromFile(FileUtils::getInstance().fullPathForFilename(path));
    if (!texture) {
        failed_[path] = true;
        return nullptr;
    }
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    const auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) it = textures_.erase(it); else ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
}

void TextureCache::reloadAllTextures() { Texture2D::reloadAll(); }

}  // namespace sprig

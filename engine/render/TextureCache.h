#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace sprig {

// Textures by resource path. A texture stays cached until nothing but the cache uses it and
// removeUnusedTextures() runs.
class TextureCache {
public:
    // `path` is relative to the resource folder. Null for a missing or broken image, logged once.
    Texture2D* addImage(const std::string& path);
    Texture2D* textureForKey(const std::string& path) const;
    void removeUnusedTextures();
    void removeAllTextures();
    void reloadAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, bool> failed_;  // paths already reported as missing
};

}  // namespace sprig

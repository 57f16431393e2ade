#pragma once

#include "engine/base/RefPtr.h"

#include <string>
#include <unordered_map>

namespace engine {

class Texture;

// Pictures by file name, decoded once. Retains what it holds until removed.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached or newly decoded texture; nullptr and a log line when the file is missing or
    // cannot be decoded.
    Texture* addImage(const std::string& file);
    Texture* getTextureForKey(const std::string& key) const;
    // Registers a texture made elsewhere (drawn at run time) under a key.
    void addTexture(Texture* texture, const std::string& key);
    void removeTextureForKey(const std::string& key);
    void removeAll();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

} // namespace engine

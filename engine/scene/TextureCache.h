#pragma once

#include "engine/base/RefPtr.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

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
    // Lets go of the pictures decoded from files that nothing but the cache holds (a screen
    // left behind); they are decoded again when asked for. Textures registered with
    // addTexture stay, since nothing could make them again.
    void removeUnusedImages();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> decoded_; // keys addImage decoded from a file
};

} // namespace engine

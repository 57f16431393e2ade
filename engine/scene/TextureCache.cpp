/*
 * Maps a file name or key to a retained texture. addImage() looks in the map first, and on a miss
 * reads the file, decodes it with SDL_image and stores the result under the file name, so a failed
 * load is not remembered and is tried again next time.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = getTextureForKey(file)) {
        return cached;
    }
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(file);
    if (data.empty()) {
        log("TextureCache::addImage missing or empty image \"%s\"", file.c_str());
        return nullptr;
    }
    // SDL reads straight from `data` without copying, so the vector has to outlive the decode.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands `rw` to SDL_image, which closes it whether or not decoding succeeds.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        log("TextureCache::addImage cannot decode \"%s\": %s", file.c_str(), IMG_GetError());
        return nullptr;
    }
    Texture* texture = Texture::createWithSurface(surface, file);
    if (texture == nullptr) {
        return nullptr;
    }
    addTexture(texture, file);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (texture == nullptr) {
        return;
    }
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        // Replacing the entry drops the cache's reference to the previous texture.
        it->second = texture;
    } else {
        textures_.emplace(key, texture);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        const RefPtr<Texture> texture = std::move(it->second); // goes once out of the map
        textures_.erase(it);
    }
}

void TextureCache::removeAll() {
    // Released once the map is empty.
    auto textures = std::move(textures_);
    // A moved-from map is valid but not guaranteed empty, hence the clear.
    textures_.clear();
}

} // namespace engine

#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>

struct SDL_Surface;

namespace engine {

// A decoded picture. It knows its size without any renderer; the renderer turns the kept
// surface into whatever it draws with and may hang its own data on the texture.
class Texture : public Ref {
public:
    // Takes ownership of `surface` (may be null for an empty texture).
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& key);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One pixel is one design point.
    Size getContentSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    const std::string& getKey() const { return key_; }
    SDL_Surface* getSurface() const { return surface_; }

    // For the renderer: an opaque handle and the function that frees it with the texture.
    void setRendererData(void* data, void (*destroy)(void*));
    void* getRendererData() const { return rendererData_; }

private:
    Texture() = default;

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string key_;
    void* rendererData_ = nullptr;
    void (*destroyRendererData_)(void*) = nullptr;
};

} // namespace engine

/*
 * Ties an SDL surface and an optional renderer handle to one texture, which frees both when it is
 * destroyed.
 */
#include "engine/scene/Texture.h"

#include <SDL.h>

namespace engine {

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& key) {
    return finishCreate(new (std::nothrow) Texture(), [&](Texture* t) {
        t->surface_ = surface;
        // The size is copied from the surface; a null one gives 0 by 0.
        t->width_ = surface ? surface->w : 0;
        t->height_ = surface ? surface->h : 0;
        t->key_ = key;
        return true;
    });
}

Texture::~Texture() {
    if (destroyRendererData_ != nullptr && rendererData_ != nullptr) {
        destroyRendererData_(rendererData_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

void Texture::setRendererData(void* data, void (*destroy)(void*)) {
    // Passing the same handle again only replaces its destroy function; freeing it here would
    // leave rendererData_ dangling.
    if (destroyRendererData_ != nullptr && rendererData_ != nullptr && rendererData_ != data) {
        destroyRendererData_(rendererData_);
    }
    rendererData_ = data;
    destroyRendererData_ = destroy;
}

} // namespace engine

#pragma once

// Shared by the renderer's two halves (frames in Renderer.cpp, pictures in RendererAtlas.cpp).
#include "engine/render/Renderer.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

// Where one texture lives for one renderer: a slot on an atlas page, or a texture of its own.
struct Renderer::Binding {
    uint64_t rendererId;
    Texture* texture;
    int page; // -1: `own`
    SDL_Texture* own;
    int x, y;
    bool text;            // in the first page's text strip
    bool opaque;          // no pixel lets anything through
    uint64_t picture;     // new whenever the picture lands somewhere new
    SDL_Rect clearInside; // picture pixels (PictureScan)
};

namespace render_detail {
// Renderers alive, by id: a texture that outlives its renderer must not call back into it.
std::unordered_map<uint64_t, Renderer*>& liveRenderers();
uint64_t nextRendererId();
uint64_t nextPictureNumber();
} // namespace render_detail

} // namespace engine

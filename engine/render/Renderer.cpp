#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace engine {

// Where one texture lives for one renderer: a slot on an atlas page, or a texture of its own.
struct Renderer::Binding {
    uint64_t rendererId;
    Texture* texture;
    int page; // -1: `own`
    SDL_Texture* own;
    int x, y;
    bool text; // in the first page's text strip
};

namespace {

// Renderers alive, by id: a texture that outlives its renderer must not call back into it.
std::unordered_map<uint64_t, Renderer*>& liveRenderers() {
    static std::unordered_map<uint64_t, Renderer*> renderers;
    return renderers;
}

uint64_t nextRendererId() {
    static uint64_t id = 0;
    return ++id;
}

} // namespace

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Renderer: refused an offscreen frame of %d x %d", width, height);
        return nullptr;
    }
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        log("Renderer: no offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        log("Renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, target, nullptr, true));
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
    if (!window)
        return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        log("Renderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("Renderer: no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, window, software));
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window, bool software)
    : renderer_(renderer), target_(target), window_(window), software_(software),
      id_(nextRendererId()) {
    liveRenderers()[id_] = this;
    queue_.setResolver(this);
    queue_.setCopyUpright(software_);
}

Renderer::~Renderer() {
    liveRenderers().erase(id_);
    // Unhook every texture still bound here; they may outlive us.
    std::unordered_set<Texture*> bound;
    bound.swap(bound_);
    for (Texture* texture : bound) {
        auto* binding = static_cast<Binding*>(texture->getRendererData());
        if (binding && binding->own)
            SDL_DestroyTexture(binding->own);
        if (binding)
            binding->own = nullptr;
        texture->setRendererData(nullptr, nullptr);
    }
    for (Page& page : pages_)
        SDL_DestroyTexture(page.texture);
    SDL_DestroyRenderer(renderer_);
    if (target_)
        SDL_FreeSurface(target_);
}

int Renderer::getOutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::getOutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

Size Renderer::currentDesignSize() const {
    if (designSize_.width > 0.f && designSize_.height > 0.f)
        return designSize_;
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        Size design = view->getDesignResolutionSize();
        if (design.width > 0.f && design.height > 0.f)
            return design;
    }
    return Size(float(getOutputWidth()), float(getOutputHeight()));
}

void Renderer::renderFrame(Node* scene) {
    buildFrame(scene);
    rasterizeFrame();
    if (window_)
        SDL_RenderPresent(renderer_);
}

void Renderer::buildFrame(Node* scene) {
    // Between frames no queued quad points into the strip, so it can move.
    if (textStripFull_)
        repackTextStrip();
    // The output size is read every frame, so a resized window keeps its exact fit.
    queue_.begin(currentDesignSize(), getOutputWidth(), getOutputHeight());
    if (scene)
        scene->visit(queue_, AffineTransform::IDENTITY, 255);
}

int Renderer::rasterizeFrame() {
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    lastDrawCalls_ = queue_.submit(renderer_);
    SDL_RenderFlush(renderer_);
    return lastDrawCalls_;
}

SDL_Surface* Renderer::readPixels() {
    if (window_)
        rasterizeFrame();
    int w = getOutputWidth(), h = getOutputHeight();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out)
        return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
        0) {
        log("Renderer: cannot read the frame back: %s", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool Renderer::saveFramePNG(const std::string& path) {
    SDL_Surface* frame = readPixels();
    if (!frame)
        return false;
    bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok)
        log("Renderer: cannot save \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(frame);
    return ok;
}

bool Renderer::resolve(Texture* texture, TextureRef& out) {
    auto* binding = static_cast<Binding*>(texture->getRendererData());
    if (!binding || binding->rendererId != id_)
        binding = bind(texture);
    if (!binding)
        return false;
    if (binding->page < 0) {
        if (!binding->own)
            return false;
        out.page = binding->own;
        out.uOffset = out.vOffset = 0.f;
        out.uScale = 1.f / float(texture->getPixelsWide());
        out.vScale = 1.f / float(texture->getPixelsHigh());
    } else {
        const float inv = 1.f / float(ATLAS_PAGE_SIZE);
        out.page = pages_[size_t(binding->page)].texture;
        out.uOffset = float(binding->x) * inv;
        out.vOffset = float(binding->y) * inv;
        out.uScale = out.vScale = inv;
    }
    return true;
}

Renderer::Binding* Renderer::bind(Texture* texture) {
    SDL_Surface* source = texture->getSurface();
    if (!source || source->w <= 0 || source->h <= 0)
        return nullptr;
    auto binding = std::make_unique<Binding>(Binding{id_, texture, -1, nullptr, 0, 0, false});
    // Pictures kept by the texture cache stay for good and are packed into the pages; text and
    // other pictures made at run time come and go, and would leave holes there, so they go into
    // the text strip, which is packed afresh when it fills.
    const bool cached = TextureCache::getInstance()->getTextureForKey(texture->getKey()) == texture;
    const bool small = source->w <= ATLAS_MAX_PICTURE && source->h <= ATLAS_MAX_PICTURE &&
                       source->w * source->h <= ATLAS_MAX_AREA;
    const bool smallText = source->w <= TEXT_MAX_WIDTH && source->h <= TEXT_MAX_HEIGHT;
    bool placed = false;
    if (cached ? small : smallText) {
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!pixels) {
            log("Renderer: cannot convert \"%s\": %s", texture->getKey().c_str(), SDL_GetError());
            return nullptr;
        }
        placed =
            cached ? placeInAtlas(texture, pixels, *binding) : placeInTextStrip(pixels, *binding);
        SDL_FreeSurface(pixels);
    }
    if (!placed) {
        binding->own = createOwnTexture(source);
        if (!binding->own) {
            log("Renderer: cannot upload \"%s\": %s", texture->getKey().c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(binding->own, SDL_BLENDMODE_BLEND);
    }
    Binding* raw = binding.release();
    texture->setRendererData(raw, &Renderer::destroyBinding);
    bound_.insert(texture);
    return raw;
}

SDL_Texture* Renderer::createOwnTexture(SDL_Surface* source) {
    // Converted straight into the texture's pixels, in the format frames are drawn in: a large
    // picture is copied once, and drawing it needs no conversion.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, source->w, source->h);
    if (!texture)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const bool converted = SDL_ConvertPixels(source->w, source->h, source->format->format,
                                             source->pixels, source->pitch,
                                             SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(texture);
    if (!converted) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

bool Renderer::addPage(int cardHeight) {
    SDL_Texture* page =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          ATLAS_PAGE_SIZE, ATLAS_PAGE_SIZE);
    if (!page)
        return false;
    // A software texture starts cleared; a GPU one holds whatever was there.
    if (!software_) {
        std::vector<uint32_t> clear(size_t(ATLAS_PAGE_SIZE) * ATLAS_PAGE_SIZE, 0u);
        SDL_UpdateTexture(page, nullptr, clear.data(), ATLAS_PAGE_SIZE * 4);
    }
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    pages_.push_back({page, AtlasPacker(ATLAS_PAGE_SIZE, cardHeight, ATLAS_PADDING), 0});
    return true;
}

bool Renderer::ensureFirstPage() {
    return !pages_.empty() || addPage(ATLAS_PAGE_SIZE - TEXT_STRIP_HEIGHT);
}

void Renderer::upload(SDL_Texture* page, int x, int y, SDL_Surface* pixels) {
    // The picture goes up with its padding cleared: a page that started over may still hold an
    // old picture's pixels there, and filtering would pull them in.
    int w = std::min(pixels->w + ATLAS_PADDING, ATLAS_PAGE_SIZE - x);
    int h = std::min(pixels->h + ATLAS_PADDING, ATLAS_PAGE_SIZE - y);
    std::vector<uint32_t> padded(size_t(w) * size_t(h), 0u);
    for (int row = 0; row < pixels->h; ++row) {
        const auto* src = static_cast<const uint8_t*>(pixels->pixels) + row * pixels->pitch;
        std::memcpy(&padded[size_t(row) * size_t(w)], src, size_t(pixels->w) * 4);
    }
    SDL_Rect rect{x, y, w, h};
    SDL_UpdateTexture(page, &rect, padded.data(), w * 4);
}

bool Renderer::placeInAtlas(Texture* texture, SDL_Surface* pixels, Binding& binding) {
    (void)texture;
    if (!ensureFirstPage())
        return false;
    for (size_t i = 0;; ++i) {
        if (i == pages_.size() && !addPage(ATLAS_PAGE_SIZE))
            return false;
        Page& page = pages_[i];
        auto slot = page.packer.insert(pixels->w, pixels->h);
        if (!slot)
            continue;
        upload(page.texture, slot->x, slot->y, pixels);
        ++page.liveCount;
        binding.page = int(i);
        binding.x = slot->x;
        binding.y = slot->y;
        return true;
    }
}

bool Renderer::placeInTextStrip(SDL_Surface* pixels, Binding& binding) {
    if (!ensureFirstPage())
        return false;
    auto slot = textPacker_.insert(pixels->w, pixels->h);
    if (!slot) {
        // This one draws from a texture of its own; the strip is packed again before the next
        // frame, and text drawn after that goes in.
        textStripFull_ = true;
        return false;
    }
    binding.page = 0;
    binding.x = slot->x;
    binding.y = ATLAS_PAGE_SIZE - TEXT_STRIP_HEIGHT + slot->y;
    binding.text = true;
    upload(pages_[0].texture, binding.x, binding.y, pixels);
    textBindings_.insert(&binding);
    return true;
}

void Renderer::repackTextStrip() {
    textStripFull_ = false;
    std::vector<Binding*> live;
    for (Texture* texture : bound_) {
        auto* binding = static_cast<Binding*>(texture->getRendererData());
        if (binding && binding->rendererId == id_ && (binding->text || binding->own) &&
            TextureCache::getInstance()->getTextureForKey(texture->getKey()) != texture)
            live.push_back(binding);
    }
    // Tallest first keeps the skyline flat.
    std::sort(live.begin(), live.end(), [](const Binding* a, const Binding* b) {
        int ha = a->texture->getPixelsHigh(), hb = b->texture->getPixelsHigh();
        return ha != hb ? ha > hb : a->texture->getPixelsWide() > b->texture->getPixelsWide();
    });
    textPacker_.reset();
    textBindings_.clear();
    for (Binding* binding : live) {
        SDL_Surface* source = binding->texture->getSurface();
        SDL_Surface* pixels =
            source ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (!pixels) {
            binding->page = -1; // its strip slot is gone; it is skipped until it can be uploaded
            binding->text = false;
            continue;
        }
        bool fits = pixels->w <= TEXT_MAX_WIDTH && pixels->h <= TEXT_MAX_HEIGHT;
        std::optional<AtlasPacker::Slot> slot;
        if (fits)
            slot = textPacker_.insert(pixels->w, pixels->h);
        if (slot) {
            if (binding->own) {
                SDL_DestroyTexture(binding->own);
                binding->own = nullptr;
            }
            binding->page = 0;
            binding->x = slot->x;
            binding->y = ATLAS_PAGE_SIZE - TEXT_STRIP_HEIGHT + slot->y;
            binding->text = true;
            upload(pages_[0].texture, binding->x, binding->y, pixels);
            textBindings_.insert(binding);
        } else if (binding->text) {
            binding->own = SDL_CreateTextureFromSurface(renderer_, pixels);
            if (binding->own)
                SDL_SetTextureBlendMode(binding->own, SDL_BLENDMODE_BLEND);
            binding->page = -1;
            binding->text = false;
        }
        SDL_FreeSurface(pixels);
    }
}

void Renderer::forget(Binding* binding) {
    bound_.erase(binding->texture);
    if (binding->own) {
        SDL_DestroyTexture(binding->own);
        binding->own = nullptr;
    }
    if (binding->text) {
        textBindings_.erase(binding);
        if (textBindings_.empty())
            textPacker_.reset();
    } else if (binding->page >= 0) {
        Page& page = pages_[size_t(binding->page)];
        // A page whose pictures have all gone starts over; its pixels are overwritten as new
        // pictures arrive.
        if (--page.liveCount == 0)
            page.packer.reset();
    }
}

void Renderer::destroyBinding(void* data) {
    auto* binding = static_cast<Binding*>(data);
    auto it = liveRenderers().find(binding->rendererId);
    if (it != liveRenderers().end())
        it->second->forget(binding);
    delete binding;
}

} // namespace engine

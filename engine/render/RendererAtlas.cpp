// The renderer's pictures: where each texture lives (an atlas page, the text strip, or a
// texture of its own), and the pages themselves.
#include "engine/base/Log.h"
#include "engine/render/PictureScan.h"
#include "engine/render/RendererBinding.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace engine {

bool Renderer::resolve(Texture* texture, TextureRef& out) {
    auto* binding = static_cast<Binding*>(texture->getRendererData());
    if (!binding || binding->rendererId != id_) {
        binding = bind(texture);
    }
    if (!binding) {
        return false;
    }
    out.picture = binding->picture;
    out.opaque = binding->opaque;
    out.clearInside = binding->clearInside;
    if (binding->page < 0) {
        if (!binding->own) {
            return false;
        }
        out.page = binding->own;
        out.uOffset = out.vOffset = 0.f;
        out.uScale = 1.f / float(texture->getPixelsWide());
        out.vScale = 1.f / float(texture->getPixelsHigh());
    } else {
        const Page& page = pages_[size_t(binding->page)];
        out.page = page.texture;
        out.uScale = 1.f / float(kAtlasPageSize);
        out.vScale = 1.f / float(page.height);
        out.uOffset = float(binding->x) * out.uScale;
        out.vOffset = float(binding->y) * out.vScale;
        out.clearInside.x += binding->x;
        out.clearInside.y += binding->y;
    }
    return true;
}

Renderer::Binding* Renderer::bind(Texture* texture) {
    SDL_Surface* source = texture->getSurface();
    if (!source || source->w <= 0 || source->h <= 0) {
        return nullptr;
    }
    auto binding = std::make_unique<Binding>(Binding{id_, texture, -1, nullptr, 0, 0, false, false,
                                                     render_detail::nextPictureNumber(),
                                                     SDL_Rect{0, 0, 0, 0}});
    // Pictures kept by the texture cache stay for good and are packed into the pages; text and
    // other pictures made at run time come and go, and would leave holes there, so they go into
    // the text strip, which is packed afresh when it fills.
    const bool cached = TextureCache::getInstance()->getTextureForKey(texture->getKey()) == texture;
    const bool small = source->w <= kAtlasMaxPicture && source->h <= kAtlasMaxPicture &&
                       source->w * source->h <= kAtlasMaxArea;
    const bool smallText = source->w <= kTextMaxWidth && source->h <= kTextMaxHeight;
    bool placed = false;
    if (cached ? small : smallText) {
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!pixels) {
            log("Renderer: cannot convert \"%s\": %s", texture->getKey().c_str(), SDL_GetError());
            return nullptr;
        }
        const PictureScan scan = scanPicture(pixels->pixels, pixels->pitch, pixels->w, pixels->h);
        binding->opaque = scan.opaque;
        binding->clearInside = scan.clearInside;
        placed = cached ? placeInAtlas(pixels, *binding) : placeInTextStrip(pixels, *binding);
        SDL_FreeSurface(pixels);
    }
    if (!placed) {
        binding->own = createOwnTexture(source);
        if (!binding->own) {
            log("Renderer: cannot upload \"%s\": %s", texture->getKey().c_str(), SDL_GetError());
            return nullptr;
        }
        if (!SDL_ISPIXELFORMAT_ALPHA(source->format->format) && source->format->Amask == 0) {
            binding->opaque = true;
        } else if (!binding->opaque) {
            SDL_Surface* pixels = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
            if (pixels) {
                const PictureScan scan =
                    scanPicture(pixels->pixels, pixels->pitch, pixels->w, pixels->h);
                binding->opaque = scan.opaque;
                binding->clearInside = scan.clearInside;
            }
            SDL_FreeSurface(pixels);
        }
    }
    Binding* raw = binding.release();
    texture->setRendererData(raw, &Renderer::destroyBinding);
    bound_.insert(texture);
    return raw;
}

void Renderer::setScaleModeOf(SDL_Texture* texture) const {
    // A software renderer filtering while it scales costs several times as much as picking
    // the nearest pixel; a GPU filters for nothing.
    SDL_SetTextureScaleMode(texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

SDL_Texture* Renderer::createOwnTexture(SDL_Surface* source) {
    // Converted straight into the texture's pixels, in the format frames are drawn in: a large
    // picture is copied once, and drawing it needs no conversion.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, source->w, source->h);
    if (!texture) {
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const bool converted =
        SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels,
                          source->pitch, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(texture);
    if (!converted) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    setScaleModeOf(texture);
    return texture;
}

SDL_Texture* Renderer::createPageTexture(int height) {
    // Unused parts of a page are never sampled (every picture goes up with its padding
    // cleared), so a new page is not cleared either.
    SDL_Texture* page = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, kAtlasPageSize, height);
    if (!page) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    setScaleModeOf(page);
    return page;
}

bool Renderer::addPage(int top) {
    const int height = top + kAtlasFirstHeight;
    SDL_Texture* texture = createPageTexture(height);
    if (!texture) {
        return false;
    }
    pages_.push_back(
        Page{texture,
             AtlasPacker(kAtlasPageSize, kAtlasFirstHeight, kAtlasPadding, kAtlasPageSize - top), 0,
             top, height});
    return true;
}

bool Renderer::ensureFirstPage() {
    return !pages_.empty() || addPage(kTextStripHeight);
}

bool Renderer::growPage(size_t index, int height) {
    SDL_Texture* bigger = createPageTexture(height);
    if (!bigger) {
        return false;
    }
    Page& page = pages_[index];
    SDL_Texture* old = page.texture;
    page.texture = bigger;
    page.height = height;
    page.packer.grow(height - page.top);
    // The pictures already there go up again from their own pixels.
    for (Texture* texture : bound_) {
        auto* binding = static_cast<Binding*>(texture->getRendererData());
        if (!binding || binding->rendererId != id_ || binding->page != int(index)) {
            continue;
        }
        SDL_Surface* source = texture->getSurface();
        SDL_Surface* pixels =
            source ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (pixels) {
            upload(page, binding->x, binding->y, pixels);
        }
        SDL_FreeSurface(pixels);
    }
    SDL_DestroyTexture(old);
    ++pagesGrown_;
    return true;
}

void Renderer::upload(const Page& page, int x, int y, SDL_Surface* pixels) {
    // The picture goes up with its padding cleared: a page that started over may still hold an
    // old picture's pixels there, and filtering would pull them in.
    int w = std::min(pixels->w + kAtlasPadding, kAtlasPageSize - x);
    int h = std::min(pixels->h + kAtlasPadding, page.height - y);
    std::vector<uint32_t> padded(size_t(w) * size_t(h), 0u);
    for (int row = 0; row < std::min(pixels->h, h); ++row) {
        const auto* src = static_cast<const uint8_t*>(pixels->pixels) + row * pixels->pitch;
        std::memcpy(&padded[size_t(row) * size_t(w)], src, size_t(std::min(pixels->w, w)) * 4);
    }
    SDL_Rect rect{x, y, w, h};
    SDL_UpdateTexture(page.texture, &rect, padded.data(), w * 4);
}

bool Renderer::placeInAtlas(SDL_Surface* pixels, Binding& binding) {
    if (!ensureFirstPage()) {
        return false;
    }
    for (size_t i = 0;; ++i) {
        if (i == pages_.size() && !addPage(0)) {
            return false;
        }
        for (;;) {
            Page& page = pages_[i];
            if (auto slot = page.packer.insert(pixels->w, pixels->h)) {
                binding.page = int(i);
                binding.x = slot->x;
                binding.y = page.top + slot->y;
                upload(page, binding.x, binding.y, pixels);
                ++page.liveCount;
                return true;
            }
            // Full as it is: twice as tall while small, then a strip at a time (a table's
            // late captions and bursts need a little more room, not another 8 MB), until it is
            // a whole page.
            const int taller = page.height < kAtlasGrowthStep * 4 ? page.height * 2
                                                                  : page.height + kAtlasGrowthStep;
            if (page.height >= kAtlasPageSize || !growPage(i, std::min(taller, kAtlasPageSize))) {
                break;
            }
        }
    }
}

bool Renderer::placeInTextStrip(SDL_Surface* pixels, Binding& binding) {
    if (!ensureFirstPage()) {
        return false;
    }
    auto slot = textPacker_.insert(pixels->w, pixels->h);
    if (!slot) {
        // This one draws from a texture of its own; the strip is packed again before the next
        // frame, and text drawn after that goes in.
        textStripFull_ = true;
        return false;
    }
    binding.page = 0;
    binding.x = slot->x;
    binding.y = slot->y;
    binding.text = true;
    upload(pages_[0], binding.x, binding.y, pixels);
    textBindings_.insert(&binding);
    return true;
}

void Renderer::repackTextStrip() {
    textStripFull_ = false;
    std::vector<Binding*> live;
    for (Texture* texture : bound_) {
        auto* binding = static_cast<Binding*>(texture->getRendererData());
        if (binding && binding->rendererId == id_ && (binding->text || binding->own) &&
            TextureCache::getInstance()->getTextureForKey(texture->getKey()) != texture) {
            live.push_back(binding);
        }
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
        // Moved: the frames before drew something else here.
        binding->picture = render_detail::nextPictureNumber();
        bool fits = pixels->w <= kTextMaxWidth && pixels->h <= kTextMaxHeight;
        std::optional<AtlasPacker::Slot> slot;
        if (fits) {
            slot = textPacker_.insert(pixels->w, pixels->h);
        }
        if (slot) {
            if (binding->own) {
                SDL_DestroyTexture(binding->own);
                binding->own = nullptr;
            }
            binding->page = 0;
            binding->x = slot->x;
            binding->y = slot->y;
            binding->text = true;
            upload(pages_[0], binding->x, binding->y, pixels);
            textBindings_.insert(binding);
        } else if (binding->text) {
            binding->own = SDL_CreateTextureFromSurface(renderer_, pixels);
            if (binding->own) {
                SDL_SetTextureBlendMode(binding->own, SDL_BLENDMODE_BLEND);
                setScaleModeOf(binding->own);
            }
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
        if (textBindings_.empty()) {
            textPacker_.reset();
        }
    } else if (binding->page >= 0) {
        Page& page = pages_[size_t(binding->page)];
        // A page whose pictures have all gone starts over; its pixels are overwritten as new
        // pictures arrive.
        if (--page.liveCount == 0) {
            page.packer.reset();
        }
    }
}

void Renderer::destroyBinding(void* data) {
    auto* binding = static_cast<Binding*>(data);
    auto it = render_detail::liveRenderers().find(binding->rendererId);
    if (it != render_detail::liveRenderers().end()) {
        it->second->forget(binding);
    }
    delete binding;
}

} // namespace engine

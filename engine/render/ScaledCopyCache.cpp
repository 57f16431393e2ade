#include "engine/render/ScaledCopyCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

// Must run while the SDL renderer still exists, as destroying a renderer frees its textures too.
ScaledCopyCache::~ScaledCopyCache() {
    clear();
}

template <class Make>
SDL_Texture* ScaledCopyCache::kept(const Key& key, int width, int height, Make make) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Asked for before, in this frame (drawn in several damaged rectangles) or a recent one.
    if (auto it = asked_.find(key); it == asked_.end()) {
        asked_[key] = frame_;
        return nullptr;
    }
    asked_.erase(key);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        return nullptr;
    }
    if (!make(texture)) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const size_t bytes = size_t(width) * size_t(height) * 4u;
    entries_.emplace(key, Entry{texture, bytes, frame_});
    bytes_ += bytes;
    return texture;
}

SDL_Texture* ScaledCopyCache::get(SDL_Texture* page, uint64_t picture, const SDL_Rect& src,
                                  int width, int height, SDL_RendererFlip flip, int& calls) {
    const Key key{page, picture, src.x, src.y, src.w, src.h, width, height, int(flip), 0, 0};
    return kept(key, width, height, [&](SDL_Texture* into) {
        return stretch(into, page, src, width, height, flip, calls);
    });
}

SDL_Texture* ScaledCopyCache::scratch(int width, int height) {
    if (width > scratchW_ || height > scratchH_) {
        if (scratch_) {
            SDL_DestroyTexture(scratch_);
        }
        scratchW_ = std::max(width, scratchW_);
        scratchH_ = std::max(height, scratchH_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     scratchW_, scratchH_);
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
        }
    }
    return scratch_;
}

SDL_Texture* ScaledCopyCache::once(SDL_Texture* page, const SDL_Rect& src, int width, int height,
                                   SDL_RendererFlip flip, int& calls) {
    SDL_Texture* into = scratch(width, height);
    return into && stretch(into, page, src, width, height, flip, calls) ? into : nullptr;
}

SDL_Texture* ScaledCopyCache::turned(SDL_Texture* page, uint64_t picture, const SDL_Rect& src,
                                     const SDL_FRect& rect, double angle, SDL_RendererFlip flip,
                                     SDL_Rect& at, int& calls) {
    if (!(rect.w > 0.f) || !(rect.h > 0.f) || !std::isfinite(angle)) {
        return nullptr;
    }
    // The turned rectangle's bounds, with room for SDL's rounding, and the rectangle placed on
    // whole pixels about their middle: what SDL turns depends on the rectangle's size and the
    // angle only, so the picture is the same wherever it is drawn.
    const double radians = angle * M_PI / 180.0;
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const int width = int(std::ceil(rect.w * c + rect.h * s)) + 4;
    const int height = int(std::ceil(rect.w * s + rect.h * c)) + 4;
    const Turn how{SDL_FRect{std::floor((float(width) - rect.w) / 2.f),
                             std::floor((float(height) - rect.h) / 2.f), rect.w, rect.h},
                   angle};
    // Where SDL itself would put it: it cuts the rectangle's corner to whole pixels toward 0.
    at = SDL_Rect{int(rect.x) - int(how.onto.x), int(rect.y) - int(how.onto.y), width, height};
    auto bits = [](auto v) {
        uint64_t out = 0;
        std::memcpy(&out, &v, sizeof v);
        return out;
    };
    const Key key{page,       picture, src.x,  src.y,     src.w,
                  src.h,      width,   height, int(flip), bits(rect.w) << 32 | bits(rect.h),
                  bits(angle)};
    auto make = [&](SDL_Texture* into) {
        return turn(into, page, src, how, width, height, flip, calls);
    };
    return kept(key, width, height, make);
}

bool ScaledCopyCache::stretch(SDL_Texture* into, SDL_Texture* page, const SDL_Rect& src, int width,
                              int height, SDL_RendererFlip flip, int& calls) {
    // Scaled with SDL's plain stretch, as a mirrored copy is scaled: the same pixels as the
    // picture drawn that way, whatever the size of `into`. Filtered, as a GPU scales: the
    // nearest pixel shows steps along every curve of a picture drawn larger than it was made.
    return filteredInto(into, page, calls, [&] {
        const SDL_Rect area{0, 0, width, height};
        return (flip == SDL_FLIP_NONE
                    ? SDL_RenderCopy(renderer_, page, &src, &area)
                    : SDL_RenderCopyEx(renderer_, page, &src, &area, 0.0, nullptr, flip)) == 0;
    });
}

bool ScaledCopyCache::turn(SDL_Texture* into, SDL_Texture* page, const SDL_Rect& src,
                           const Turn& how, int width, int height, SDL_RendererFlip flip,
                           int& calls) {
    return filteredInto(into, page, calls, [&] {
        // Cleared, then the picture's own pixels, alpha and all, written where it turns to:
        // drawn from here with blending it blends once, as the turned picture would.
        const SDL_Rect area{0, 0, width, height};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &area);
        ++calls;
        return SDL_RenderCopyExF(renderer_, page, &src, &how.onto, how.angle, nullptr, flip) == 0;
    });
}

template <class Draw>
bool ScaledCopyCache::filteredInto(SDL_Texture* into, SDL_Texture* page, int& calls, Draw draw) {
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) {
        SDL_RenderGetClipRect(renderer_, &clip);
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, into) == 0;
    if (ok) {
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(page, &mode);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(page, 255, 255, 255);
        SDL_SetTextureAlphaMod(page, 255);
        SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
        ok = draw();
        // The mode is read when the copy is drawn, which a batching renderer defers.
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(page, mode);
        calls += 2;
        SDL_SetRenderTarget(renderer_, target);
    }
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    return ok;
}

void ScaledCopyCache::endFrame() {
    ++frame_;
    // A size asked for two frames ago and not since was passing by.
    for (auto it = asked_.begin(); it != asked_.end();) {
        // A size asked for in frame 10 still counts in frame 12; the end of that frame makes the
        // count 13, and 13 - 10 > 2 removes it.
        it = frame_ - it->second > 2 ? asked_.erase(it) : std::next(it);
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            bytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ <= kMaxBytes) {
        return;
    }
    // Over the budget: the longest unused go first.
    std::vector<std::map<Key, Entry>::iterator> byAge;
    // Erasing from a map leaves its other iterators usable, so they can be sorted first and erased
    // one by one.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        byAge.push_back(it);
    }
    std::sort(byAge.begin(), byAge.end(),
              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : byAge) {
        if (bytes_ <= kMaxBytes) {
            break;
        }
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

void ScaledCopyCache::clear() {
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
    if (scratch_) {
        SDL_DestroyTexture(scratch_);
    }
    scratch_ = nullptr;
    scratchW_ = scratchH_ = 0;
    entries_.clear();
    asked_.clear();
    bytes_ = 0;
}

} // namespace engine

/*
 * Draws scaled copies of picture rectangles into textures and keeps the ones asked for repeatedly.
 * In get, a kept copy comes straight back, a first request is only noted, and a repeat soon after
 * is drawn by stretch and stored. once uses the same stretch but fills a single reused scratch
 * texture. endFrame advances the count that ages both tables, so it has to run once per drawn
 * frame.
 */
#include "engine/render/ScaledCopyCache.h"

#include <algorithm>
#include <vector>

namespace engine {

// Must run while the SDL renderer still exists, as destroying a renderer frees its textures too.
ScaledCopyCache::~ScaledCopyCache() {
    clear();
}

SDL_Texture* ScaledCopyCache::get(SDL_Texture* page, uint64_t picture, const SDL_Rect& src,
                                  int width, int height, SDL_RendererFlip flip, int& calls) {
    // The picture number keeps an old copy from matching once other pixels occupy the same
    // rectangle of the same page.
    const Key key{page, picture, src.x, src.y, src.w, src.h, width, height, int(flip)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Asked for before, in this frame (drawn in several damaged rectangles) or a recent one.
    if (auto it = asked_.find(key); it == asked_.end()) {
        asked_[key] = frame_;
        return nullptr;
    }
    // Dropped before the attempt, so if SDL fails below, the next request counts as a first one
    // again.
    asked_.erase(key);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        return nullptr;
    }
    if (!stretch(texture, page, src, width, height, flip, calls)) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const size_t bytes = size_t(width) * size_t(height) * 4u;
    entries_.emplace(key, Entry{texture, bytes, frame_});
    bytes_ += bytes;
    return texture;
}

SDL_Texture* ScaledCopyCache::once(SDL_Texture* page, const SDL_Rect& src, int width, int height,
                                   SDL_RendererFlip flip, int& calls) {
    // Each side grows on its own: a 200 x 100 scratch asked for 100 x 300 becomes 200 x 300.
    // Growing destroys the texture an earlier call returned.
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
            return nullptr;
        }
    }
    return stretch(scratch_, page, src, width, height, flip, calls) ? scratch_ : nullptr;
}

bool ScaledCopyCache::stretch(SDL_Texture* into, SDL_Texture* page, const SDL_Rect& src, int width,
                              int height, SDL_RendererFlip flip, int& calls) {
    // Scaled with SDL's plain stretch, as a turned or mirrored copy is scaled before it is
    // turned: the same pixels as the picture drawn that way, whatever the size of `into`.
    SDL_Rect clip{};
    // SDL drops the clip when a texture becomes the target, so it is saved here and put back after
    // the old target is.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) {
        SDL_RenderGetClipRect(renderer_, &clip);
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, into) == 0;
    if (ok) {
        const SDL_Rect area{0, 0, width, height};
        // With blending off and no modulation, the page's pixels, alpha included, replace whatever
        // `into` held. These settings stay on the page afterwards.
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(page, 255, 255, 255);
        SDL_SetTextureAlphaMod(page, 255);
        ok = (flip == SDL_FLIP_NONE
                  ? SDL_RenderCopy(renderer_, page, &src, &area)
                  : SDL_RenderCopyEx(renderer_, page, &src, &area, 0.0, nullptr, flip)) == 0;
        ++calls;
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

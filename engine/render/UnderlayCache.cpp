/*
 * Keeps pixels read back from the render target, one texture per rectangle, each under a key that
 * says what was drawn there. offer takes a copy only when the same key comes again for the same
 * area within two frames, and find returns it while the key still matches. endFrame advances the
 * frame count behind both that test and the dropping of unused entries.
 */
#include "engine/render/UnderlayCache.h"

#include <vector>

namespace engine {

namespace {

std::tuple<int, int, int, int> areaKey(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

size_t bytesOf(const SDL_Rect& r) {
    return size_t(r.w) * size_t(r.h) * 4u;
}

} // namespace

UnderlayCache::~UnderlayCache() {
    clear();
}

SDL_Texture* UnderlayCache::find(const SDL_Rect& area, uint64_t key) {
    auto it = entries_.find(areaKey(area));
    // An entry may have no texture yet: offer adds one just to remember the key.
    if (it == entries_.end() || it->second.texture == nullptr || it->second.key != key) {
        return nullptr;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void UnderlayCache::offer(const SDL_Rect& area, uint64_t key, int& calls) {
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    Entry& entry = entries_[areaKey(area)];
    entry.lastUsed = frame_;
    // A key offered in frame 7 counts as repeated up to frame 9; in frame 10 the wait starts over.
    const bool again = entry.offered == key && frame_ - entry.offeredFrame <= 2;
    entry.offered = key;
    entry.offeredFrame = frame_;
    if (!again || bytes_ + bytesOf(area) > kMaxBytes) {
        return;
    }
    std::vector<uint32_t> pixels(size_t(area.w) * size_t(area.h));
    ++calls;
    // Reads what the target holds at this moment, so later drawing over the area is not in the
    // copy. On failure the old texture and its key stay paired.
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             area.w * 4) != 0) {
        return;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, area.w, area.h);
        if (!entry.texture) {
            return;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
        bytes_ += bytesOf(area);
    }
    SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), area.w * 4);
    entry.key = key;
}

void UnderlayCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            drop(it);
        }
        it = next;
    }
}

void UnderlayCache::drop(std::map<Area, Entry>::iterator it) {
    if (it->second.texture) {
        // Bytes were counted when the texture was made, so an entry without one gives none back.
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= bytesOf(SDL_Rect{std::get<0>(it->first), std::get<1>(it->first),
                                   std::get<2>(it->first), std::get<3>(it->first)});
    }
    entries_.erase(it);
}

void UnderlayCache::clear() {
    while (!entries_.empty()) {
        drop(entries_.begin());
    }
    bytes_ = 0;
}

} // namespace engine

#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

// Pictures scaled (and mirrored) to the size they are drawn at, kept between frames. SDL's
// software renderer scales a copy that is cut by a clip differently from the same copy drawn
// whole, so a copy redrawn in part (a damaged region, the frame's edge) is drawn from here,
// unscaled: the same pixels either way. A large picture drawn at the same size frame after
// frame (a background) is also much cheaper this way.
class ScaledCopyCache {
public:
    static constexpr size_t MAX_BYTES = 48u << 20;
    // Drawn frames after which a picture not drawn again is let go.
    static constexpr uint64_t KEEP_FRAMES = 120;

    explicit ScaledCopyCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // `src` of `page` at `width` x `height`, mirrored by `flip`; null when SDL cannot make it.
    // Counts the SDL calls made into `calls`.
    SDL_Texture* get(SDL_Texture* page, uint64_t picture, const SDL_Rect& src, int width,
                     int height, SDL_RendererFlip flip, int& calls);
    // Ends a drawn frame: pictures unused for long, or beyond the budget, go.
    void endFrame();
    void clear();
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<SDL_Texture*, uint64_t, int, int, int, int, int, int, int>;
    struct Entry {
        SDL_Texture* texture;
        size_t bytes;
        uint64_t lastUsed;
    };

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
};

} // namespace engine

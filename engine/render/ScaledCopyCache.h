#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

// Pictures scaled (and mirrored) to the size they are drawn at, or turned as they are drawn,
// kept between frames, for SDL's software renderer. SDL scales a plain copy cut by a clip
// differently from the same copy drawn whole, so a picture redrawn in part (a damaged region,
// the frame's edge) would not match what is around it. A picture drawn from here is copied
// unscaled, which any clip cuts exactly; one drawn the same way again and again (a background,
// a card at rest) is also far cheaper so.
class ScaledCopyCache {
public:
    static constexpr size_t kMaxBytes = 48u << 20;
    // Drawn frames after which a picture not drawn again is let go.
    static constexpr uint64_t kKeepFrames = 120;

    explicit ScaledCopyCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // `src` of `page` at `width` x `height`, mirrored by `flip`, once it has been asked for at
    // that size before, in this frame or a recent one (a size seen once, in a picture growing
    // or shrinking, is not worth keeping); null otherwise, or when SDL cannot make it. Counts
    // the SDL calls made into `calls`.
    SDL_Texture* get(SDL_Texture* page, uint64_t picture, const SDL_Rect& src, int width,
                     int height, SDL_RendererFlip flip, int& calls);
    // The same, scaled for this one drawing into a scratch texture, whose top-left
    // `width` x `height` pixels it fills; the next call overwrites it.
    SDL_Texture* once(SDL_Texture* page, const SDL_Rect& src, int width, int height,
                      SDL_RendererFlip flip, int& calls);
    // `src` of `page` turned, filtered, as SDL_RenderCopyExF turns it onto `rect` (frame
    // pixels) by `angle` degrees about its centre, mirrored by `flip` first. `at` is where the
    // picture's top-left pixel goes on the frame, `at.w` x `at.h` its size: copied there
    // unscaled, it is the turned picture, pixel for pixel as SDL draws it turned (filtered)
    // straight onto the frame. Kept as `get` keeps a size, null until then (draw it so) or
    // when SDL cannot make it.
    SDL_Texture* turned(SDL_Texture* page, uint64_t picture, const SDL_Rect& src,
                        const SDL_FRect& rect, double angle, SDL_RendererFlip flip, SDL_Rect& at,
                        int& calls);
    // Ends a drawn frame: pictures unused for long, or beyond the budget, go.
    void endFrame();
    void clear();
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    // The picture, where it came from, the size made, the flip, and for a turned one the
    // drawn rectangle's size and the angle (their bits).
    using Key =
        std::tuple<SDL_Texture*, uint64_t, int, int, int, int, int, int, int, uint64_t, uint64_t>;
    struct Entry {
        SDL_Texture* texture;
        size_t bytes;
        uint64_t lastUsed;
    };
    struct Turn {
        SDL_FRect onto; // where the picture is turned, in the made texture
        double angle;
    };

    // The kept texture for `key`, made by `make` the second time it is asked for.
    template <class Make> SDL_Texture* kept(const Key& key, int width, int height, Make make);
    SDL_Texture* scratch(int width, int height);
    bool stretch(SDL_Texture* into, SDL_Texture* page, const SDL_Rect& src, int width, int height,
                 SDL_RendererFlip flip, int& calls);
    bool turn(SDL_Texture* into, SDL_Texture* page, const SDL_Rect& src, const Turn& turn,
              int width, int height, SDL_RendererFlip flip, int& calls);
    // Runs `draw` with `into` as the target and `page` drawn plainly but filtered, then puts
    // the target, the clip and the page's scale mode back.
    template <class Draw>
    bool filteredInto(SDL_Texture* into, SDL_Texture* page, int& calls, Draw draw);

    SDL_Renderer* renderer_;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    std::map<Key, Entry> entries_;
    std::map<Key, uint64_t> asked_; // sizes not kept yet, and the frame they were asked for
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
};

} // namespace engine

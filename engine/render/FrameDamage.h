#pragma once

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class RenderQueue;

// Where a frame differs from the one drawn before it. Each quad is known by everything that
// decides its pixels (corners, colours, page coordinates, picture, blend, clip; for a software
// fill or copy its whole-pixel rectangles); the quads the two frames share in the same order
// are left alone, and every other quad, old or new, damages its bounds but for its transparent
// middle. The result is a few disjoint rectangles, or the whole frame.
class FrameDamage {
public:
    static constexpr int kMaxRects = 12;
    // Rectangles this close are drawn as one when their union wastes at most this share of
    // itself (1/kMergeWasteShare).
    static constexpr int kMergeSlack = 8;
    static constexpr int kMergeWasteShare = 4;
    // Damage covering more of the frame than this is drawn as the whole frame.
    static constexpr double kWholeFraction = 0.6;

    // Compares `queue` with the last frame compared and remembers it for the next time.
    void compare(const RenderQueue& queue);
    // The next comparison damages the whole frame (nothing drawn yet, a resize, a lost frame).
    void forget() { known_ = false; }

    const std::vector<SDL_Rect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    bool whole() const { return whole_; }
    // Pixels damaged, for measuring.
    long long area() const;
    // Of the frame compared last: whether its quad `i` is drawn anew (new, changed or moved in
    // the drawing order), and what it is known by.
    bool changed(size_t i) const { return i >= kept_.size() || !kept_[i]; }
    uint64_t hashOf(size_t i) const { return i < last_.size() ? last_[i].hash : 0; }

private:
    struct Mark {
        uint64_t hash;
        SDL_Rect bounds;
        SDL_Rect clear;
    };

    void match();
    void addAround(const Mark& mark);
    void add(SDL_Rect r);
    void absorb(SDL_Rect r);

    std::vector<Mark> last_;
    std::vector<Mark> now_;
    // Kept between frames so comparing allocates nothing.
    std::vector<int> matched_;
    std::vector<std::pair<uint64_t, int>> byHash_;
    std::vector<bool> taken_;
    std::vector<bool> kept_;
    bool known_ = false;
    bool whole_ = false;
    std::vector<SDL_Rect> rects_;
};

} // namespace engine

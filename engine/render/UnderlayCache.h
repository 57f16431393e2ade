#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

// What lay under the changing part of a damaged rectangle, kept between frames for SDL's
// software renderer. A hint pulsing over a table redraws the same few rectangles every frame,
// and under it the background and the cards it overlaps stay as they were: drawn once and
// read back, they come back as one plain copy, and only the pulsing picture and what lies on
// it are drawn again. `key` tells what was under (every quad drawn there, in order).
class UnderlayCache {
public:
    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr uint64_t kKeepFrames = 30;

    explicit UnderlayCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~UnderlayCache();
    UnderlayCache(const UnderlayCache&) = delete;
    UnderlayCache& operator=(const UnderlayCache&) = delete;

    // The pixels kept for `area` under `key`, or null.
    SDL_Texture* find(const SDL_Rect& area, uint64_t key);
    // Called once what lies under has been drawn in `area`: kept when one of the two frames
    // before drew the same there (a rectangle passing by is not worth reading back). Counts SDL
    // calls.
    void offer(const SDL_Rect& area, uint64_t key, int& calls);
    // Ends a drawn frame: rectangles not drawn for a while go.
    void endFrame();
    void clear();
    size_t bytes() const { return bytes_; }

private:
    using Area = std::tuple<int, int, int, int>;
    struct Entry {
        uint64_t key = 0; // what `texture` holds
        SDL_Texture* texture = nullptr;
        uint64_t offered = 0; // the key offered last, and in which frame
        uint64_t offeredFrame = 0;
        uint64_t lastUsed = 0;
    };

    void drop(std::map<Area, Entry>::iterator it);

    SDL_Renderer* renderer_;
    std::map<Area, Entry> entries_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

} // namespace engine

/*
 * Scans a picture's alpha once to find out whether it is opaque throughout and, if not, whether
 * its middle holds a transparent rectangle large enough to matter. Both answers come from direct
 * reads of the caller's pixels, which are neither copied nor kept.
 */
#include "engine/render/PictureScan.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// A hole smaller than this is not worth the extra rectangles it splits a change into.
constexpr int kMinClearSide = 16;
// A 64x64 picture has 4096 pixels: a 32x32 hole passes, as 1024 * 4 equals 4096, while a 20x20 one
// gives only 1600 and is dropped.
constexpr int kMinClearShare = 4; // at least a quarter of the picture

class Alpha {
public:
    Alpha(const void* pixels, int pitch)
        : pixels_(static_cast<const uint8_t*>(pixels)), pitch_(pitch) {}
    uint32_t at(int x, int y) const {
        // Alpha is the top byte of an ARGB8888 word. Rows are stepped in bytes by the pitch, which
        // may exceed width * 4; x and y are not checked.
        return reinterpret_cast<const uint32_t*>(pixels_ + ptrdiff_t(y) * pitch_)[x] >> 24;
    }
    bool clearRow(int y, int x0, int x1) const {
        for (int x = x0; x < x1; ++x) {
            if (at(x, y) != 0) {
                return false;
            }
        }
        return true;
    }
    bool clearColumn(int x, int y0, int y1) const {
        for (int y = y0; y < y1; ++y) {
            if (at(x, y) != 0) {
                return false;
            }
        }
        return true;
    }

private:
    const uint8_t* pixels_;
    int pitch_;
};

bool allOpaque(const Alpha& alpha, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alpha.at(x, y) != 0xFFu) {
                return false;
            }
        }
    }
    return true;
}

// Grown from the middle pixel a row or column at a time on every side that stays clear.
SDL_Rect clearMiddle(const Alpha& alpha, int w, int h) {
    // Only a hole containing this pixel is found; clear areas elsewhere are ignored.
    int x0 = w / 2, y0 = h / 2;
    if (alpha.at(x0, y0) != 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    int x1 = x0 + 1, y1 = y0 + 1;
    // The rectangle [x0, x1) by [y0, y1) is clear at every step, so only the added row or column
    // needs testing. A side that was blocked is tried again on each pass, until a whole pass grows
    // nothing.
    for (bool grew = true; grew;) {
        grew = false;
        if (y0 > 0 && alpha.clearRow(y0 - 1, x0, x1)) {
            --y0;
            grew = true;
        }
        if (y1 < h && alpha.clearRow(y1, x0, x1)) {
            ++y1;
            grew = true;
        }
        if (x0 > 0 && alpha.clearColumn(x0 - 1, y0, y1)) {
            --x0;
            grew = true;
        }
        if (x1 < w && alpha.clearColumn(x1, y0, y1)) {
            ++x1;
            grew = true;
        }
    }
    const int cw = x1 - x0, ch = y1 - y0;
    if (cw < kMinClearSide || ch < kMinClearSide ||
        ptrdiff_t(cw) * ch * kMinClearShare < ptrdiff_t(w) * h) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{x0, y0, cw, ch};
}

} // namespace

PictureScan scanPicture(const void* pixels, int pitch, int width, int height) {
    PictureScan scan;
    // The default result, not opaque and without a hole, claims nothing about the picture.
    if (!pixels || width <= 0 || height <= 0) {
        return scan;
    }
    const Alpha alpha(pixels, pitch);
    scan.opaque = allOpaque(alpha, width, height);
    if (!scan.opaque) {
        scan.clearInside = clearMiddle(alpha, width, height);
    }
    return scan;
}

} // namespace engine

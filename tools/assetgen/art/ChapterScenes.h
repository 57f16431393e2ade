#pragma once

#include "art/ArtCanvas.h"

#include <cstdint>

namespace art {

// Where a scene is drawn. Its composition lies on w x h, the part every screen shows and lays
// itself out on; around it the scene carries on (more sky, more ground) out to left, top,
// right and bottom, in the same units (left and top at or below 0), for the margins of a
// window of another shape. Drawn exactly, the scene ends at its composition's edges.
struct SceneArea {
    double w = 0, h = 0;
    double left = 0, top = 0, right = 0, bottom = 0;

    static SceneArea exact(double w, double h) { return {w, h, 0, 0, w, h}; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// One mood per chapter: 0 dusk meadow, 1 frozen lake, 2 ivy forest, 3 rocky canyon, 4 crimson
// glacier, 5 starry night. The vignette darkens the rim so that cards laid over the middle
// stand out.
void drawChapterScene(cairo_t* cr, const SceneArea& area, int chapter, double vignetteStrength);
// The game's own twilight: violet sky over a rose horizon, with stars.
void drawTwilightSky(cairo_t* cr, const SceneArea& area, uint64_t seed);
inline void drawTwilightSky(cairo_t* cr, int w, int h, uint64_t seed) {
    drawTwilightSky(cr, SceneArea::exact(w, h), seed);
}

// Things scattered over a band of the composition, [x0, x1) x [y0, y1) holding `count` of them,
// carried on over the rest of the area at the same density: a band that meets an edge of the
// composition (or, at the foot, comes within a twentieth of it) goes on past it. `place` is
// called for each one outside the band, with numbers of its own (`seed`), so the composition
// stays exactly as it was; none lands within `reach` of the band.
template <class Place>
void scatterBeyond(const SceneArea& a, double x0, double y0, double x1, double y1, int count,
                   uint64_t seed, double reach, Place place) {
    const double ex0 = x0 <= 0 ? a.left : x0, ex1 = x1 >= a.w ? a.right : x1;
    const double ey0 = y0 <= 0 ? a.top : y0, ey1 = y1 >= a.h * 0.95 ? a.bottom : y1;
    const double band = (x1 - x0) * (y1 - y0);
    if (band <= 0 || count <= 0) {
        return;
    }
    const double spread = (ex1 - ex0) * (ey1 - ey0);
    const int total = int(count * spread / band + 0.5);
    Rng rng(seed * 7919 + 104729);
    for (int i = 0; i < total; ++i) {
        const double x = rng.range(ex0, ex1), y = rng.range(ey0, ey1);
        if (x > x0 - reach && x < x1 + reach && y > y0 - reach && y < y1 + reach) {
            continue;
        }
        place(rng, x, y);
    }
}

} // namespace art

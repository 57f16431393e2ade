/*
 * Builds a glossy plate from stacked rounded rectangles: shadow, metal rim, dark outer line, inset
 * face, gloss and a thin inner line. The order matters, since each layer covers part of the one
 * before. The round version only picks a gold look and a radius, then hands over to the general
 * one.
 */
#include "art/PlateParts.h"

#include <algorithm>

namespace art {

void drawPlate(cairo_t* cr, double x, double y, double w, double h, double radius,
               const PlateLook& look) {
    // The rim is 6% of the shorter side within limits: a side of 50 gives 3, while 200 would give
    // 12 and is held at 7.
    double rim = std::clamp(std::min(w, h) * 0.06, 2.5, 7.0);
    dropShadow(cr, 0, 3, 4, hex(0x000000, 0.45), [&](cairo_t* c) {
        roundedRect(c, x, y, w, h, radius);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    roundedRect(cr, x, y, w, h, radius);
    setPattern(
        cr, linear(0, y, 0, y + h,
                   {{0, lighter(look.rim, 0.45)}, {0.5, look.rim}, {1, darker(look.rim, 0.35)}}));
    cairo_fill(cr);
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    setColour(cr, look.rimDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    double ix = x + rim, iy = y + rim, iw = w - 2 * rim, ih = h - 2 * rim;
    // Taking the rim off the radius keeps the inner and outer corners concentric. The floor of 2
    // covers plates whose radius is smaller than the rim.
    double ir = std::max(2.0, radius - rim);
    roundedRect(cr, ix, iy, iw, ih, ir);
    setPattern(cr, linear(0, iy, 0, iy + ih, {{0, look.top}, {1, look.bottom}}));
    cairo_fill(cr);
    // Gloss over the top half.
    cairo_save(cr);
    roundedRect(cr, ix, iy, iw, ih, ir);
    cairo_clip(cr);
    roundedRect(cr, ix + 2, iy + 1, iw - 4, ih * 0.48, ir);
    setPattern(
        cr, linear(0, iy, 0, iy + ih * 0.5, {{0, hex(0xffffff, 0.38)}, {1, hex(0xffffff, 0.04)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, ix + 0.5, iy + 0.5, iw - 1, ih - 1, ir);
    setColour(cr, withAlpha(darker(look.rimDark, 0.2), 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawRoundPlate(cairo_t* cr, int w, int h, const Rgba& top, const Rgba& bottom) {
    PlateLook look{top, bottom, hex(0xf6d27a), hex(0x3a1a6e)};
    drawPlate(cr, 5, 4, w - 10, h - 10, (w - 10) / 2.0, look);
}

} // namespace art

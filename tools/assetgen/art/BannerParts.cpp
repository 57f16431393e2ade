/*
 * Draws the festive parts of banners: fitted lettering in a choice of colour looks, a ribbon and a
 * star. Each is built from back to front, since later layers hide the inner parts of earlier ones.
 * Sizes follow from the given box or radius, with a lower limit for thin rims.
 */
#include "art/BannerParts.h"

#include <algorithm>
#include <cmath>

namespace art {

BannerLook goldLook() {
    return {hex(0xfff3a6), hex(0xf09a12), hex(0x4a1b5e), hex(0xffc640, 0.8)};
}
BannerLook iceLook() {
    return {hex(0xffffff), hex(0x5fc4f2), hex(0x16386e), hex(0x9be3ff, 0.8)};
}
BannerLook emberLook() {
    return {hex(0xffe08a), hex(0xe2551c), hex(0x4a1222), hex(0xff9a3c, 0.8)};
}

double drawBannerText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                      const BannerLook& look) {
    // For h = 100 the rim is 6, the halo 12 and the margin 16.8, leaving 66.4 for the letters.
    // Below a height of about 42 the rim stays at 2.5.
    double rim = std::max(2.5, h * 0.06);
    // Room for the rim and the halo, so the halo fades out inside the picture.
    int halo = int(rim * 2);
    double margin = rim + halo * 0.9;
    Font f{look.family, true, look.italic, 100};
    f.size = fitFontSize(cr, f, text, w - 2 * margin, h - 2 * margin);
    double cx = x + w / 2, cy = y + h / 2;
    // Strokes as well as fills, so the halo and shadow start from the rim's outer edge. White
    // serves only as coverage; the silhouette replaces it.
    auto letters = [&](cairo_t* c) {
        cairo_new_path(c);
        textPathCentred(c, text, cx, cy, f);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(c, rim * 2);
        setColour(c, hex(0xffffff));
        cairo_stroke_preserve(c);
        cairo_fill(c);
    };
    glow(cr, halo, look.glowColour, 2, letters);
    dropShadow(cr, 0, rim * 0.8, int(rim), hex(0x000000, 0.45), letters);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    textPathCentred(cr, text, cx, cy, f);
    setColour(cr, look.outline);
    cairo_set_line_width(cr, rim * 2);
    cairo_stroke_preserve(cr);
    // Measuring leaves the current path alone, so the outlined letters are still there for the
    // gradient fill and the clip.
    TextBox b = measureText(cr, f, text);
    double top = cy - b.h / 2, bottom = cy + b.h / 2;
    setPattern(cr,
               linear(0, top, 0, bottom,
                      {{0, look.top}, {0.5, mix(look.top, look.bottom, 0.6)}, {1, look.bottom}}));
    cairo_fill_preserve(cr);
    // Shine on the upper half of the letters.
    cairo_clip(cr);
    cairo_rectangle(cr, x, top, w, b.h * 0.42);
    setPattern(cr, linear(0, top, 0, top + b.h * 0.42,
                          {{0, hex(0xffffff, 0.65)}, {1, hex(0xffffff, 0.08)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    return f.size;
}

void drawRibbon(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour) {
    // The tails reach this far past both ends and a quarter of h below the band: w 200 and h 40
    // cover 256 across, so the caller must leave room.
    double tail = h * 0.7;
    // Tails first, darker, behind the band.
    for (int side = 0; side < 2; ++side) {
        double sx = side == 0 ? x : x + w;
        double dir = side == 0 ? -1 : 1;
        // The inner end lies a little under the band, so no gap opens at the join.
        cairo_move_to(cr, sx - dir * tail * 0.2, y + h * 0.25);
        cairo_line_to(cr, sx + dir * tail, y + h * 0.25);
        cairo_line_to(cr, sx + dir * tail * 0.6, y + h * 0.75);
        cairo_line_to(cr, sx + dir * tail, y + h * 1.25);
        cairo_line_to(cr, sx - dir * tail * 0.2, y + h * 1.25);
        cairo_close_path(cr);
        setColour(cr, darker(colour, 0.35));
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    // Both long edges bow upwards alike. The curve reaches three quarters of its control offset,
    // so h = 40 lifts the middle by 3.6.
    cairo_curve_to(cr, x + w * 0.3, y - h * 0.12, x + w * 0.7, y - h * 0.12, x + w, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_curve_to(cr, x + w * 0.7, y + h * 0.88, x + w * 0.3, y + h * 0.88, x, y + h);
    cairo_close_path(cr);
    setPattern(cr, linear(0, y, 0, y + h,
                          {{0, lighter(colour, 0.25)}, {0.5, colour}, {1, darker(colour, 0.2)}}));
    cairo_fill_preserve(cr);
    setColour(cr, darker(colour, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawAwardStar(cairo_t* cr, double cx, double cy, double r, bool lit) {
    // Only colours and shine depend on lit; the outline is the same, so both states line up.
    Rgba face = lit ? hex(0xffd23c) : hex(0x6b6478);
    Rgba rimC = lit ? hex(0xb8640c) : hex(0x3b3547);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    starPath(cr, cx, cy + r * 0.06, r, r * 0.48, 5);
    setColour(cr, rimC);
    // For r = 50 the stroke is 8 wide and the face hides its inner half, leaving a rim of 4.
    cairo_set_line_width(cr, std::max(1.5, r * 0.16));
    cairo_stroke_preserve(cr);
    setPattern(cr, radial(cx - r * 0.2, cy - r * 0.3, r * 0.05, r * 1.1,
                          {{0, lighter(face, 0.6)}, {0.6, face}, {1, darker(face, 0.2)}}));
    cairo_fill(cr);
    starPath(cr, cx - r * 0.05, cy - r * 0.05, r * 0.55, r * 0.26, 5);
    setColour(cr, hex(0xffffff, lit ? 0.35 : 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace art

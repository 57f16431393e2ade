/*
 * Builds the card suits as cairo paths and paints them as shaded pips. Each outline is written in
 * a unit square around the origin, with y pointing down, and suitPath moves, scales and if asked
 * mirrors it into place. drawPip calls suitPath, then fills the result with a gradient made from
 * suitColour. Both switches treat a number other than 0, 1 or 2 as diamonds.
 */
#include "art/SuitArt.h"

#include <cmath>

namespace art {

Rgba suitColour(int suit) {
    switch (suit) {
    case 0:
        return hex(0x242850); // spades: night indigo
    case 1:
        return hex(0xd11f3c); // hearts: crimson
    case 2:
        return hex(0x1d7a45); // clubs: ivy green
    default:
        return hex(0xe2740f); // diamonds: lantern amber
    }
}

static void heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.47);
    cairo_curve_to(cr, -0.12, 0.33, -0.5, 0.08, -0.5, -0.18);
    cairo_curve_to(cr, -0.5, -0.37, -0.37, -0.48, -0.25, -0.48);
    cairo_curve_to(cr, -0.12, -0.48, -0.03, -0.4, 0, -0.29);
    cairo_curve_to(cr, 0.03, -0.4, 0.12, -0.48, 0.25, -0.48);
    cairo_curve_to(cr, 0.37, -0.48, 0.5, -0.37, 0.5, -0.18);
    cairo_curve_to(cr, 0.5, 0.08, 0.12, 0.33, 0, 0.47);
    cairo_close_path(cr);
}

static void stem(cairo_t* cr) {
    cairo_move_to(cr, -0.04, 0.12);
    cairo_curve_to(cr, -0.05, 0.32, -0.12, 0.44, -0.24, 0.5);
    cairo_line_to(cr, 0.24, 0.5);
    cairo_curve_to(cr, 0.12, 0.44, 0.05, 0.32, 0.04, 0.12);
    cairo_close_path(cr);
}

static void spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, -0.12, -0.34, -0.5, -0.12, -0.5, 0.1);
    cairo_curve_to(cr, -0.5, 0.27, -0.38, 0.35, -0.26, 0.35);
    cairo_curve_to(cr, -0.14, 0.35, -0.05, 0.28, 0, 0.2);
    cairo_curve_to(cr, 0.05, 0.28, 0.14, 0.35, 0.26, 0.35);
    cairo_curve_to(cr, 0.38, 0.35, 0.5, 0.27, 0.5, 0.1);
    cairo_curve_to(cr, 0.5, -0.12, 0.12, -0.34, 0, -0.5);
    cairo_close_path(cr);
    stem(cr);
}

// Anticlockwise like the stem, so that overlaps add up under the winding rule.
static void lobe(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, the arc would be joined by a line to the point where the previous
    // shape ended.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r, 0, -2 * M_PI);
    cairo_close_path(cr);
}

static void club(cairo_t* cr) {
    const double r = 0.215;
    lobe(cr, 0, -0.27, r);
    lobe(cr, -0.25, 0.07, r);
    lobe(cr, 0.25, 0.07, r);
    // The lower lobes stop 0.035 short of the middle on either side, so this small disc closes the
    // gap between them.
    lobe(cr, 0, 0.0, 0.12);
    stem(cr);
}

static void diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.1, -0.3, 0.25, -0.13, 0.4, 0);
    cairo_curve_to(cr, 0.25, 0.13, 0.1, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.1, 0.3, -0.25, 0.13, -0.4, 0);
    cairo_curve_to(cr, -0.25, -0.13, -0.1, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

void suitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // With size 100 and cy 200, the heart's tip at 0.47 lands on y 247, or on 153 when flipped.
    cairo_scale(cr, size, flipped ? -size : size);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    switch (suit) {
    case 0:
        spade(cr);
        break;
    case 1:
        heart(cr);
        break;
    case 2:
        club(cr);
        break;
    default:
        diamond(cr);
        break;
    }
    // The path is not part of cairo's saved state, so the outline outlives this restore while the
    // scale and fill rule do not.
    cairo_restore(cr);
}

void drawPip(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped) {
    Rgba c = suitColour(suit);
    cairo_save(cr);
    cairo_new_path(cr);
    suitPath(cr, suit, cx, cy, size, flipped);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The gradient is laid out in the caller's coordinates, so a flipped pip is still light at its
    // top.
    setPattern(cr, linear(cx, cy - size / 2, cx, cy + size / 2,
                          {{0, lighter(c, 0.18)}, {0.55, c}, {1, darker(c, 0.22)}}));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace art

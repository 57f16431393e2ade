/*
 * Paints stones, leaves, snow and ivy as cairo vector shapes, layered from back to front: a dark
 * or coloured body first, then light, veins or glints on top. Irregular shapes draw their numbers
 * from an Rng built inside the function, so a seed, and not a caller's state, decides the look.
 * The ivy cover strokes its stems and then calls the ivy leaf painter at points along them.
 * Colours are derived from the one or two passed in, so a new tint needs no other change. The
 * painters build on cairo's current path, which fills and strokes empty unless they preserve it.
 */
#include "art/NatureParts.h"

#include <cmath>
#include <vector>

namespace art {

void drawBoulder(cairo_t* cr, double cx, double cy, double r, uint64_t seed, const Rgba& base) {
    Rng rng(seed);
    const int n = 9;
    std::vector<double> px(n), py(n);
    // Nine corners sit about 40 degrees apart. The jitter of 0.2 radians (about 11 degrees) either
    // way is less than half that gap, so neighbours cannot swap places and the outline never
    // crosses itself.
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n + rng.range(-0.2, 0.2);
        double rr = r * rng.range(0.78, 1.0);
        px[i] = cx + rr * std::cos(a);
        py[i] = cy + rr * std::sin(a) * 0.86;
    }
    // Each corner serves as both control points of a curve running from the midpoint before it to
    // the midpoint after it. The curve bends towards the corner without reaching it, and since
    // neighbouring curves share the direction of the side they meet on, the joins are smooth.
    auto outline = [&](cairo_t* c) {
        cairo_new_path(c);
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            double mx = (px[i] + px[j]) / 2, my = (py[i] + py[j]) / 2;
            // The path has to begin where the last curve will end, halfway between corners 8 and
            // 0, or closing it would add a straight cut.
            if (i == 0) {
                cairo_move_to(c, (px[n - 1] + px[0]) / 2, (py[n - 1] + py[0]) / 2);
            }
            cairo_curve_to(c, px[i], py[i], px[i], py[i], mx, my);
        }
        cairo_close_path(c);
    };
    // This draw comes after the eighteen used for the corners. Adding or removing a draw above it
    // would change the tone and crack of every existing seed.
    Rgba tone = mix(base, hex(rng.next() < 0.5 ? 0x9a8f80 : 0x7f8699), 0.35);
    outline(cr);
    setPattern(cr, radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, r * 1.3,
                          {{0, lighter(tone, 0.45)}, {0.55, tone}, {1, darker(tone, 0.5)}}));
    // The path is kept so that the dark rim follows the very edge just filled.
    cairo_fill_preserve(cr);
    setColour(cr, darker(tone, 0.65));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A facet line across the face.
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.05);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.15, cx + r * 0.2, cy + r * 0.05, cx + r * 0.55,
                   cy - r * 0.3);
    setColour(cr, withAlpha(darker(tone, 0.4), 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A hairline crack on some stones.
    if (rng.next() < 0.6) {
        double sx = cx + rng.range(-r * 0.3, r * 0.3), sy = cy + r * 0.35;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + rng.range(-r * 0.2, r * 0.2), sy - r * 0.3);
        cairo_line_to(cr, sx + rng.range(-r * 0.3, r * 0.3), sy - r * 0.55);
        setColour(cr, withAlpha(darker(tone, 0.6), 0.6));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.35);
    cairo_curve_to(cr, cx - r * 0.4, cy - r * 0.7, cx, cy - r * 0.78, cx + r * 0.25, cy - r * 0.65);
    setColour(cr, hex(0xffffff, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawLeaf(cairo_t* cr, double x, double y, double length, double angle, const Rgba& colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // W places the control points, not the edge: the curves reach only about 0.68 W to each side.
    // A leaf 20 long has W = 8.4 and is about 11 across.
    double L = length, W = length * 0.42;
    // The leaf grows towards negative y, which is up in cairo, so angle 0 stands upright. There is
    // no cairo_new_path here, so the caller must arrive with an empty path or its leftovers are
    // filled too.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -W, -L * 0.25, -W * 0.8, -L * 0.75, 0, -L);
    cairo_curve_to(cr, W * 0.8, -L * 0.75, W, -L * 0.25, 0, 0);
    cairo_close_path(cr);
    setPattern(cr, linear(-W, -L, W, 0,
                          {{0, lighter(colour, 0.35)}, {0.6, colour}, {1, darker(colour, 0.3)}}));
    cairo_fill_preserve(cr);
    setColour(cr, darker(colour, 0.45));
    // The floor keeps small leaves outlined: below a length of 16 the scaled width would drop
    // under 0.8.
    cairo_set_line_width(cr, std::max(0.8, L * 0.05));
    cairo_stroke(cr);
    // Midrib and two veins.
    cairo_move_to(cr, 0, -L * 0.05);
    cairo_line_to(cr, 0, -L * 0.85);
    for (double t : {0.35, 0.6}) {
        cairo_move_to(cr, 0, -L * t);
        cairo_line_to(cr, -W * 0.45, -L * (t + 0.15));
        cairo_move_to(cr, 0, -L * t);
        cairo_line_to(cr, W * 0.45, -L * (t + 0.15));
    }
    setColour(cr, withAlpha(lighter(colour, 0.55), 0.8));
    cairo_set_line_width(cr, std::max(0.6, L * 0.035));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawSnowMound(cairo_t* cr, int w, int h, const Rgba& snow, const Rgba& shade, uint64_t seed) {
    Rng rng(seed);
    struct Lump {
        double x, y, r;
    };
    // Puffs along the top and the sides, and drifts heaped at the foot; the body fills between.
    std::vector<Lump> lumps;
    // The random step makes the number of puffs vary with the seed. At w = 96 the centres run from
    // 14 to at most 82, which gives five or six. The highest a puff can reach is y = 15 - 13 = 2.
    for (double x = 14; x <= w - 14; x += rng.range(13, 17)) {
        lumps.push_back({x, rng.range(15, 19), rng.range(10, 13)});
    }
    for (double y = 36; y < h - 28; y += rng.range(20, 26)) {
        lumps.push_back({rng.range(8, 9), y, rng.range(4.5, 6)});
        lumps.push_back({w - rng.range(8, 9), y, rng.range(4.5, 6)});
    }
    for (double x = 15; x <= w - 15; x += rng.range(16, 22)) {
        lumps.push_back({x, h - rng.range(13, 15), rng.range(10, 12)});
    }
    const double bx = 5, by = 16, bw = w - 10, bh = h - 30;
    // Built anew for each use, because the stroke and the clip below both consume the current
    // path. The lumps are fixed by then, so every call gives the same shape.
    auto silhouette = [&] {
        cairo_new_path(cr);
        roundedRect(cr, bx, by, bw, bh, 8);
        for (const Lump& l : lumps) {
            circlePath(cr, l.x, l.y, l.r);
        }
    };
    // Outline first, then the fill over it: only the outer edge of the union keeps a rim.
    silhouette();
    setColour(cr, withAlpha(darker(shade, 0.25), 0.8));
    // The fill hides the inner half of this stroke, so 1.2 of the 2.4 stays visible outside the
    // edge.
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    silhouette();
    setPattern(cr, linear(0, 0, 0, h,
                          {{0, snow}, {0.55, mix(snow, shade, 0.15)}, {1, mix(snow, shade, 0.4)}}));
    cairo_fill(cr);
    // Each puff gets its own light from the top left.
    for (const Lump& l : lumps) {
        circlePath(cr, l.x, l.y, l.r);
        // Brightness fades to nothing at 0.6 of the radius and turns to shade at the rim. The
        // middle stop is fully transparent so that the body gradient shows through and the puffs
        // don't look pasted on.
        setPattern(cr, radial(l.x - l.r * 0.35, l.y - l.r * 0.45, l.r * 0.1, l.r * 1.05,
                              {{0, withAlpha(lighter(snow, 0.6), 0.95)},
                               {0.6, withAlpha(snow, 0.0)},
                               {1, withAlpha(shade, 0.35)}}));
        cairo_fill(cr);
    }
    // Soft drift shadows across the body.
    cairo_save(cr);
    // The streaks may start at x = -6 and are 58 long, so some would run past the snow; the clip
    // trims them to its edge.
    silhouette();
    cairo_clip(cr);
    // A generator of its own: the lumps use a varying number of draws, and sharing theirs would
    // move the drifts whenever a lump range changed. The glints below have their own for the same
    // reason.
    Rng drift(seed + 7);
    for (int i = 0; i < 4; ++i) {
        double y = 44 + i * 20 + drift.range(-4, 4);
        double x = drift.range(-6, w - 50);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 18, y - 9, x + 40, y - 8, x + 58, y + 1);
        cairo_curve_to(cr, x + 40, y - 3, x + 20, y - 3, x, y);
        setColour(cr, withAlpha(shade, 0.3));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Rng glint(seed + 99);
    for (int i = 0; i < 8; ++i) {
        double gx = glint.range(12, w - 12), gy = glint.range(14, h - 14);
        starPath(cr, gx, gy, glint.range(2.5, 4.5), 0.7, 4, -90);
        setColour(cr, hex(0xffffff, 0.95));
        cairo_fill(cr);
    }
}

void drawIvyLeaf(cairo_t* cr, double x, double y, double size, double angle, const Rgba& colour) {
    // Five points of a lobed leaf around its stalk; curves bulge outward between them.
    static const double pts[][2] = {{0, -1.0}, {0.62, -0.52}, {0.78, 0.05},  {0.3, 0.25},
                                    {0, 0.12}, {-0.3, 0.25},  {-0.78, 0.05}, {-0.62, -0.52}};
    const int n = 8;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // One unit is now half the size. With the shift that follows, the tip at y = -1 lands 0.65 of
    // the size above (x, y), and the leaf turns about a point just below its base.
    cairo_scale(cr, size * 0.5, size * 0.5);
    cairo_translate(cr, 0, -0.3);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 0; i < n; ++i) {
        const double* a = pts[i];
        const double* b = pts[(i + 1) % n];
        double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2 + 0.05;
        // The side's midpoint is scaled away from the origin to steer both control points. Sides 3
        // and 4 form the notch at the stalk and are pulled in by 0.9; the others are pushed out by
        // 1.3. For side 0 the midpoint (0.31, -0.71) becomes about (0.40, -0.92).
        double bulge = (i == 3 || i == 4) ? 0.9 : 1.3;
        cairo_curve_to(cr, a[0] + (mx * bulge - a[0]) * 0.7, a[1] + (my * bulge - a[1]) * 0.7,
                       b[0] + (mx * bulge - b[0]) * 0.7, b[1] + (my * bulge - b[1]) * 0.7, b[0],
                       b[1]);
    }
    cairo_close_path(cr);
    // Restoring leaves the path as it was placed, since cairo doesn't save paths with the state.
    // The pen width is then in picture units and not scaled by the leaf, and the gradient keeps
    // its light at the top left whichever way the leaf turns.
    cairo_restore(cr);
    setPattern(cr, radial(x - size * 0.15, y - size * 0.35, size * 0.05, size * 0.7,
                          {{0, lighter(colour, 0.35)}, {0.7, colour}, {1, darker(colour, 0.25)}}));
    cairo_fill_preserve(cr);
    setColour(cr, darker(colour, 0.5));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Pale veins from the stalk.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size * 0.5, size * 0.5);
    cairo_translate(cr, 0, -0.3);
    // Veins run to the tip and the two side lobes, stopping at three quarters of the way to stay
    // inside the edge.
    for (const double* p : {pts[0], pts[2], pts[6]}) {
        cairo_move_to(cr, 0, 0.1);
        cairo_line_to(cr, p[0] * 0.75, p[1] * 0.75);
    }
    cairo_restore(cr);
    setColour(cr, withAlpha(lighter(colour, 0.6), 0.8));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void drawIvyCover(cairo_t* cr, int w, int h) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rgba vine = hex(0x5b3b1e);
    struct Vine {
        double x0, y0, c1x, c1y, c2x, c2y, x1, y1;
    };
    // Main stems: up the right side and over the top right; a low runner along the bottom.
    const Vine vines[] = {
        {w * 0.55, double(h), w * 1.05, h * 0.75, w * 0.7, h * 0.35, w * 0.9, h * 0.05},
        {w * 0.45, double(h), w * 0.1, h * 0.85, w * 0.2, h * 0.62, w * 0.08, h * 0.48},
        {w * 0.86, h * 0.35, w * 0.65, h * 0.22, w * 0.55, h * 0.12, w * 0.42, h * 0.08},
    };
    for (const Vine& v : vines) {
        cairo_move_to(cr, v.x0, v.y0);
        cairo_curve_to(cr, v.c1x, v.c1y, v.c2x, v.c2y, v.x1, v.y1);
    }
    setColour(cr, vine);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The same curves again in a thinner, lighter pen, leaving 0.9 of dark bark along each side.
    for (const Vine& v : vines) {
        cairo_move_to(cr, v.x0, v.y0);
        cairo_curve_to(cr, v.c1x, v.c1y, v.c2x, v.c2y, v.x1, v.y1);
    }
    setColour(cr, hex(0x8a6236));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Leaves along the stems.
    Rng rng(2024);
    static const uint32_t greens[] = {0x2f8f3a, 0x3fa34d, 0x237a35, 0x58b548};
    for (const Vine& v : vines) {
        // Twelve leaves per stem, from t = 0.03 to 0.965. The sums below evaluate the same cubic
        // curve that cairo stroked, so the leaves sit on the stem.
        for (double t = 0.03; t < 1.0; t += 0.085) {
            double u = 1 - t;
            double x =
                u * u * u * v.x0 + 3 * u * u * t * v.c1x + 3 * u * t * t * v.c2x + t * t * t * v.x1;
            double y =
                u * u * u * v.y0 + 3 * u * u * t * v.c1y + 3 * u * t * t * v.c2y + t * t * t * v.y1;
            // Picks the side from t in steps of 0.11, which gives a loose alternation and not a
            // strict one: 0.03 gives 3 / 11 = 0, turned left; 0.115 gives 1, turned right; 0.2
            // gives 1 again.
            double side = (int(t * 100) / 11) % 2 ? 1 : -1;
            drawIvyLeaf(cr, x, y, rng.range(19, 26), side * rng.range(0.5, 1.2),
                        hex(greens[rng.below(4)]));
        }
    }
}

} // namespace art

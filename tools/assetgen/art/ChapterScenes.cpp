/*
 * Paints six landscape scenes and a plain twilight sky with cairo. drawChapterScene picks a scene
 * by number, and the scene works from back to front: the sky first, then whatever it has of stars,
 * sun or moon, hills and foreground detail, with an optional vignette on top. Positions refer to a
 * composition from (0, 0) to (w, h), and the area's left, top, right and bottom tell how far the
 * picture is carried beyond it. Detail past the sides takes its random values from separate
 * generators or after the composition's own, so a larger area leaves those unchanged.
 */
#include "art/ChapterScenes.h"

#include "art/NatureParts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// The gradient runs over the composition's height; above and below it holds its end colours.
void sky(cairo_t* cr, const SceneArea& a, std::initializer_list<Stop> stops) {
    // The rectangle is as large as the whole area, so a sky must be painted before anything else
    // in the scene.
    cairo_rectangle(cr, a.left, a.top, a.width(), a.height());
    setPattern(cr, linear(0, 0, 0, a.h, stops));
    cairo_fill(cr);
}

// Stars over [0, w) x [0, h) of the composition, fading towards the horizon at h, and on over
// the sky the area carries on.
void stars(cairo_t* cr, const SceneArea& area, double h, int count, uint64_t seed,
           double maxAlpha = 0.9) {
    auto star = [&](Rng& rng, double x, double y) {
        // Fade is 1 at the top, 0.5 halfway to h and 0 at h; the cap holds it at 1 for stars above
        // the composition, where y is negative. With maxAlpha 0.9 and y at a quarter of h, alpha
        // falls between 0.27 and 0.675.
        double fade = std::min(1.0, 1 - y / h);
        // About one star in twelve is large. The two ranges leave a gap between 1.2 and 1.6, so
        // the test against 1.5 below picks out exactly the large ones for a four-pointed sparkle.
        double r = rng.next() < 0.08 ? rng.range(1.6, 2.4) : rng.range(0.5, 1.2);
        double a = maxAlpha * fade * rng.range(0.4, 1.0);
        if (r > 1.5) {
            starPath(cr, x, y, r * 2.2, r * 0.4, 4);
            setColour(cr, hex(0xfff6dc, a));
            cairo_fill(cr);
        }
        circlePath(cr, x, y, r);
        setColour(cr, hex(0xfff6dc, a));
        cairo_fill(cr);
    };
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, area.w), y = rng.range(0, h);
        star(rng, x, y);
    }
    scatterBeyond(area, 0, 0, area.w, h, count, seed, 0, star);
}

// The halo goes down first and fades to nothing at four radii; the disc then covers its centre,
// with a highlight placed 0.3 of a radius above the middle.
void sunGlow(cairo_t* cr, double x, double y, double r, const Rgba& core, const Rgba& halo) {
    circlePath(cr, x, y, r * 4);
    setPattern(cr, radial(x, y, r * 0.5, r * 4, {{0, halo}, {1, withAlpha(halo, 0)}}));
    cairo_fill(cr);
    circlePath(cr, x, y, r);
    setPattern(cr, radial(x, y - r * 0.3, 0, r, {{0, lighter(core, 0.5)}, {1, core}}));
    cairo_fill(cr);
}

// The proportions scale with r, so a crescent keeps its form at any size. crescent uses this path
// twice, for the glow and for the solid moon, which keeps the two aligned.
void moonPath(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    crescentPath(cr, x, y, r, r * 0.45, -r * 0.3, r * 0.85);
}

void crescent(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    glow(cr, int(r * 0.7), withAlpha(colour, 0.7), 2, [&](cairo_t* c) {
        moonPath(c, x, y, r);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    moonPath(cr, x, y, r);
    setColour(cr, colour);
    cairo_fill(cr);
}

// A ridge line: the sum of a few sines with fixed random phases, filled down to the bottom.
// The line goes on past the composition's sides, and the fill down to the area's foot.
void ridge(cairo_t* cr, const SceneArea& a, double base, double amp, double roughness,
           uint64_t seed, const Rgba& top, const Rgba& bottom, bool jagged = false) {
    const double w = a.w, h = a.h;
    Rng rng(seed);
    double p1 = rng.range(0, 6.3), p2 = rng.range(0, 6.3), p3 = rng.range(0, 6.3);
    double f1 = rng.range(1.2, 2.0), f2 = rng.range(3, 5), f3 = rng.range(8, 12) * roughness;
    cairo_move_to(cr, a.left - 4, a.bottom);
    // Sampling starts on a multiple of 4 outside the left edge, for example -12 when left is -8.
    // The grid is therefore the same for any area, and the line inside the composition does not
    // shift when the area grows.
    for (int x = int(std::floor(a.left / 4)) * 4 - 4; x <= a.right + 4; x += 4) {
        // One composition width is a full circle of u, so f1 gives between 1.2 and 2 waves across
        // it. The weights 0.55, 0.3 and 0.15 add up to 1, which keeps the sum of sines within amp
        // of base.
        double u = double(x) / w * 2 * M_PI;
        double y = base - amp * (0.55 * std::sin(f1 * u + p1) + 0.3 * std::sin(f2 * u + p2) +
                                 0.15 * std::sin(f3 * u + p3));
        if (jagged) {
            y -= amp * 0.35 * std::fabs(std::sin(f3 * 1.7 * u + p1));
        }
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, a.right + 4, a.bottom);
    cairo_close_path(cr);
    setPattern(cr, linear(0, base - amp, 0, h, {{0, top}, {1, bottom}}));
    cairo_fill(cr);
}

// A range of peaks: sunlit and shaded faces, and snow above a ragged snowline.
// Beyond the composition's sides the range runs on: the peaks near an edge slope away past
// it, and smaller ones rise from the foot of the edge outwards.
void mountains(cairo_t* cr, const SceneArea& a, double base, double height, int peaks,
               uint64_t seed, const Rgba& rock, const Rgba& snow) {
    const double w = a.w;
    Rng rng(seed);
    struct Peak {
        double x, height, halfWidth;
    };
    std::vector<Peak> ps;
    for (int i = 0; i < peaks; ++i) {
        // A peak stays in its own slot: with w 1000 and 5 peaks a slot is 200 wide, the first peak
        // stands between 20 and 180, and its half width is 140 to 240, so neighbouring slopes tend
        // to overlap.
        ps.push_back({(i + rng.range(0.1, 0.9)) * w / peaks, height * rng.range(0.55, 1.0),
                      w / double(peaks) * rng.range(0.7, 1.2)});
    }
    // Peaks of their own past each side, whose slopes start at the edge, so the composition's
    // own skyline is untouched.
    Rng more(seed * 31 + 7);
    const double step = w / double(peaks);
    // from is the distance already filled outwards from the edge. A peak is centred one half width
    // beyond it, so its inner slope reaches zero exactly there. from then grows by 1.2 to 1.8 half
    // widths, less than the peak's full width of 2, so the next one overlaps it. Without room on a
    // side the inner loop does not run.
    for (int side = 0; side < 2; ++side) {
        const double room = side == 0 ? -a.left : a.right - w;
        for (double from = 0; from < room;) {
            const double halfWidth = step * more.range(0.35, 0.6);
            const double x = side == 0 ? -from - halfWidth : w + from + halfWidth;
            ps.push_back(
                {x, std::min(height * more.range(0.45, 0.85), halfWidth * 1.4), halfWidth});
            from += halfWidth * more.range(1.2, 1.8);
        }
    }
    // Skyline at x: the tallest of the triangular peaks there, or base if none reaches it, with a
    // ripple of up to 3. Halfway down its slope a peak of 200 counts for 100. Smaller y is higher,
    // hence the subtraction.
    auto top = [&](double x) {
        double best = 0;
        for (const Peak& p : ps) {
            best = std::max(best, p.height * (1 - std::fabs(x - p.x) / p.halfWidth));
        }
        return base - best - 3 * std::sin(x * 0.09 + seed);
    };
    const int firstX = int(std::floor(a.left / 3)) * 3 - 3;
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, firstX, a.bottom);
        for (int x = firstX; x <= a.right + 3; x += 3) {
            cairo_line_to(cr, x, top(x));
        }
        cairo_line_to(cr, a.right + 3, a.bottom);
        cairo_close_path(cr);
    };
    // The path is built twice because filling consumes it; the second copy becomes the clip for
    // snow and shading.
    outline();
    setPattern(cr, linear(0, base - height, 0, base + 40,
                          {{0, lighter(rock, 0.15)}, {1, darker(rock, 0.25)}}));
    cairo_fill(cr);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    // Snow above a wavy line that sits lower under the taller peaks.
    const int firstSnowX = int(std::floor(a.left / 6)) * 6 - 6;
    cairo_move_to(cr, firstSnowX, a.top);
    for (int x = firstSnowX; x <= a.right + 6; x += 6) {
        double crest = base - top(x);
        double line = top(x) + std::max(8.0, crest * 0.42) + 5 * std::sin(x * 0.21 + seed);
        cairo_line_to(cr, x, line);
    }
    // The snow shape closes along the top of the area, and the clip cuts it down to the mountains.
    cairo_line_to(cr, a.right + 6, a.top);
    cairo_close_path(cr);
    setPattern(cr, linear(0, base - height, 0, base, {{0, lighter(snow, 0.4)}, {1, snow}}));
    cairo_fill(cr);
    // The shaded face of each peak, to the right of its ridge line.
    for (const Peak& p : ps) {
        // The triangle's inner foot lies 0.12 of a half width right of the peak, which gives the
        // dividing ridge a slight slant. The clip trims the rest to the skyline.
        double apexY = base - p.height;
        cairo_move_to(cr, p.x, apexY);
        cairo_line_to(cr, p.x + p.halfWidth, base);
        cairo_line_to(cr, p.x + p.halfWidth * 0.12, base);
        cairo_close_path(cr);
        setColour(cr, hex(0x10183a, 0.22));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Draws the tree as one closed outline: down the right side tier by tier, along the foot, and up
// the left with the tiers in reverse order. A tier juts out to half of w times t and steps back to
// half of that. For height 100, w is 42 and the tiers reach 5.25, 10.5, 15.75 and 21 from the
// middle.
void pine(cairo_t* cr, double x, double baseY, double height, const Rgba& colour) {
    double w = height * 0.42;
    cairo_move_to(cr, x, baseY - height);
    for (int tier = 0; tier < 4; ++tier) {
        double t = (tier + 1) / 4.0;
        cairo_line_to(cr, x + w * t * 0.5, baseY - height * (1 - t) + 2);
        cairo_line_to(cr, x + w * t * 0.25, baseY - height * (1 - t) + 2);
    }
    cairo_line_to(cr, x + w * 0.5, baseY);
    cairo_line_to(cr, x - w * 0.5, baseY);
    for (int tier = 3; tier >= 0; --tier) {
        double t = (tier + 1) / 4.0;
        cairo_line_to(cr, x - w * t * 0.25, baseY - height * (1 - t) + 2);
        cairo_line_to(cr, x - w * t * 0.5, baseY - height * (1 - t) + 2);
    }
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

void firefly(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    circlePath(cr, x, y, r * 4);
    setPattern(cr,
               radial(x, y, 0, r * 4, {{0, withAlpha(colour, 0.6)}, {1, withAlpha(colour, 0)}}));
    cairo_fill(cr);
    circlePath(cr, x, y, r);
    setColour(cr, lighter(colour, 0.6));
    cairo_fill(cr);
}

void fireflies(cairo_t* cr, const SceneArea& a, double y0, double y1, int count, uint64_t seed,
               const Rgba& colour) {
    const double k = a.h / 768;
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, a.w), y = rng.range(y0, y1), r = rng.range(1.2, 2.6) * k;
        firefly(cr, x, y, r, colour);
    }
    scatterBeyond(a, 0, y0, a.w, y1, count, seed, 0, [&](Rng& more, double x, double y) {
        firefly(cr, x, y, more.range(1.2, 2.6) * k, colour);
    });
}

// Darkest at the composition's corners, and no darker beyond them.
void vignette(cairo_t* cr, const SceneArea& a, double strength) {
    cairo_rectangle(cr, a.left, a.top, a.width(), a.height());
    // Half the diagonal is the distance from centre to corner, so full strength falls right on the
    // corners. For 1024 by 768 that is 640, and the middle stays untouched out to 288.
    double r = std::hypot(a.w, a.h) / 2;
    setPattern(cr, radial(a.w / 2.0, a.h / 2.0, r * 0.45, r,
                          {{0, hex(0x0a0614, 0)}, {1, hex(0x0a0614, strength)}}));
    cairo_fill(cr);
}

// Three blades share one path, colour and stroke. The line cap is the caller's; duskMeadow sets it
// to round beforehand.
void grassTuft(cairo_t* cr, Rng& rng, double x, double y, double k) {
    for (int b = 0; b < 3; ++b) {
        double lean = rng.range(-0.5, 0.5), len = rng.range(8, 18) * k;
        cairo_move_to(cr, x + b * 2 * k, y);
        cairo_curve_to(cr, x + b * 2 * k, y - len * 0.5, x + lean * len, y - len * 0.8,
                       x + lean * len * 1.4, y - len);
    }
    setColour(cr, mix(hex(0x2c3a60), hex(0x4a5a8a), rng.next()));
    cairo_set_line_width(cr, 1.5 * k);
    cairo_stroke(cr);
}

void flower(cairo_t* cr, Rng& rng, double x, double y, double k) {
    double r = rng.range(1.5, 3.2) * k;
    static const uint32_t petals[] = {0xffd6e8, 0xfff0a8, 0xc9b6ff, 0xff9fb8};
    circlePath(cr, x, y, r);
    // The bound 4 has to match the number of entries in petals.
    setColour(cr, hex(petals[rng.below(4)], rng.range(0.5, 0.9)));
    cairo_fill(cr);
}

void duskMeadow(cairo_t* cr, const SceneArea& a) {
    const double w = a.w, h = a.h, k = h / 768.0;
    sky(cr, a,
        {{0, hex(0x2b1d5c)}, {0.35, hex(0x7a3d8c)}, {0.58, hex(0xf08a6a)}, {0.7, hex(0xffc78a)}});
    stars(cr, a, h * 0.35, 60, 1, 0.6);
    // The sun sits at the base height of the first ridge and is painted before it, so the hills
    // hide its lower part.
    sunGlow(cr, w * 0.68, h * 0.62, 46 * k, hex(0xffd98a), hex(0xffb070, 0.55));
    ridge(cr, a, h * 0.62, 40 * k, 1, 11, hex(0x8a4f8f), hex(0x5a2e6a));
    ridge(cr, a, h * 0.72, 34 * k, 0.8, 12, hex(0x5e3f7a), hex(0x3a2452));
    ridge(cr, a, h * 0.82, 30 * k, 0.6, 13, hex(0x3f4a6e), hex(0x23264a));
    // Grass tufts and little flowers on the near slope, which runs on down past the foot.
    Rng rng(14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 140; ++i) {
        double x = rng.range(0, w), y = rng.range(h * 0.84, h * 1.01);
        grassTuft(cr, rng, x, y, k);
    }
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(0, w), y = rng.range(h * 0.86, h);
        flower(cr, rng, x, y, k);
    }
    scatterBeyond(a, 0, h * 0.84, w, h * 1.01, 140, 14, 0,
                  [&](Rng& more, double x, double y) { grassTuft(cr, more, x, y, k); });
    scatterBeyond(a, 0, h * 0.86, w, h, 90, 16, 0,
                  [&](Rng& more, double x, double y) { flower(cr, more, x, y, k); });
    fireflies(cr, a, h * 0.6, h * 0.95, 40, 15, hex(0xffe27a));
}

void frozenLake(cairo_t* cr, const SceneArea& a) {
    const double w = a.w, h = a.h, k = h / 768.0;
    sky(cr, a,
        {{0, hex(0x101c44)}, {0.4, hex(0x2d4f8a)}, {0.62, hex(0x8fb8d8)}, {0.7, hex(0xc9def0)}});
    stars(cr, a, h * 0.4, 90, 2);
    crescent(cr, w * 0.2, h * 0.2, 30 * k, hex(0xf3f7ff));
    mountains(cr, a, h * 0.62, 200 * k, 5, 21, hex(0x6f88b4), hex(0xe8f1fb));
    ridge(cr, a, h * 0.64, 60 * k, 1.0, 22, hex(0x6d8fbf), hex(0x3f5f94));
    // The frozen lake.
    cairo_save(cr);
    // A unit circle in a stretched frame becomes an ellipse with half axes of 0.62 w and 0.16 h,
    // so the lake spans 0.64 h to 0.96 h, the same ends the gradient uses. The frame is restored
    // before the gradient is set because those coordinates are plain ones.
    cairo_translate(cr, w / 2.0, h * 0.8);
    cairo_scale(cr, w * 0.62, h * 0.16);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setPattern(cr, linear(0, h * 0.64, 0, h * 0.96,
                          {{0, hex(0xb9d6ee)}, {0.5, hex(0x86aed4)}, {1, hex(0x5a86b8)}}));
    cairo_fill(cr);
    Rng rng(23);
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(w * 0.2, w * 0.8), y = rng.range(h * 0.7, h * 0.9);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(30, 90) * k, y + rng.range(-6, 6) * k);
        setColour(cr, hex(0xffffff, 0.5));
        cairo_set_line_width(cr, 1.5 * k);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 16; ++i) {
        // Eight pines go on the left fifth and eight on the right fifth, leaving the lake open in
        // the middle.
        double x = i < 8 ? rng.range(0, w * 0.2) : rng.range(w * 0.8, w);
        pine(cr, x, h * rng.range(0.72, 0.9), rng.range(70, 130) * k, hex(0x1b2f52));
    }
    // The woods go on along both shores.
    scatterBeyond(a, 0, h * 0.72, w, h * 0.9, 40, 25, 20 * k, [&](Rng& more, double x, double y) {
        pine(cr, x, y, more.range(70, 130) * k, hex(0x1b2f52));
    });
    ridge(cr, a, h * 0.95, 12 * k, 0.6, 24, hex(0xf4f8ff), hex(0xbcd2ea));
}

void ivyForest(cairo_t* cr, const SceneArea& a) {
    const double w = a.w, h = a.h, k = h / 768.0;
    sky(cr, a,
        {{0, hex(0x0f2a26)}, {0.5, hex(0x1f5a46)}, {0.8, hex(0x5f9a62)}, {1, hex(0x2a4a2e)}});
    // Light shafts, falling from above the canopy.
    for (int i = 0; i < 5; ++i) {
        double x = w * (0.15 + i * 0.2);
        // Each edge runs on along its own slope.
        const double left = 60 * k / h, right = 110 * k / h;
        // left and right are sideways shifts per unit of height: the edges move 60 k and 110 k
        // between y 0 and h. With h 768 and top -100 the left edge starts 7.8 further left, so the
        // shaft keeps its angle outside the composition.
        cairo_move_to(cr, x - 20 * k + left * a.top, a.top);
        cairo_line_to(cr, x + 30 * k + right * a.top, a.top);
        cairo_line_to(cr, x + 140 * k + right * (a.bottom - h), a.bottom);
        cairo_line_to(cr, x + 40 * k + left * (a.bottom - h), a.bottom);
        cairo_close_path(cr);
        setPattern(cr, linear(0, 0, 0, h, {{0, hex(0xe8ffc0, 0.16)}, {1, hex(0xe8ffc0, 0)}}));
        cairo_fill(cr);
    }
    Rng rng(31);
    // A second generator for what lies outside: taking those values from rng would move the trunks
    // and leaves that come later inside the composition.
    Rng more(34);
    // Trunks, far to near, up into the canopy and down to the roots.
    auto hangIvy = [&](Rng& r, double x, double tw, double y0, double y1, int layer,
                       const Rgba& c) {
        // Leaves are 26 k apart down the trunk and point downwards with some swing. If y0 is
        // already past y1 nothing is drawn, which is what happens above and below when the area
        // ends with the composition.
        for (double y = y0; y < y1; y += 26 * k) {
            drawLeaf(cr, x + r.range(-tw / 2, tw / 2), y, (10 + layer * 5) * k,
                     M_PI + r.range(-0.8, 0.8), mix(hex(0x3f9d4f), c, 0.4 + layer * 0.15));
        }
    };
    // Far layers are paler and thinner but have more trunks: 6, 5 and 4 of them, with base widths
    // of 20, 38 and 56 k.
    for (int layer = 0; layer < 3; ++layer) {
        Rgba c = mix(hex(0x2f5a40), hex(0x10231a), layer / 2.0);
        for (int i = 0; i < 6 - layer; ++i) {
            double x = rng.range(0, w), tw = (20 + layer * 18) * k * rng.range(0.8, 1.2);
            cairo_rectangle(cr, x - tw / 2, a.top, tw, a.height());
            setColour(cr, c);
            cairo_fill(cr);
            // Hanging ivy on the trunk.
            hangIvy(rng, x, tw, rng.range(0, 60) * k, h, layer, c);
            hangIvy(more, x, tw, a.top + more.range(0, 26) * k, -(10 + layer * 5) * k, layer, c);
            hangIvy(more, x, tw, h + more.range(0, 26) * k, a.bottom, layer, c);
        }
        // As many again for their width past the sides, clear of the composition.
        for (int side = 0; side < 2; ++side) {
            const double room = side == 0 ? -a.left : a.right - w;
            const double tw = (20 + layer * 18) * k * more.range(0.8, 1.0);
            // Adding a random fraction before truncating rounds up or down in proportion: six
            // trunks per width over a side of 0.3 w means 1.8, which becomes 2 four times in five
            // and 1 otherwise. A side no wider than one trunk gets none.
            const int count = int((6 - layer) * room / w + more.next());
            for (int i = 0; i < count && room > tw; ++i) {
                const double x =
                    side == 0 ? more.range(a.left, -tw / 2) : more.range(w + tw / 2, a.right);
                cairo_rectangle(cr, x - tw / 2, a.top, tw, a.height());
                setColour(cr, c);
                cairo_fill(cr);
                hangIvy(more, x, tw, a.top + more.range(0, 26) * k, a.bottom, layer, c);
            }
        }
    }
    ridge(cr, a, h * 0.9, 20 * k, 1, 32, hex(0x244d2c), hex(0x0f2416));
    fireflies(cr, a, h * 0.3, h * 0.95, 50, 33, hex(0xc8ff7a));
    // A curtain of leaves along the top, and the canopy it hangs from above it.
    auto leaf = [&](Rng& r, double x, double y) {
        drawLeaf(cr, x, y, r.range(18, 30) * k, M_PI + r.range(-0.9, 0.9),
                 hex(r.next() < 0.5 ? 0x2f8f3a : 0x1f6a2e));
    };
    for (int i = 0; i < 70; ++i) {
        drawLeaf(cr, rng.range(0, w), rng.range(-10, 40) * k, rng.range(18, 30) * k,
                 M_PI + rng.range(-0.9, 0.9), hex(rng.next() < 0.5 ? 0x2f8f3a : 0x1f6a2e));
    }
    scatterBeyond(a, 0, -10 * k, w, 40 * k, 70, 36, 0, [&](Rng& r, double x, double y) {
        // Leaves hang down: above the curtain they keep their length clear of it.
        if (x < 0 || x >= w || y < -40 * k) {
            leaf(r, x, y);
        }
    });
}
void rockyCanyon(cairo_t* cr, const SceneArea& a) {
    const double w = a.w, h = a.h, k = h / 768.0;
    sky(cr, a,
        {{0, hex(0x3a1f52)}, {0.45, hex(0xa34a5a)}, {0.7, hex(0xf09a5a)}, {1, hex(0xf5c27a)}});
    stars(cr, a, h * 0.3, 40, 4, 0.5);
    sunGlow(cr, w * 0.3, h * 0.55, 40 * k, hex(0xffd27a), hex(0xff9a50, 0.5));
    // Mesas: a flat cap, sheer cliffs broken by ledges, banded rock, scree at the foot.
    auto mesa = [&](double x0, double x1, double top, const Rgba& c, uint64_t seed) {
        Rng rr(seed);
        std::vector<std::pair<double, double>> pts;
        // The points run left to right as one outline: up the scree and ledges, across the cap
        // between x0 and x1, and down the other side. Their order is the drawing order, so a new
        // point belongs at its place in that run. The foot spreads 80 k to the left and 90 k to
        // the right.
        pts.push_back({x0 - 80 * k, double(h)});
        pts.push_back({x0 - 30 * k, top + 190 * k});
        pts.push_back({x0 - 16 * k, top + 120 * k});
        pts.push_back({x0 - 6 * k, top + 112 * k});
        pts.push_back({x0 - 2 * k, top + 48 * k});
        pts.push_back({x0 + 6 * k, top + 42 * k});
        pts.push_back({x0 + 10 * k, top});
        for (double x = x0 + 40 * k; x < x1 - 30 * k; x += rr.range(40, 70) * k) {
            pts.push_back({x, top + rr.range(-3, 3) * k});
        }
        pts.push_back({x1 - 10 * k, top + 2 * k});
        pts.push_back({x1 - 4 * k, top + 60 * k});
        pts.push_back({x1 + 6 * k, top + 66 * k});
        pts.push_back({x1 + 12 * k, top + 140 * k});
        pts.push_back({x1 + 30 * k, top + 150 * k});
        pts.push_back({x1 + 90 * k, double(h)});
        // Straight down from the foot of its scree, past the composition's.
        pts.push_back({x1 + 90 * k, a.bottom});
        pts.insert(pts.begin(), {x0 - 80 * k, a.bottom});
        auto outline = [&] {
            cairo_new_path(cr);
            for (size_t i = 0; i < pts.size(); ++i) {
                if (i == 0) {
                    cairo_move_to(cr, pts[i].first, pts[i].second);
                } else {
                    cairo_line_to(cr, pts[i].first, pts[i].second);
                }
            }
            cairo_close_path(cr);
        };
        outline();
        setColour(cr, c);
        cairo_fill(cr);
        cairo_save(cr);
        outline();
        cairo_clip(cr);
        // Bands of rock, alternately lighter and darker.
        int band = 0;
        // Bands are at most 16 k thick and start at least 16 k apart, so they do not overlap and
        // their transparency does not build up. rr also placed the cap's points, so a change to
        // those changes the bands as well.
        for (double y = top; y < h; y += rr.range(16, 30) * k, ++band) {
            cairo_rectangle(cr, x0 - 100 * k, y, x1 - x0 + 200 * k, rr.range(8, 16) * k);
            setColour(cr, band % 2 ? withAlpha(darker(c, 0.25), 0.5)
                                   : withAlpha(lighter(c, 0.18), 0.4));
            cairo_fill(cr);
        }
        // Light from the left, the right face in shade.
        cairo_rectangle(cr, x0 - 100 * k, top, x1 - x0 + 200 * k, h - top);
        setPattern(
            cr,
            linear(x0, 0, x1 + 40 * k, 0,
                   {{0, hex(0xffd0a0, 0.25)}, {0.55, hex(0x000000, 0)}, {1, hex(0x1a0820, 0.5)}}));
        cairo_fill(cr);
        cairo_rectangle(cr, x0 - 100 * k, top, x1 - x0 + 200 * k, 6 * k);
        setColour(cr, withAlpha(lighter(c, 0.5), 0.6));
        cairo_fill(cr);
        cairo_restore(cr);
    };
    // A rocky skyline: straight runs between random points, so it reads as stone, not foliage.
    // Past the right side the same run goes on; past the left, one of its own leads up to it.
    auto rocks = [&](double base, double amp, uint64_t seed, const Rgba& top, const Rgba& bottom) {
        auto point = [&](Rng& r, double x) {
            // An ordinary point stands up to amp above base and a hoodoo adds up to 1.6 amp more,
            // so with amp 40 the skyline can reach 104 above base.
            double y = base - amp * r.range(0.1, 1.0);
            if (r.next() < 0.12) {
                y -= amp * r.range(0.8, 1.6); // a hoodoo
            }
            cairo_line_to(cr, x, y);
        };
        Rng rr(seed), left(seed * 13 + 5);
        std::vector<double> lefts;
        // Positions are collected outwards from the composition and drawn in reverse, because the
        // path runs from left to right. The limit of 46 k past the edge equals the largest step,
        // so the last position lies on or beyond the area's left side.
        for (double x = -left.range(18, 46) * k; x > a.left - 46 * k; x -= left.range(18, 46) * k) {
            lefts.push_back(x);
        }
        cairo_move_to(cr, lefts.empty() ? 0 : lefts.back(), a.bottom);
        for (auto x = lefts.rbegin(); x != lefts.rend(); ++x) {
            point(left, *x);
        }
        double x = 0;
        for (; x <= w + 40; x += rr.range(18, 46) * k) {
            point(rr, x);
        }
        for (; x <= a.right + 46 * k; x += rr.range(18, 46) * k) {
            point(rr, x);
        }
        cairo_line_to(cr, std::max(w + 40, x), a.bottom);
        cairo_close_path(cr);
        setPattern(cr, linear(0, base - amp, 0, h, {{0, top}, {1, bottom}}));
        cairo_fill(cr);
    };
    mesa(w * 0.06, w * 0.27, h * 0.42, hex(0xa8543a), 40);
    mesa(w * 0.64, w * 0.93, h * 0.34, hex(0x9a4a36), 45);
    rocks(h * 0.74, 40 * k, 41, hex(0x7a3b36), hex(0x4a2430));
    rocks(h * 0.86, 30 * k, 42, hex(0x4f2a36), hex(0x2a1526));
    Rng rng(43);
    for (int i = 0; i < 16; ++i) {
        // Boulders here use the numbers 44 to 59 and those outside continue from 60, so no two
        // share one.
        drawBoulder(cr, rng.range(0, w), rng.range(h * 0.88, h * 0.99), rng.range(10, 24) * k,
                    44 + i, hex(0x8a5a50));
    }
    uint64_t boulder = 60;
    scatterBeyond(a, 0, h * 0.88, w, h * 0.99, 16, 43, 24 * k, [&](Rng& more, double x, double y) {
        drawBoulder(cr, x, y, more.range(10, 24) * k, boulder++, hex(0x8a5a50));
    });
}

// A triangle whose base is 0.44 of its height, so 44 wide at 100 tall. The gradient goes from pale
// to dark across that width, which gives the flat shape a lit and a shaded side.
void spire(cairo_t* cr, double x, double base, double ht) {
    double bw = ht * 0.22;
    cairo_move_to(cr, x - bw, base);
    cairo_line_to(cr, x, base - ht);
    cairo_line_to(cr, x + bw, base);
    cairo_close_path(cr);
    setPattern(cr, linear(x - bw, 0, x + bw, 0,
                          {{0, hex(0xffc2cf)}, {0.5, hex(0xe04a6a)}, {1, hex(0x8a1438)}}));
    cairo_fill(cr);
}

void crimsonGlacier(cairo_t* cr, const SceneArea& a) {
    const double w = a.w, h = a.h, k = h / 768.0;
    sky(cr, a,
        {{0, hex(0x2a0d2e)}, {0.45, hex(0x7a1a44)}, {0.7, hex(0xd94a5e)}, {1, hex(0xf7a0a0)}});
    stars(cr, a, h * 0.4, 70, 5);
    // An aurora in rose and violet, on across the whole sky.
    const int first = a.left < 0 ? int(std::floor(a.left / 8)) * 8 - 8 : 0;
    const int last = a.right > w ? int(std::ceil(a.right / 8)) * 8 + 8 : int(w);
    for (int band = 0; band < 3; ++band) {
        cairo_move_to(cr, first, h * (0.18 + band * 0.06));
        int x = first;
        for (; x <= last; x += 8) {
            cairo_line_to(cr, x, h * (0.18 + band * 0.06) + std::sin(x * 0.01 + band) * 30 * k);
        }
        // The lower edge goes back from right to left to close the band. The loop above stops one
        // step too far, so x steps back to last, or starts from w when the area ends there. The
        // two edges have different wave lengths, so the band's thickness varies.
        for (x = a.right > w ? x - 8 : int(w); x >= first; x -= 8) {
            cairo_line_to(cr, x, h * (0.26 + band * 0.06) + std::sin(x * 0.012 + band) * 30 * k);
        }
        cairo_close_path(cr);
        setColour(cr, band % 2 ? hex(0xff7ab0, 0.12) : hex(0xb57aff, 0.12));
        cairo_fill(cr);
    }
    // The nearer range, painted second, has a lower base line, less height and more peaks, so it
    // reads as foothills and leaves the far summits visible.
    mountains(cr, a, h * 0.62, 230 * k, 4, 51, hex(0xa8304e), hex(0xffd6de));
    mountains(cr, a, h * 0.74, 130 * k, 6, 52, hex(0x7a1a3a), hex(0xf29aae));
    // Crystal spires.
    Rng rng(53);
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(0, w), base = h * rng.range(0.85, 1.0), ht = rng.range(60, 150) * k;
        spire(cr, x, base, ht);
    }
    scatterBeyond(a, 0, h * 0.85, w, h, 9, 53, 34 * k,
                  [&](Rng& more, double x, double y) { spire(cr, x, y, more.range(60, 150) * k); });
    ridge(cr, a, h * 0.94, 14 * k, 0.8, 54, hex(0xffe4ea), hex(0xe7a0b0));
}

void starryNight(cairo_t* cr, const SceneArea& a) {
    const double w = a.w, h = a.h, k = h / 768.0;
    sky(cr, a, {{0, hex(0x070a24)}, {0.6, hex(0x1c1f5a)}, {1, hex(0x3a2a6e)}});
    // The milky way: a diagonal band of faint dust.
    // The pattern is set under the band's own squashed frame, so its falloff follows the band.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.4);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, w * 0.75, h * 0.13);
    setPattern(
        cr, radial(0, 0, 0, 1,
                   {{0, hex(0xc8b8ff, 0.42)}, {0.5, hex(0xb8a8ff, 0.2)}, {1, hex(0xb8a8ff, 0)}}));
    cairo_restore(cr);
    cairo_rectangle(cr, a.left, a.top, a.width(), a.height());
    cairo_fill(cr);
    stars(cr, a, h * 0.85, 320, 6);
    crescent(cr, w * 0.8, h * 0.18, 34 * k, hex(0xfff1c4));
    ridge(cr, a, h * 0.8, 50 * k, 0.8, 61, hex(0x1e1e4a), hex(0x0e0f2a));
    // A lone cottage with a warm window.
    double cx = w * 0.25, cy = h * 0.78;
    cairo_rectangle(cr, cx - 24 * k, cy - 26 * k, 48 * k, 30 * k);
    setColour(cr, hex(0x0c0c22));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 30 * k, cy - 24 * k);
    cairo_line_to(cr, cx, cy - 48 * k);
    cairo_line_to(cr, cx + 30 * k, cy - 24 * k);
    cairo_close_path(cr);
    // No colour is set here, so the roof takes the wall's.
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 8 * k, cy - 18 * k, 12 * k, 10 * k);
    setColour(cr, hex(0xffc860));
    cairo_fill(cr);
    circlePath(cr, cx - 2 * k, cy - 13 * k, 30 * k);
    setPattern(cr, radial(cx - 2 * k, cy - 13 * k, 0, 30 * k,
                          {{0, hex(0xffc860, 0.35)}, {1, hex(0xffc860, 0)}}));
    cairo_fill(cr);
    // A shooting star.
    double sx = w * 0.58, sy = h * 0.14;
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx - 160 * k, sy + 60 * k);
    // The gradient lies along the line itself, bright at the head and gone at the tail, which ends
    // 160 k to the left and 60 k further down.
    setPattern(cr, linear(sx, sy, sx - 160 * k, sy + 60 * k,
                          {{0, hex(0xffffff, 0.9)}, {1, hex(0xb8c8ff, 0)}}));
    cairo_set_line_width(cr, 2.5 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    starPath(cr, sx, sy, 7 * k, 1.5 * k, 4);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    Rng rng(64);
    for (int i = 0; i < 12; ++i) {
        // Six pines stand near the middle and six in the right fifth, which keeps them clear of
        // the cottage at a quarter of the width.
        double x = i < 6 ? rng.range(w * 0.45, w * 0.62) : rng.range(w * 0.8, w);
        pine(cr, x, h * rng.range(0.8, 0.86), rng.range(50, 95) * k, hex(0x0b0b26));
    }
    // The right-hand wood goes on past the edge.
    scatterBeyond(a, w * 0.8, h * 0.8, w, h * 0.86, 6, 64, 20 * k,
                  [&](Rng& more, double x, double y) {
                      pine(cr, x, y, more.range(50, 95) * k, hex(0x0b0b26));
                  });
    ridge(cr, a, h * 0.92, 20 * k, 1, 62, hex(0x12123a), hex(0x06061a));
    fireflies(cr, a, h * 0.82, h, 24, 63, hex(0xffd27a));
}

} // namespace

void drawChapterScene(cairo_t* cr, const SceneArea& area, int chapter, double vignetteStrength) {
    // Scenes change the line cap and the source, and the restore undoes that before the vignette
    // is laid over the finished scene.
    cairo_save(cr);
    switch (chapter) {
    case 0:
        duskMeadow(cr, area);
        break;
    case 1:
        frozenLake(cr, area);
        break;
    case 2:
        ivyForest(cr, area);
        break;
    case 3:
        rockyCanyon(cr, area);
        break;
    case 4:
        crimsonGlacier(cr, area);
        break;
    // Chapter 5 lands here, and so does any other number without a case, negative ones included.
    default:
        starryNight(cr, area);
        break;
    }
    cairo_restore(cr);
    if (vignetteStrength > 0) {
        vignette(cr, area, vignetteStrength);
    }
}

void drawTwilightSky(cairo_t* cr, const SceneArea& area, uint64_t seed) {
    sky(cr, area,
        {{0, hex(0x120c34)}, {0.5, hex(0x3a2270)}, {0.8, hex(0x8a3f8a)}, {1, hex(0xe0798a)}});
    // One star per 2600 square units, so 1024 by 768 gives 302. The count is taken from the
    // composition and not from the larger area, and the stars fade out at three quarters of its
    // height.
    stars(cr, area, area.h * 0.75, int(area.w * area.h) / 2600, seed);
}

} // namespace art

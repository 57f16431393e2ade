// The covers laid over table cards (rock, ice, red ice, snow, red snow, ivy) and the small
// pictures their bursts throw.

#include "art/ArtCanvas.h"
#include "art/NatureParts.h"
#include "art/Picture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

// Strips are nine frames side by side, 864 x 130 in all. The frame thresholds and divisors in the
// drawing code are written for nine frames, so they must change along with kFrames.
constexpr int kFrameW = 96, kFrameH = 130, kFrames = 9;

// Colours of one kind of ice, shared by its block, its rising surface and its shards, so that the
// pieces match the ice they come from.
struct IcePalette {
    Rgba deep, body, light, edge;
};

const IcePalette kIce{hex(0x3f86c9), hex(0x8fd3f4), hex(0xe9fbff), hex(0x2a5f9e)};
const IcePalette kRedIce{hex(0xa3142e), hex(0xf0607a), hex(0xffe1e6), hex(0x6e0a1d)};

// A stack of boulders piling up: frame k shows the first boulders, the last frame all of them
// on a solid slab.
void drawRockFrame(cairo_t* cr, int frame) {
    // Runs from 0 on the first frame to exactly 1 on the last.
    double t = frame / double(kFrames - 1);
    const double inset = 3;
    if (frame >= 4) {
        // The slab fades in from 0.2 on frame 4 to 1.0 on frame 8. It is painted before the
        // boulders so that it only fills the gaps behind them.
        double a = std::min(1.0, (frame - 3) / 5.0);
        roundedRect(cr, inset, inset, kFrameW - 2 * inset, kFrameH - 2 * inset, 9);
        setPattern(cr,
                   linear(0, 0, kFrameW, kFrameH,
                          {{0, hex(0x8d8a93, a)}, {0.5, hex(0x6c6873, a)}, {1, hex(0x4b4752, a)}}));
        cairo_fill(cr);
    }
    // The seed is the same for every frame, so boulder i keeps its place throughout the strip and
    // the pile grows without jumping.
    Rng rng(4242);
    struct Spot {
        double x, y, r;
    };
    std::vector<Spot> spots;
    // Rows are stored from the bottom up, because the list order is both the order of arrival and
    // the painting order: the bottom row is centred near y = 111 and the top one near y = 19.
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            double x = 18 + col * 30 + (row % 2 ? 8 : 0) + rng.range(-3, 3);
            double y = kFrameH - 19 - row * 23 + rng.range(-2, 2);
            // The cap holds the right column back: on the odd rows, shifted by 8, it would
            // otherwise stand at about 86 and lose much of its stone to the frame's edge.
            spots.push_back({std::min(x, 79.0), y, rng.range(16, 19)});
        }
    }
    // Of the 15 boulders, frame 0 shows round(2.25) = 2, frame 4 shows round(8.625) = 9 and frame
    // 8 shows all.
    int shown = int(std::round(spots.size() * std::min(1.0, 0.15 + t * 0.85)));
    for (int i = 0; i < shown; ++i) {
        const Spot& s = spots[i];
        // The newest boulder of a frame lands slightly smaller.
        double grow = (i == shown - 1 && frame < kFrames - 1) ? 0.85 : 1.0;
        // The seed depends only on i, so a stone keeps its shape and cracks from frame to frame;
        // only its size changes when it stops being the newest.
        drawBoulder(cr, s.x, s.y, s.r * grow, 1000 + i);
    }
}

void drawRockStrip(cairo_t* cr, int, int) {
    for (int f = 0; f < kFrames; ++f) {
        cairo_save(cr);
        // The clip is set in strip coordinates, before the shift, and keeps stones near the border
        // from spilling into the next frame.
        cairo_rectangle(cr, f * kFrameW, 0, kFrameW, kFrameH);
        cairo_clip(cr);
        cairo_translate(cr, f * kFrameW, 0);
        drawRockFrame(cr, f);
        cairo_restore(cr);
    }
}

// The finished block of ice: a clear body with frost at the rim, shine and cracks.
void drawIceBlock(cairo_t* cr, const IcePalette& p) {
    // These two constants fix the formulas below at the finished state: the first body stop gets
    // alpha 0.6 + 0.1 = 0.7, the rim is 4 + 5 = 9 wide and the shine is at full strength.
    const double t = 1;
    const int frame = kFrames - 1;
    const double x = 3, y = 3, w = kFrameW - 6, h = kFrameH - 6;
    // Body.
    roundedRect(cr, x, y, w, h, 10);
    setPattern(cr, linear(x, y, x + w, y + h,
                          {{0, withAlpha(p.light, 0.6 * t + 0.1)},
                           {0.45, withAlpha(p.body, 0.32 * t + 0.06)},
                           {1, withAlpha(p.deep, 0.6 * t + 0.1)}}));
    cairo_fill(cr);
    // Frost at the rim, thicker as it grows.
    double rim = 4 + 5 * t;
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, 10);
    cairo_clip(cr);
    // The stroke is centred on the edge and the clip removes its outer half, so twice the width
    // leaves exactly the rim inside.
    cairo_set_line_width(cr, rim * 2);
    roundedRect(cr, x, y, w, h, 10);
    setColour(cr, withAlpha(p.light, 0.3 + 0.25 * t));
    cairo_stroke(cr);
    // With a fixed seed the frost lands in the same spots on every call. The rising frames rely on
    // this, since each of them draws the whole block again.
    Rng rng(900);
    for (int i = 0; i < 40; ++i) {
        double fx = rng.range(x, x + w), fy = rng.range(y, y + h);
        double edge = std::min({fx - x, x + w - fx, fy - y, y + h - fy});
        // Flakes are scattered over the whole block, and those more than 9 + 6 = 15 from the
        // nearest side are dropped, leaving the middle clear.
        if (edge > rim + 6 * t) {
            continue;
        }
        starPath(cr, fx, fy, rng.range(2, 4.5), 0.8, 3, rng.range(0, 120));
        setColour(cr, withAlpha(p.light, 0.75));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (frame >= 6) {
        double a = (frame - 5) / 3.0;
        // Facets and shine.
        cairo_move_to(cr, x + 8, y + 14);
        cairo_line_to(cr, x + 26, y + 8);
        cairo_line_to(cr, x + 12, y + 48);
        cairo_close_path(cr);
        setColour(cr, hex(0xffffff, 0.55 * a));
        cairo_fill(cr);
        cairo_move_to(cr, x + w - 10, y + h - 40);
        cairo_line_to(cr, x + w - 6, y + h - 12);
        cairo_line_to(cr, x + w - 30, y + h - 8);
        cairo_close_path(cr);
        setColour(cr, hex(0xffffff, 0.3 * a));
        cairo_fill(cr);
        // Cracks.
        cairo_set_line_width(cr, 1.2);
        setColour(cr, withAlpha(p.light, 0.9 * a));
        cairo_move_to(cr, x + w * 0.55, y + 6);
        cairo_line_to(cr, x + w * 0.48, y + h * 0.3);
        cairo_line_to(cr, x + w * 0.62, y + h * 0.45);
        cairo_line_to(cr, x + w * 0.5, y + h * 0.7);
        // The side cracks start at bends of the main one. All go into a single stroke, so the
        // translucent colour doesn't double where they meet.
        cairo_move_to(cr, x + w * 0.48, y + h * 0.3);
        cairo_line_to(cr, x + w * 0.25, y + h * 0.38);
        cairo_move_to(cr, x + w * 0.62, y + h * 0.45);
        cairo_line_to(cr, x + w * 0.9, y + h * 0.52);
        cairo_stroke(cr);
    }
    // Inset by half the pen width, so the outer edge of the line falls on the edge of the block.
    roundedRect(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, 10);
    setColour(cr, withAlpha(p.edge, 0.3 + 0.6 * t));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, 8);
    setColour(cr, hex(0xffffff, 0.25 + 0.5 * t));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The ice rises from the bottom of the card, frame by frame, under a bright frozen surface.
void drawIceFrame(cairo_t* cr, int frame, const IcePalette& p) {
    // The last frame is the bare block, without clip or surface line, so it can stand as the
    // finished cover.
    if (frame >= kFrames - 1) {
        drawIceBlock(cr, p);
        return;
    }
    // The level climbs in even steps of about 13.8, from about 116 on frame 0 to about 20 on frame
    // 7.
    double level = kFrameH - (kFrameH - 6) * (frame + 1.0) / kFrames;
    // A wave 2.5 high whose phase moves with the frame, so the surface ripples as it rises. It is
    // used twice, closed into an area for the clip and left open for the bright line, which keeps
    // the two in step.
    auto surface = [&](cairo_t* c) {
        cairo_move_to(c, 0, level);
        for (int x = 0; x <= kFrameW; x += 4) {
            cairo_line_to(c, x, level + 2.5 * std::sin(x * 0.18 + frame * 1.3));
        }
    };
    cairo_save(cr);
    surface(cr);
    cairo_line_to(cr, kFrameW, kFrameH);
    cairo_line_to(cr, 0, kFrameH);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The finished block is drawn in full and the clip shows only what lies under the surface, so
    // every frame agrees with the last one.
    drawIceBlock(cr, p);
    cairo_restore(cr);
    // The first clip must be gone by now: clips only ever shrink, and it would cut off the upper
    // half of the surface line. The new one keeps the line within the block's rounded sides.
    cairo_save(cr);
    roundedRect(cr, 3, 3, kFrameW - 6, kFrameH - 6, 10);
    cairo_clip(cr);
    surface(cr);
    setColour(cr, withAlpha(p.light, 0.95));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Seeded by frame, unlike the frost, so the sparkles flicker.
    Rng rng(700 + frame);
    for (int i = 0; i < 5; ++i) {
        starPath(cr, rng.range(8, kFrameW - 8), level + rng.range(-3, 3), rng.range(2, 3.5), 0.7,
                 4);
        setColour(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawIceStrip(cairo_t* cr, const IcePalette& p) {
    for (int f = 0; f < kFrames; ++f) {
        cairo_save(cr);
        cairo_rectangle(cr, f * kFrameW, 0, kFrameW, kFrameH);
        cairo_clip(cr);
        cairo_translate(cr, f * kFrameW, 0);
        drawIceFrame(cr, f, p);
        cairo_restore(cr);
    }
}

// Leaf picture for a burst.
void drawLeafParticle(cairo_t* cr, int w, int h, int variant) {
    static const uint32_t greens[] = {0x4caf50, 0x2e8b3e, 0x8bc34a, 0x3f9d6b};
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -0.7 + variant * 0.45);
    // The base lies 0.42 of the height below the centre and the leaf is 0.84 long, so its middle
    // is on the pivot and it stays centred at any tilt.
    drawLeaf(cr, 0, h * 0.42, h * 0.84, 0, hex(greens[variant % 4]));
}

void drawShard(cairo_t* cr, int w, int h, int variant, const IcePalette& p) {
    Rng rng(300 + variant);
    // Variants 1 to 4 give 5, 6, 4 and 5 corners.
    int n = 4 + variant % 3;
    double cx = w / 2.0, cy = h / 2.0;
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n + rng.range(-0.3, 0.3);
        // Odd corners are drawn in to 0.55 of the reach, which makes a jagged splinter and not a
        // round pebble.
        double r = (i % 2 ? 0.55 : 1.0) * w * 0.45 * rng.range(0.8, 1.0);
        double px = cx + r * std::cos(a), py = cy + r * std::sin(a) * 1.2;
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
    setPattern(cr, linear(0, 0, w, h, {{0, p.light}, {0.5, p.body}, {1, p.deep}}));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(p.edge, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - w * 0.2, cy - h * 0.15);
    cairo_line_to(cr, cx + w * 0.05, cy - h * 0.25);
    setColour(cr, hex(0xffffff, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawStoneParticle(cairo_t* cr, int w, int h, int variant) {
    drawBoulder(cr, w / 2.0, h / 2.0, w * 0.42, 77 + variant * 13);
}

void drawSnowParticle(cairo_t* cr, int w, int h, int variant, const Rgba& tint) {
    double cx = w / 2.0, cy = h / 2.0;
    // Only the white set passes variant 0. The red set starts at 1, so it holds clumps alone, with
    // the same seeds as the white ones.
    if (variant == 0) {
        // A six-armed flake.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, tint);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            double ex = cx + std::cos(a) * w * 0.42, ey = cy + std::sin(a) * h * 0.42;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, ex, ey);
            double bx = cx + std::cos(a) * w * 0.26, by = cy + std::sin(a) * h * 0.26;
            // Two twigs branch off each arm at 0.26 of the size, 0.6 radians to either side.
            for (double s : {-0.6, 0.6}) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(a + s) * w * 0.12, by + std::sin(a + s) * h * 0.12);
            }
        }
        cairo_stroke(cr);
    } else {
        // A soft clump.
        Rng rng(50 + variant);
        for (int i = 0; i < 5; ++i) {
            // An offset of at most 0.18 plus a radius of at most 0.28 gives 0.46 of the width, so
            // a clump stays within its picture.
            double px = cx + rng.range(-w * 0.18, w * 0.18),
                   py = cy + rng.range(-h * 0.15, h * 0.15);
            double r = rng.range(w * 0.18, w * 0.28);
            setPattern(cr, radial(px - r * 0.3, py - r * 0.3, r * 0.1, r,
                                  {{0, lighter(tint, 0.6)}, {0.8, tint}, {1, darker(tint, 0.12)}}));
            circlePath(cr, px, py, r);
            cairo_fill(cr);
        }
    }
}

} // namespace

// Only lists the pictures; nothing is painted until a draw function is called. The loop lambdas
// therefore capture i by value, as the loop has ended by then.
void addObstaclePictures(Pictures& out) {
    const int strip = kFrameW * kFrames;
    out.push_back({"effect/card-rocks.png", strip, kFrameH, drawRockStrip});
    out.push_back(
        {"effect/ice.png", strip, kFrameH, [](cairo_t* cr, int, int) { drawIceStrip(cr, kIce); }});
    out.push_back({"effect/rice.png", strip, kFrameH,
                   [](cairo_t* cr, int, int) { drawIceStrip(cr, kRedIce); }});
    out.push_back({"effect/snow.png", kFrameW, kFrameH, [](cairo_t* cr, int w, int h) {
                       drawSnowMound(cr, w, h, hex(0xfbfdff), hex(0x9fb8d8), 11);
                   }});
    out.push_back({"effect/red_snow.png", kFrameW, kFrameH, [](cairo_t* cr, int w, int h) {
                       drawSnowMound(cr, w, h, hex(0xffd9df), hex(0xc2455e), 12);
                   }});
    out.push_back({"effect/ivy.png", 96, 140, drawIvyCover});
    // File numbers start at 1. The leaves take i - 1 as their variant, so the first gets the first
    // green, while the shards take i itself as a seed offset.
    for (int i = 1; i <= 4; ++i) {
        std::string n = std::to_string(i);
        out.push_back({"effect/leave-" + n + ".png", 24, 24,
                       [i](cairo_t* cr, int w, int h) { drawLeafParticle(cr, w, h, i - 1); }});
        out.push_back({"effect/ice-particle" + n + ".png", 24, 24,
                       [i](cairo_t* cr, int w, int h) { drawShard(cr, w, h, i, kIce); }});
        out.push_back({"effect/rice-particle" + n + ".png", 24, 24,
                       [i](cairo_t* cr, int w, int h) { drawShard(cr, w, h, i, kRedIce); }});
    }
    for (int i = 1; i <= 2; ++i) {
        std::string n = std::to_string(i);
        out.push_back({"effect/stone-particle" + n + ".png", 24, 24,
                       [i](cairo_t* cr, int w, int h) { drawStoneParticle(cr, w, h, i); }});
        out.push_back(
            {"effect/red_snow_particle" + n + ".png", 20, 20,
             [i](cairo_t* cr, int w, int h) { drawSnowParticle(cr, w, h, i, hex(0xf27f95)); }});
    }
    for (int i = 1; i <= 3; ++i) {
        out.push_back(
            {"effect/snow-" + std::to_string(i) + ".png", 20, 20,
             [i](cairo_t* cr, int w, int h) { drawSnowParticle(cr, w, h, i - 1, hex(0xf4f9ff)); }});
    }
}

} // namespace art

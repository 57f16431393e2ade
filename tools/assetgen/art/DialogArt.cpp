// The dialog window, the caption plate and the pictures the dialogs place on it.

#include "art/ArtCanvas.h"
#include "art/BannerParts.h"
#include "art/CardParts.h"
#include "art/ChapterScenes.h"
#include "art/Picture.h"
#include "art/PlateParts.h"
#include "art/SuitArt.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// The corner radius is half the plate's height, which rounds the ends fully: at 180x64 the plate
// is 172x56 with a radius of 28.
void drawCaptionPlate(cairo_t* cr, int w, int h) {
    PlateLook look{hex(0xb678ff), hex(0x5b2fb0), hex(0xf6d27a), hex(0x3a1a6e)};
    drawPlate(cr, 4, 3, w - 8, h - 8, (h - 8) / 2.0, look);
}

// The insets are fixed pixels, not shares of the size, so they suit the large size this picture is
// registered with. The plate leaves 10 pixels at the top and sides but 14 below.
void drawDialogWindow(cairo_t* cr, int w, int h) {
    PlateLook look{hex(0x4f338f), hex(0x231a52), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, 10, 10, w - 20, h - 24, 34, look);
    // Inner panel and a starry header glow.
    roundedRect(cr, 34, 34, w - 68, h - 76, 22);
    // The gradient ends at h - 42 because that is the panel's lower edge: 34 + (h - 76).
    setPattern(cr, linear(0, 34, 0, h - 42, {{0, hex(0x2e2166, 0.9)}, {1, hex(0x160f3a, 0.9)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke above used up the path, so the panel's outline is built again as a clip. Without
    // the clip the glow, a circle of radius 200 centred on the panel's top edge, would spill over
    // the frame.
    roundedRect(cr, 34, 34, w - 68, h - 76, 22);
    cairo_clip(cr);
    // The seed is a constant, and each star takes four numbers in the order x, y, radius, opacity.
    // Adding or moving a draw changes the stars that follow.
    Rng rng(131);
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(40, w - 40), y = rng.range(40, h - 50);
        circlePath(cr, x, y, rng.range(0.5, 1.4));
        setColour(cr, hex(0xfff6dc, rng.range(0.15, 0.5)));
        cairo_fill(cr);
    }
    circlePath(cr, w / 2.0, 34, 200);
    setPattern(cr, radial(w / 2.0, 34, 10, 200, {{0, hex(0xb98aff, 0.3)}, {1, hex(0xb98aff, 0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    // These corner stars come after the restore because they lie on the frame, outside the panel's
    // clip: the one at 22 with radius 10 ends at 32, short of the panel's start at 34.
    for (double gx : {22.0, w - 22.0}) {
        for (double gy : {22.0, h - 36.0}) {
            starPath(cr, gx, gy, 10, 4.5, 5);
            setColour(cr, hex(0xffd23c));
            cairo_fill_preserve(cr);
            setColour(cr, hex(0x8a4f10));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
}

void drawMoreTag(cairo_t* cr, int w, int h) {
    // Three fanned card backs over a price tag; the game writes "+5" across the tag.
    cairo_save(cr);
    // Later cards cover earlier ones, so the fan overlaps from left to right. The angles are -0.3,
    // 0 and 0.3 radians.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h * 0.72);
        cairo_rotate(cr, (i - 1) * 0.3);
        cairo_scale(cr, 0.42, 0.42);
        // Puts the card's bottom centre 8 units above the turning point, so all three swing about
        // one spot below their feet. Being inside the scale, those 8 units come out as about 3.4
        // pixels.
        cairo_translate(cr, -kCardW / 2.0, -kCardH - 8);
        roundedRect(cr, 0, 0, kCardW, kCardH, kCardRadius);
        setColour(cr, hex(0xf4ecda));
        cairo_fill(cr);
        roundedRect(cr, 6, 6, kCardW - 12, kCardH - 12, 5);
        setPattern(cr, linear(0, 0, 0, kCardH, {{0, hex(0x4a2f7d)}, {1, hex(0x1a1a45)}}));
        cairo_fill(cr);
        circlePath(cr, kCardW / 2.0, kCardH / 2.0, 16);
        setColour(cr, hex(0xe6bd5c));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // Must stay before the restore, since the edge has to share the card's turned and scaled
        // coordinates.
        drawCardEdge(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The tag is drawn last, from 0.6 to 0.9 of the height, and hides the lower ends of the cards.
    roundedRect(cr, w * 0.14, h * 0.6, w * 0.72, h * 0.3, 10);
    setPattern(cr, linear(0, h * 0.6, 0, h * 0.9, {{0, hex(0xe8465a)}, {1, hex(0x9a1428)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xfff0c8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawVideoButton(cairo_t* cr, int w, int h) {
    PlateLook look{hex(0x4cd08a), hex(0x168a4a), hex(0xf6d27a), hex(0x0c4a26)};
    drawPlate(cr, 4, 3, w - 8, h - 9, 18, look);
    // A film screen with a play mark.
    double sx = w * 0.22, sy = h * 0.2, sw = w * 0.56, sh = h * 0.5;
    roundedRect(cr, sx, sy, sw, sh, 6);
    setColour(cr, hex(0x0e2a1a, 0.8));
    cairo_fill(cr);
    double cx = w / 2.0, cy = sy + sh / 2;
    cairo_move_to(cr, cx - 8, cy - 11);
    cairo_line_to(cr, cx + 12, cy);
    cairo_line_to(cr, cx - 8, cy + 11);
    cairo_close_path(cr);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    // Four film holes spread under the screen. Dividing by 3.5 rather than 4 sets the step: at
    // width 110 the screen is 61.6 wide, the step is about 14.2, and the last hole ends near 54.5,
    // still under the screen.
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, sx + 6 + i * (sw - 12) / 3.5, sy + sh + 4, 6, 4);
        setColour(cr, hex(0xffffff, 0.6));
        cairo_fill(cr);
    }
}

void drawCoinPackage(cairo_t* cr, int w, int h) {
    PlateLook look{hex(0x7b55d0), hex(0x35246e), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, 4, 4, w - 8, h - 10, 18, look);
    // The amount is written over the lower window, wide enough for five digits; the package's
    // own coins (ui/coins_N.png) stand above it at the right.
    roundedRect(cr, 11, h * 0.58, w * 0.84 - 22, h * 0.27, 10);
    setColour(cr, hex(0x120a30, 0.55));
    cairo_fill(cr);
    // The three sparks zigzag in the upper left, at x 19.6, 33.6 and 47.6 for a width of 140,
    // which leaves the right side free for the coins.
    for (int i = 0; i < 3; ++i) {
        starPath(cr, w * (0.14 + i * 0.1), h * (0.2 + (i % 2) * 0.12), 4.5, 1.1, 4);
        setColour(cr, hex(0xffffff, 0.85));
        cairo_fill(cr);
    }
}

// Sizes are shares of s around (cx, cy): the horn lies to the left and two sound waves open to the
// right, each spanning 0.8 radians above and below the axis.
void drawSpeaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.18);
    cairo_line_to(cr, cx - s * 0.25, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.45);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.18);
    cairo_close_path(cr);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.09);
    for (double r : {0.25, 0.45}) {
        // Starts each wave afresh; otherwise cairo would join the second arc to the end of the
        // first with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 0.1, cy, s * r, -0.8, 0.8);
    }
    cairo_stroke(cr);
}

// Two stems joined by a slanted top beam, then a second beam 0.15 of s lower, then the heads at
// the stems' feet.
void drawNote(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_width(cr, s * 0.09);
    setColour(cr, hex(0xffffff));
    cairo_move_to(cr, cx - s * 0.2, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.35, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.35, cy + s * 0.2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.2, cy - s * 0.25);
    cairo_line_to(cr, cx + s * 0.35, cy - s * 0.35);
    cairo_stroke(cr);
    for (double x : {-0.2, 0.35}) {
        cairo_save(cr);
        // Each head sits left of its stem and 0.02 of s below the stem's end, so the right head is
        // higher, like the slanted beam.
        cairo_translate(cr, cx + s * x - s * 0.12, cy + s * (x < 0 ? 0.32 : 0.22));
        cairo_scale(cr, 1, 0.75);
        circlePath(cr, 0, 0, s * 0.15);
        // Restoring before the fill is harmless to the shape: cairo transforms points as they are
        // added, so the path stays an ellipse.
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void drawRedCross(cairo_t* cr, int w, int h) {
    double m = w * 0.24;
    auto cross = [&](cairo_t* c) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(c, m, m);
        cairo_line_to(c, w - m, h - m);
        cairo_move_to(c, w - m, m);
        cairo_line_to(c, m, h - m);
    };
    cross(cr);
    setColour(cr, hex(0x5a0a14));
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    cross(cr);
    setPattern(cr, linear(0, m, 0, h - m, {{0, hex(0xff6a6a)}, {1, hex(0xc8141e)}}));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

} // namespace

// Only appends entries of path, width, height and drawing function; the drawing happens when a
// function is called later. Several of these functions use fixed pixel offsets, so a changed size
// here needs a look at them too.
void addDialogPictures(Pictures& out) {
    out.push_back({"ui/gui_pause.png", 180, 64, drawCaptionPlate});
    out.push_back({"ui/score_window.png", 644, 497, drawDialogWindow});
    out.push_back({"ui/more_tag.png", 100, 100, drawMoreTag});
    out.push_back({"ui/video.png", 110, 80, drawVideoButton});
    out.push_back({"ui/points.png", 140, 120, drawCoinPackage});
    out.push_back({"ui/ms_sound_on.png", 80, 80, [](cairo_t* cr, int w, int h) {
                       drawRoundPlate(cr, w, h, hex(0x9a6aff), hex(0x4a2aa0));
                       // Shifted left by 2 because the waves reach further than the horn. With s =
                       // 40 the shape runs from -20 to about 23.8, and the shift makes that -22 to
                       // 21.8.
                       drawSpeaker(cr, w / 2.0 - 2, h / 2.0, w * 0.5);
                   }});
    out.push_back({"ui/ms_music_on.png", 80, 80, [](cairo_t* cr, int w, int h) {
                       drawRoundPlate(cr, w, h, hex(0x9a6aff), hex(0x4a2aa0));
                       drawNote(cr, w / 2.0, h / 2.0, w * 0.5);
                   }});
    out.push_back({"ui/ms_sound_off.png", 80, 80, drawRedCross});
    out.push_back({"ui/ms_music_off.png", 80, 80, drawRedCross});
}

} // namespace art

// Holders, plates, dialog window, buttons, switches, tiles, badges and the app icon.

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

// Paints interface pictures as cairo vector art and lists them in addInterfacePictures, where an
// entry pairs an output path and a pixel size with a routine taking a context, a width and a
// height. Listing paints nothing; drawing happens when such a routine is called. The routines work
// from back to front, mostly plate or shadow first, then details and outlines, so the order of
// steps decides what covers what. The cairo context is the mutable state they share: path, colour,
// line width, caps and dashes carry over from step to step until they are changed, consumed or
// restored.
const Rgba kViolet = hex(0x5b3a9e), kVioletDeep = hex(0x2c1f5e), kGold = hex(0xf2c14e);

// Centres a fixed 500 by 340 opening, so the canvas has to be larger than that. At 540 by 380, ix
// and iy come to 20; the gold reaches 2 pixels into the opening, so the band on the left runs from
// 4 to 22.
void drawChapterFrame(cairo_t* cr, int w, int h) {
    const double inW = 500, inH = 340;
    double ix = (w - inW) / 2, iy = (h - inH) / 2;
    auto frame = [&](cairo_t* c) {
        // Two nested outlines filled by the even-odd rule leave a ring, because a point inside
        // both is crossed twice and counts as outside. Under the winding rule, outlines running
        // the same way would fill the opening as well.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        roundedRect(c, 4, 4, w - 8, h - 8, 22);
        roundedRect(c, ix + 2, iy + 2, inW - 4, inH - 4, 10);
        cairo_fill(c);
    };
    dropShadow(cr, 0, 4, 6, hex(0x000000, 0.5), [&](cairo_t* c) {
        setColour(c, hex(0xffffff));
        frame(c);
    });
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 4, 4, w - 8, h - 8, 22);
    roundedRect(cr, ix + 2, iy + 2, inW - 4, inH - 4, 10);
    setPattern(
        cr,
        linear(
            0, 0, w, h,
            {{0, hex(0xffe9a0)}, {0.3, hex(0xd9a23a)}, {0.6, hex(0xf6d27a)}, {1, hex(0xa8701e)}}));
    cairo_fill(cr);
    // The fill rule stays in the context, so it goes back to cairo's default before the gems and
    // anything painted later.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, 4.5, 4.5, w - 9, h - 9, 22);
    setColour(cr, hex(0x6b4210));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, ix + 1, iy + 1, inW - 2, inH - 2, 10);
    cairo_stroke(cr);
    roundedRect(cr, 11, 11, w - 22, h - 22, 17);
    setColour(cr, hex(0xfff4c8, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Corner gems.
    for (double gx : {14.0, w - 14.0})
        for (double gy : {14.0, h - 14.0}) {
            // The gradient is centred 2 pixels up and left of the gem, which puts the bright spot
            // there. A gem at 14 with radius 7 spans 7 to 21 and so stays within the width of the
            // band.
            circlePath(cr, gx, gy, 7);
            setPattern(cr, radial(gx - 2, gy - 2, 1, 7, {{0, hex(0xd6c2ff)}, {1, hex(0x5b2fa0)}}));
            cairo_fill_preserve(cr);
            setColour(cr, hex(0x6b4210));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
}

// Positions follow w and h, but line widths, corner radii and the keyhole are fixed pixels, so the
// proportions suit 110 by 130. For a smaller lock, scale the context as drawLevelTile does instead
// of passing a smaller size.
void drawPadlock(cairo_t* cr, int w, int h) {
    double cx = w / 2.0;
    double bodyY = h * 0.45, bodyH = h * 0.5, bodyW = w * 0.8;
    auto shape = [&](cairo_t* c) {
        cairo_set_line_width(c, 13);
        // With y pointing down, pi to 2 pi sweeps over the top half of the circle. Both legs run 4
        // pixels below bodyY, where the body covers their ends and no gap can show at the seam.
        cairo_arc(c, cx, bodyY, w * 0.26, M_PI, 2 * M_PI);
        cairo_line_to(c, cx + w * 0.26, bodyY + 4);
        cairo_move_to(c, cx - w * 0.26, bodyY + 4);
        cairo_line_to(c, cx - w * 0.26, bodyY);
        setColour(c, hex(0xffffff));
        cairo_stroke(c);
        roundedRect(c, cx - bodyW / 2, bodyY, bodyW, bodyH, 12);
        cairo_fill(c);
    };
    dropShadow(cr, 0, 4, 5, hex(0x000000, 0.55), shape);
    // Shackle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // cairo_arc draws a line from any current point to the start of the arc, so the path must be
    // empty here or a stray line joins the shackle.
    cairo_arc(cr, cx, bodyY, w * 0.26, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w * 0.26, bodyY + 4);
    cairo_move_to(cr, cx - w * 0.26, bodyY + 4);
    cairo_line_to(cr, cx - w * 0.26, bodyY);
    setColour(cr, hex(0x4b5060));
    cairo_set_line_width(cr, 13);
    // Preserving the path lets one outline be stroked twice: 13 wide in dark grey, then 9 wide in
    // metal, which leaves a 2 pixel rim on either side.
    cairo_stroke_preserve(cr);
    setPattern(cr, linear(cx - w * 0.3, 0, cx + w * 0.3, 0,
                          {{0, hex(0xc9d0dc)}, {0.4, hex(0xf4f7fb)}, {1, hex(0x8a93a6)}}));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    roundedRect(cr, cx - bodyW / 2, bodyY, bodyW, bodyH, 12);
    setPattern(cr, linear(0, bodyY, 0, bodyY + bodyH,
                          {{0, hex(0xffe28a)}, {0.5, hex(0xe8a92e)}, {1, hex(0xa86a12)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x6b4210));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, cx - bodyW / 2 + 5, bodyY + 5, bodyW - 10, bodyH * 0.35, 8);
    setColour(cr, hex(0xffffff, 0.28));
    cairo_fill(cr);
    // Keyhole.
    double ky = bodyY + bodyH * 0.45;
    // The circle and the flared slot below it overlap and are filled in one go. This needs the
    // winding rule; even-odd would punch the overlap out as a hole.
    circlePath(cr, cx, ky, 7);
    cairo_move_to(cr, cx - 4, ky + 3);
    cairo_line_to(cr, cx + 4, ky + 3);
    cairo_line_to(cr, cx + 6, ky + 20);
    cairo_line_to(cr, cx - 6, ky + 20);
    cairo_close_path(cr);
    setColour(cr, hex(0x3a220a));
    cairo_fill(cr);
}

// The four colours of the look are the main difference between the states; the plate geometry is
// the same, so locked and open tiles line up when swapped.
void drawLevelTile(cairo_t* cr, int w, int h, bool locked) {
    PlateLook look = locked ? PlateLook{hex(0x6e6a80), hex(0x46425a), hex(0x9a96a8), hex(0x2e2b3c)}
                            : PlateLook{hex(0xfff4dc), hex(0xf1c98a), hex(0xf6d27a), hex(0x8a4f16)};
    drawPlate(cr, 6, 5, w - 12, h - 14, 18, look);
    if (locked) {
        cairo_save(cr);
        // At 0.4 the 110 by 130 lock measures 44 by 52, so moving back 22 centres it across the
        // tile. On a 150 by 120 tile it covers x 53 to 97 and y 30 to 82. The save and restore
        // pair keeps the scale from leaking out.
        cairo_translate(cr, w / 2.0 - 22, h / 2.0 - 30);
        cairo_scale(cr, 0.4, 0.4);
        drawPadlock(cr, 110, 130);
        cairo_restore(cr);
    } else {
        // A faint moon watermark behind the number.
        cairo_new_path(cr);
        crescentPath(cr, w * 0.5, h * 0.48, 30, 14, -9, 26);
        setColour(cr, hex(0xc98a2e, 0.18));
        cairo_fill(cr);
    }
}

// Three stars are painted whatever lit is; the first lit of them, from the left, get the lit form.
// With lit at 2 the flags are true, true, false. Zero or less lights none, and 3 or more lights
// them all.
void drawStarBadge(cairo_t* cr, int w, int h, int lit) {
    // A corner radius of half the height turns the rectangle into a pill: 36 high with radius 18
    // on a 44 pixel canvas.
    roundedRect(cr, 3, 4, w - 6, h - 8, (h - 8) / 2.0);
    setPattern(cr, linear(0, 4, 0, h - 4, {{0, hex(0x4a2f7d, 0.92)}, {1, hex(0x231a4e, 0.92)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i)
        drawAwardStar(cr, w / 2.0 + (i - 1) * 31, h / 2.0, 14, i < lit);
}

void drawDeckHolder(cairo_t* cr, int w, int h, bool wide) {
    PlateLook look{hex(0x3b2a6e, 0.85), hex(0x1e1644, 0.85), hex(0xd9a23a), hex(0x4a2a08)};
    drawPlate(cr, 6, 6, w - 12, h - 12, 20, look);
    // An engraved slot where the cards rest.
    double sw = wide ? w - 40 : kCardW + 12, sh = kCardH + 8;
    // The wide slot keeps 20 pixels free at either side, so it is 210 across in a 250 holder. The
    // narrow one is a single card plus 6 pixels left and right. Both leave 4 pixels above and
    // below a card.
    double sx = (w - sw) / 2, sy = (h - sh) / 2;
    roundedRect(cr, sx, sy, sw, sh, 10);
    setColour(cr, hex(0x0c0824, 0.45));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e, 0.45));
    cairo_set_line_width(cr, 1.5);
    // cairo copies the dash lengths during the call, so the temporary array may end with the
    // statement. The pattern itself stays in the context and has to be cleared after the stroke,
    // or later outlines would be dashed too.
    cairo_set_dash(cr, (const double[]){5, 4}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Faint suit in the empty slot of the foundation.
    if (!wide) {
        cairo_new_path(cr);
        starPath(cr, w / 2.0, h / 2.0, 26, 11, 5);
        setColour(cr, hex(0xf2c14e, 0.18));
        cairo_fill(cr);
    }
}

void drawLevelBanner(cairo_t* cr, int w, int h) {
    // A hanging plaque: two cords from the top, a scalloped board below.
    double bx = 10, by = 22, bw = w - 20, bh = h - 32;
    // The cords lean inwards by 10 pixels and end 6 pixels below the board's top edge. Painting
    // them before the plate hides those ends, so they seem to come from behind it. At width 300
    // they start at x 66 and 234 and end at 76 and 224.
    for (double x : {w * 0.22, w * 0.78}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + (x < w / 2 ? 10 : -10), by + 6);
        setColour(cr, hex(0xd9a23a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    PlateLook look{hex(0x6a43b8), hex(0x35246e), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, bx, by, bw, bh, 26, look);
    roundedRect(cr, bx + 14, by + 12, bw - 28, bh - 24, 18);
    setColour(cr, hex(0x140c34, 0.35));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // These stars sit 8 pixels in from the board's sides, across the edge of the inner panel at
    // 14, so they must come after both.
    for (double x : {bx + 8.0, bx + bw - 8.0}) {
        starPath(cr, x, by + bh / 2, 9, 4, 5);
        setColour(cr, hex(0xffd23c));
        cairo_fill(cr);
    }
}

// The score is written at 60% of the height from the bottom, so the window for it sits high.
void drawScoreHolder(cairo_t* cr, int w, int h) {
    PlateLook look{hex(0x6a43b8), hex(0x2c1f5e), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, 8, 2, w - 16, h - 12, (h - 12) / 2.0, look);
    // The window spans y 13 to 61 and is centred on 37, close to the text line at 36 that the 60%
    // rule gives for a height of 90. Move the two together.
    roundedRect(cr, 40, 13, w - 80, 48, 24);
    setColour(cr, hex(0x120a30, 0.5));
    cairo_fill(cr);
    for (double x : {24.0, w - 24.0})
        drawAwardStar(cr, x, 38, 13);
}

// Depth comes from paint order alone: lid, glow, coins, then the body, whose front hides the lower
// part of the heap. Painting the body earlier would leave the coins floating in front of it.
void drawChest(cairo_t* cr, int w, int h) {
    double x = 10, y = 36, cw = w - 20, ch = h - 42;
    // The lid stands open behind the heap: a curved wooden top seen from inside.
    auto lid = [&](cairo_t* c) {
        cairo_move_to(c, x + 4, y - 2);
        cairo_line_to(c, x + 10, 6);
        cairo_curve_to(c, x + 30, 0, x + cw - 30, 0, x + cw - 10, 6);
        cairo_line_to(c, x + cw - 4, y - 2);
        cairo_close_path(c);
    };
    // Lid and body go into one silhouette, so they cast a single shadow and the body throws none
    // onto the lid.
    dropShadow(cr, 0, 3, 4, hex(0x000000, 0.5), [&](cairo_t* c) {
        lid(c);
        roundedRect(c, x, y, cw, ch, 8);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    lid(cr);
    setPattern(cr, linear(0, 4, 0, y, {{0, hex(0x8a4a20)}, {1, hex(0x3a1a08)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x2a1204));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 10, 7);
    cairo_curve_to(cr, x + 30, 1, x + cw - 30, 1, x + cw - 10, 7);
    setColour(cr, hex(0xf6d27a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The gradient fades to zero opacity at radius 30, the same as the circle's, so the glow has
    // no visible rim. Change both radii together.
    circlePath(cr, w / 2.0, y - 12, 30);
    setPattern(cr,
               radial(w / 2.0, y - 12, 2, 30, {{0, hex(0xffe27a, 0.7)}, {1, hex(0xffe27a, 0)}}));
    cairo_fill(cr);
    // Coins heaped in the open chest.
    Rng rng(101);
    for (int i = 0; i < 14; ++i) {
        double cx = rng.range(x + 14, x + cw - 14), cy = rng.range(y - 14, y + 2);
        // The circle is flattened by a scale that is undone before painting. The path survives the
        // restore because cairo does not keep it in the saved state, and the outline then has an
        // even width instead of being thinned vertically.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, 0.55);
        circlePath(cr, 0, 0, 9);
        cairo_restore(cr);
        setPattern(
            cr, linear(cx - 9, cy - 5, cx + 9, cy + 5, {{0, hex(0xfff2a0)}, {1, hex(0xd08a18)}}));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x9a5a08));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Body.
    roundedRect(cr, x, y, cw, ch, 8);
    setPattern(cr, linear(0, y, 0, y + ch, {{0, hex(0xa8602a)}, {1, hex(0x5e2f12)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3a1a06));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The straps start 11 pixels in from the sides, clear of the 8 pixel rounded corners, so their
    // square ends stay on the body.
    for (double px : {x + 16, x + cw - 16}) {
        cairo_rectangle(cr, px - 5, y, 10, ch);
        setPattern(cr, linear(px - 5, 0, px + 5, 0, {{0, hex(0xf6d27a)}, {1, hex(0xa8701e)}}));
        cairo_fill(cr);
    }
    // The rim follows the straps to cover their top ends, and the lock plate follows the rim
    // because it overlaps the rim's last pixel.
    cairo_rectangle(cr, x, y, cw, 7);
    setPattern(cr, linear(0, y, 0, y + 7, {{0, hex(0xf6d27a)}, {1, hex(0xa8701e)}}));
    cairo_fill(cr);
    roundedRect(cr, w / 2.0 - 9, y + 6, 18, 20, 4);
    setPattern(cr, linear(0, y + 6, 0, y + 26, {{0, hex(0xffe9a0)}, {1, hex(0xb07a1c)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x5a3408));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    circlePath(cr, w / 2.0, y + 15, 2.5);
    setColour(cr, hex(0x3a1a06));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        starPath(cr, rng.range(x + 10, x + cw - 10), rng.range(4, y - 6), 5, 1.2, 4);
        setColour(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
}

void drawCaptionPlate(cairo_t* cr, int w, int h) {
    PlateLook look{hex(0xb678ff), hex(0x5b2fb0), hex(0xf6d27a), hex(0x3a1a6e)};
    drawPlate(cr, 4, 3, w - 8, h - 8, (h - 8) / 2.0, look);
}

void drawDialogWindow(cairo_t* cr, int w, int h) {
    PlateLook look{hex(0x4f338f), hex(0x231a52), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, 10, 10, w - 20, h - 24, 34, look);
    // Inner panel and a starry header glow.
    roundedRect(cr, 34, 34, w - 68, h - 76, 22);
    // The gradient ends at h - 42, which is the panel's bottom edge: 34 + (h - 76).
    setPattern(cr, linear(0, 34, 0, h - 42, {{0, hex(0x2e2166, 0.9)}, {1, hex(0x160f3a, 0.9)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRect(cr, 34, 34, w - 68, h - 76, 22);
    // The stroke above used up the panel's path, so it is built again for the clip. The clip trims
    // the glow to the panel, and the restore lifts it before the corner stars, which lie outside.
    cairo_clip(cr);
    Rng rng(131);
    for (int i = 0; i < 60; ++i) {
        // A star takes four draws in a set order: x, y, radius, opacity. Adding or reordering
        // draws rearranges the whole sky.
        double x = rng.range(40, w - 40), y = rng.range(40, h - 50);
        circlePath(cr, x, y, rng.range(0.5, 1.4));
        setColour(cr, hex(0xfff6dc, rng.range(0.15, 0.5)));
        cairo_fill(cr);
    }
    // The glow is centred on the panel's top edge, so the clip keeps just its lower half and the
    // light seems to fall from the header.
    circlePath(cr, w / 2.0, 34, 200);
    setPattern(cr, radial(w / 2.0, 34, 10, 200, {{0, hex(0xb98aff, 0.3)}, {1, hex(0xb98aff, 0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    for (double gx : {22.0, w - 22.0})
        for (double gy : {22.0, h - 36.0}) {
            starPath(cr, gx, gy, 10, 4.5, 5);
            setColour(cr, hex(0xffd23c));
            cairo_fill_preserve(cr);
            setColour(cr, hex(0x8a4f10));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
}

void drawMoreTag(cairo_t* cr, int w, int h) {
    // Three fanned card backs over a price tag; the game writes "+5" across the tag.
    cairo_save(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Read the transforms from the bottom up: the card is moved so its bottom centre lies 8
        // units above the origin, shrunk, turned by -0.3, 0 or 0.3 radians, then placed at the
        // shared pivot. Turning about a point below the cards is what spreads them as a fan.
        cairo_translate(cr, w / 2.0, h * 0.72);
        cairo_rotate(cr, (i - 1) * 0.3);
        cairo_scale(cr, 0.42, 0.42);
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
        drawCardEdge(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The tag begins at 60% of the height, above the pivot at 72%, so it hides the place where the
    // cards converge. It has to be painted last.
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
    // The triangle reaches 8 pixels left but 12 right of centre. Its weight lies towards the flat
    // side, so equal distances would look shifted to the left.
    cairo_move_to(cr, cx - 8, cy - 11);
    cairo_line_to(cr, cx + 12, cy);
    cairo_line_to(cr, cx - 8, cy + 11);
    cairo_close_path(cr);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // Dividing by 3.5 rather than 3 leaves a margin on the right like the 6 pixels on the
        // left. At width 110 the marks start at about 30, 44, 59 and 73, and the last ends near 79
        // under a screen that ends near 86.
        cairo_rectangle(cr, sx + 6 + i * (sw - 12) / 3.5, sy + sh + 4, 6, 4);
        setColour(cr, hex(0xffffff, 0.6));
        cairo_fill(cr);
    }
}

void drawCoinPackage(cairo_t* cr, int w, int h) {
    PlateLook look{hex(0x7b55d0), hex(0x35246e), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, 4, 4, w - 8, h - 10, 18, look);
    // The amount is written over the lower-left window; the coins stand at the top right.
    roundedRect(cr, w * 0.16, h * 0.56, w * 0.52, h * 0.3, 10);
    setColour(cr, hex(0x120a30, 0.55));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Coins are stacked from the bottom up, each 8 pixels higher and painted over the one
        // before, with a 4 pixel sideways step on odd ones. At 140 by 120 the centres go from (98,
        // 60) to (98, 28).
        double cx = w * 0.7 + (i % 2) * 4, cy = h * 0.5 - i * 8;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, 0.45);
        // A dark disc slightly below the face shows as the coin's edge. The 3.5 is in squashed
        // units, so on the picture it is about 1.6 pixels.
        circlePath(cr, 0, 3.5, 21);
        setColour(cr, hex(0x8a4f06));
        cairo_fill(cr);
        circlePath(cr, 0, 0, 21);
        setPattern(cr, linear(-21, 0, 21, 0,
                              {{0, hex(0xfff2a0)}, {0.5, hex(0xf7c23a)}, {1, hex(0xc47a10)}}));
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        setColour(cr, hex(0x9a5a08));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    starPath(cr, w * 0.7 + 4, h * 0.5 - 32, 6, 2.5, 5);
    setColour(cr, hex(0xfff6c8));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        starPath(cr, w * (0.2 + i * 0.14), h * (0.22 + (i % 2) * 0.1), 4.5, 1.1, 4);
        setColour(cr, hex(0xffffff, 0.85));
        cairo_fill(cr);
    }
}

// The radius comes from the width alone, so the plate is a true circle when w equals h: 70 by 70
// with radius 35 on an 80 pixel canvas.
void drawRoundButton(cairo_t* cr, int w, int h, const Rgba& top, const Rgba& bottom) {
    PlateLook look{top, bottom, hex(0xf6d27a), hex(0x3a1a6e)};
    drawPlate(cr, 5, 4, w - 10, h - 10, (w - 10) / 2.0, look);
}

// All measures are fractions of s, so the sign scales as a whole around (cx, cy). It leaves round
// caps and its own line width set in the context.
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
        // A new sub-path stops cairo from joining the end of the first sound wave to the start of
        // the second with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 0.1, cy, s * r, -0.8, 0.8);
    }
    cairo_stroke(cr);
}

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
        // The heads lie to the left of their stems by 0.12 s, less than their 0.15 s radius, so
        // the two overlap. The right head is higher by 0.1 s, matching the slope of the beam. They
        // take the white set at the top.
        cairo_translate(cr, cx + s * x - s * 0.12, cy + s * (x < 0 ? 0.32 : 0.22));
        cairo_scale(cr, 1, 0.75);
        circlePath(cr, 0, 0, s * 0.15);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// Builds the cross twice because a stroke consumes the path: 13 wide in dark red, then 8 wide in
// bright red, for a 2.5 pixel rim. The margin m comes from the width and serves both axes, so the
// canvas should be square.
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

void drawArrow(cairo_t* cr, int w, int h, bool right) {
    if (!right) {
        // Maps x to w - x, so one outline serves both directions: the tip at 52.8 on a 60 pixel
        // canvas lands at 7.2. The mirror stays on the context after return, so nothing unmirrored
        // can follow on it.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    auto chevron = [&](cairo_t* c) {
        cairo_move_to(c, w * 0.18, h * 0.12);
        cairo_line_to(c, w * 0.88, h * 0.5);
        cairo_line_to(c, w * 0.18, h * 0.88);
        cairo_line_to(c, w * 0.32, h * 0.5);
        cairo_close_path(c);
    };
    dropShadow(cr, right ? 2 : -2, 3, 3, hex(0x000000, 0.5), [&](cairo_t* c) {
        chevron(c);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    chevron(cr);
    setPattern(cr, linear(0, h * 0.1, 0, h * 0.9,
                          {{0, hex(0xffe9a0)}, {0.5, hex(0xf2b52e)}, {1, hex(0xb0701a)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x4a2a08));
    // A round join keeps the outline from growing long spikes at the chevron's sharp corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawShopButton(cairo_t* cr, int w, int h) {
    drawRoundButton(cr, w, h, hex(0xffb74a), hex(0xd0641a));
    // A coin bag.
    double cx = w / 2.0, cy = h * 0.55;
    cairo_move_to(cr, cx - 10, cy - 20);
    cairo_curve_to(cr, cx - 30, cy - 8, cx - 26, cy + 20, cx, cy + 20);
    cairo_curve_to(cr, cx + 26, cy + 20, cx + 30, cy - 8, cx + 10, cy - 20);
    cairo_close_path(cr);
    setPattern(cr, linear(0, cy - 20, 0, cy + 20, {{0, hex(0xb8865a)}, {1, hex(0x6e4424)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3a1f0c));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The tied top is separate, 2 pixels above the bag's mouth, and narrows from 24 to 14 pixels.
    cairo_move_to(cr, cx - 12, cy - 22);
    cairo_line_to(cr, cx + 12, cy - 22);
    cairo_line_to(cr, cx + 7, cy - 30);
    cairo_line_to(cr, cx - 7, cy - 30);
    cairo_close_path(cr);
    setColour(cr, hex(0x8a5a34));
    cairo_fill(cr);
    TextStyle st;
    st.font = {"League Spartan", true, false, 20};
    st.fill = hex(0xffd23c);
    st.outline = hex(0x3a1f0c);
    st.outlineWidth = 1.5;
    drawTextCentred(cr, "$", cx, cy + 2, st);
}

void drawAppIcon(cairo_t* cr, int w, int h) {
    roundedRect(cr, 8, 8, w - 16, h - 16, 48);
    cairo_save(cr);
    // The clip takes the rounded path built before the save, since saving does not touch the path.
    // Sky, moon and cards are all cut to it until the matching restore.
    cairo_clip(cr);
    drawTwilightSky(cr, w, h, 140);
    // The halo is laid first and the crisp crescent is then filled with the same numbers; the two
    // must be changed together or the moon slips off its glow.
    glow(cr, 10, hex(0xffd27a, 0.7), 1, [&](cairo_t* c) {
        crescentPath(c, w * 0.27, h * 0.24, 28, 13, -8, 24);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    crescentPath(cr, w * 0.27, h * 0.24, 28, 13, -8, 24);
    setPattern(cr, linear(0, h * 0.14, 0, h * 0.34, {{0, hex(0xfff6d0)}, {1, hex(0xf0c15a)}}));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.56, h * 0.98);
        cairo_rotate(cr, (i - 1) * 0.3);
        cairo_scale(cr, 1.02, 1.02);
        cairo_translate(cr, -kCardW / 2.0, -kCardH - 18);
        drawCardBlank(cr);
        // Gives K suit 0, A suit 1 and Q suit 3. The Q comes last and so lies on top of the fan.
        int suit = i == 0 ? 0 : (i == 1 ? 1 : 3);
        TextStyle st;
        st.font = {"League Spartan", true, false, 27};
        st.fill = suitColour(suit);
        drawTextCentred(cr, i == 1 ? "A" : (i == 0 ? "K" : "Q"), 14, 17, st);
        drawPip(cr, suit, 14, 39, 15);
        drawPip(cr, suit, kCardW / 2.0, kCardH / 2.0 + 6, 40);
        drawCardEdge(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // Painted after the clip is lifted, so its full width shows. A 4 pixel line at 9 covers 7 to
    // 11 and hides the clipped edge at 8.
    roundedRect(cr, 9, 9, w - 18, h - 18, 47);
    setColour(cr, hex(0xf2c14e));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

} // namespace

// Appends to out without clearing it or looking for an existing path. Routines with the plain
// signature are stored directly; those needing a further argument are wrapped in a lambda that
// fixes it. The sizes here matter, since many routines use fixed pixel offsets made for them.
void addInterfacePictures(Pictures& out) {
    out.push_back({"theme/xiangkuan.png", 540, 380, drawChapterFrame});
    out.push_back({"theme/lock.png", 110, 130, drawPadlock});
    out.push_back({"theme/item_back.png", 150, 120,
                   [](cairo_t* cr, int w, int h) { drawLevelTile(cr, w, h, false); }});
    out.push_back({"theme/itemlock_back.png", 150, 120,
                   [](cairo_t* cr, int w, int h) { drawLevelTile(cr, w, h, true); }});
    out.push_back(
        {"theme/star.png", 110, 44, [](cairo_t* cr, int w, int h) { drawStarBadge(cr, w, h, 1); }});
    out.push_back({"theme/twostar.png", 110, 44,
                   [](cairo_t* cr, int w, int h) { drawStarBadge(cr, w, h, 2); }});
    out.push_back({"theme/threestar.png", 110, 44,
                   [](cairo_t* cr, int w, int h) { drawStarBadge(cr, w, h, 3); }});
    out.push_back({"ui/left_deck.png", 250, 170,
                   [](cairo_t* cr, int w, int h) { drawDeckHolder(cr, w, h, true); }});
    out.push_back({"ui/right_deck.png", 130, 170,
                   [](cairo_t* cr, int w, int h) { drawDeckHolder(cr, w, h, false); }});
    out.push_back({"ui/level_instruction.png", 300, 150, drawLevelBanner});
    out.push_back({"ui/gold_holder.png", 280, 90, drawScoreHolder});
    out.push_back({"ui/chest.png", 120, 100, drawChest});
    out.push_back({"ui/gui_pause.png", 180, 64, drawCaptionPlate});
    out.push_back({"ui/score_window.png", 644, 497, drawDialogWindow});
    out.push_back({"ui/more_tag.png", 100, 100, drawMoreTag});
    out.push_back({"ui/video.png", 110, 80, drawVideoButton});
    out.push_back({"ui/points.png", 140, 120, drawCoinPackage});
    out.push_back({"ui/ms_sound_on.png", 80, 80, [](cairo_t* cr, int w, int h) {
                       drawRoundButton(cr, w, h, hex(0x9a6aff), hex(0x4a2aa0));
                       drawSpeaker(cr, w / 2.0 - 2, h / 2.0, w * 0.5);
                   }});
    out.push_back({"ui/ms_music_on.png", 80, 80, [](cairo_t* cr, int w, int h) {
                       drawRoundButton(cr, w, h, hex(0x9a6aff), hex(0x4a2aa0));
                       drawNote(cr, w / 2.0, h / 2.0, w * 0.5);
                   }});
    // Both off pictures use the bare cross with no button plate, so the area around it stays
    // transparent if the canvas starts that way.
    out.push_back({"ui/ms_sound_off.png", 80, 80, drawRedCross});
    out.push_back({"ui/ms_music_off.png", 80, 80, drawRedCross});
    out.push_back(
        {"ui/left2.png", 60, 100, [](cairo_t* cr, int w, int h) { drawArrow(cr, w, h, false); }});
    out.push_back(
        {"ui/right2.png", 60, 100, [](cairo_t* cr, int w, int h) { drawArrow(cr, w, h, true); }});
    out.push_back({"start/shop.png", 90, 90, drawShopButton});
    out.push_back({"icon/gloamdeck.png", 256, 256, drawAppIcon});
}

} // namespace art

// The card table's holders and head-up display pieces.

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

// The wide holder has a slot that follows the picture's width; the narrow one has a slot cut for a
// single card and a faint star in it.
void drawDeckHolder(cairo_t* cr, int w, int h, bool wide) {
    PlateLook look{hex(0x3b2a6e, 0.85), hex(0x1e1644, 0.85), hex(0xd9a23a), hex(0x4a2a08)};
    drawPlate(cr, 6, 6, w - 12, h - 12, 20, look);
    // An engraved slot where the cards rest.
    double sw = wide ? w - 40 : kCardW + 12, sh = kCardH + 8;
    // Centres the slot: at a width of 250 the wide slot is 210 across and starts at 20. The narrow
    // slot leaves 6 units beside the card and both leave 4 above and below it.
    double sx = (w - sw) / 2, sy = (h - sh) / 2;
    roundedRect(cr, sx, sy, sw, sh, 10);
    setColour(cr, hex(0x0c0824, 0.45));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_set_dash(cr, (const double[]){5, 4}, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays in the context until changed, so it is cleared before anything else
    // is stroked.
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
    // At a width of 300 the cords start at 66 and 234 and lean 10 inwards. They run 6 below the
    // board's top edge and are drawn first, so the board is painted over their ends.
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
    // The stars sit in the 14 unit border that the dark inner panel leaves at each side.
    for (double x : {bx + 8.0, bx + bw - 8.0}) {
        starPath(cr, x, by + bh / 2, 9, 4, 5);
        setColour(cr, hex(0xffd23c));
        cairo_fill(cr);
    }
}

// The level's plaque. The table writes the level ("1-1") turned 8 degrees, rising to the right,
// centred 140 by 78 points from the screen's top-left corner, and shows this picture from that
// corner at 0.9: the board hangs turned with the caption and centred on it.
void drawLevelPlate(cairo_t* cr, int w, int h) {
    (void)w;
    (void)h;
    // Dividing by 0.9 cancels the scale at which the picture is shown, putting the centre near
    // (155.6, 86.7). As y points down, a negative angle lifts the right side.
    const double cx = 140 / 0.9, cy = 78 / 0.9, turn = -8 * M_PI / 180;
    const double bw = 262, bh = 104;
    // Turns a point given relative to the board's centre into picture coordinates, matching the
    // translate and rotate used for the board below. The cords need it because their upper ends
    // stay on the untilted top edge. The right cord's end (78.6, -44) comes out near (227, 32),
    // the left one's near (72, 54).
    auto onBoard = [&](double lx, double ly, double& x, double& y) {
        x = cx + lx * std::cos(turn) - ly * std::sin(turn);
        y = cy + lx * std::sin(turn) + ly * std::cos(turn);
    };
    // Two cords from the top edge to the board's shoulders.
    for (double side : {-1.0, 1.0}) {
        double x = 0, y = 0;
        onBoard(side * bw * 0.3, -bh / 2 + 8, x, y);
        cairo_move_to(cr, x - side * 10, 0);
        cairo_line_to(cr, x, y);
        setColour(cr, hex(0xd9a23a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    // Translating before rotating makes the board turn about its own centre instead of the
    // picture's corner.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    PlateLook look{hex(0x6a43b8), hex(0x35246e), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, -bw / 2, -bh / 2, bw, bh, 24, look);
    roundedRect(cr, -bw / 2 + 14, -bh / 2 + 12, bw - 28, bh - 24, 16);
    setColour(cr, hex(0x140c34, 0.35));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (double x : {-bw / 2 + 8, bw / 2 - 8}) {
        starPath(cr, x, 0, 9, 4, 5);
        setColour(cr, hex(0xffd23c));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The score is written at 60% of the height from the bottom, so the window for it sits high.
void drawScoreHolder(cairo_t* cr, int w, int h) {
    // A corner radius of half the plate's height gives round ends: at a height of 90 the plate is
    // 78 tall with radius 39.
    PlateLook look{hex(0x6a43b8), hex(0x2c1f5e), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, 8, 2, w - 16, h - 12, (h - 12) / 2.0, look);
    // The window's vertical place is fixed for the 90 high picture: it spans 13 to 61, centred on
    // 37, close to the score's line at 36 from the top.
    roundedRect(cr, 40, 13, w - 80, 48, 24);
    setColour(cr, hex(0x120a30, 0.5));
    cairo_fill(cr);
    for (double x : {24.0, w - 24.0}) {
        drawAwardStar(cr, x, 38, 13);
    }
}

// Painted from back to front: shadow, lid, glow, coins, body, fittings, sparkles. The order
// matters, since the body has to hide the lower edges of the coins to make them look as if they
// lie inside.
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
    // Lid and body go into one path and are filled together, so the chest casts a single shadow.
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
    circlePath(cr, w / 2.0, y - 12, 30);
    // The glow fades to zero alpha exactly at the circle's radius, so no edge shows.
    setPattern(cr,
               radial(w / 2.0, y - 12, 2, 30, {{0, hex(0xffe27a, 0.7)}, {1, hex(0xffe27a, 0)}}));
    cairo_fill(cr);
    // Coins heaped in the open chest.
    Rng rng(101);
    for (int i = 0; i < 14; ++i) {
        // In the 120 by 100 picture the centres fall between 24 and 96 across and 22 and 38 down,
        // while the body starts at 36.
        double cx = rng.range(x + 14, x + cw - 14), cy = rng.range(y - 14, y + 2);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The squash applies to the circle alone, giving a coin 9 by about 5 in radius. Restoring
        // before the stroke keeps the rim equally thick all round.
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
    for (double px : {x + 16, x + cw - 16}) {
        cairo_rectangle(cr, px - 5, y, 10, ch);
        setPattern(cr, linear(px - 5, 0, px + 5, 0, {{0, hex(0xf6d27a)}, {1, hex(0xa8701e)}}));
        cairo_fill(cr);
    }
    // The rim band comes after the two straps so that it crosses over their tops.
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
    // The sparkles are kept at least 6 above the body, over the lid and the heap.
    for (int i = 0; i < 4; ++i) {
        starPath(cr, rng.range(x + 10, x + cw - 10), rng.range(4, y - 6), 5, 1.2, 4);
        setColour(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
}

} // namespace

// The small plate the deck's count is written on.
void drawDeckCount(cairo_t* cr, int w, int h) {
    // The inset of 2 leaves room for the border, whose outer half reaches 1 unit past the outline.
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    setPattern(cr, linear(0, 2, 0, h - 2, {{0, hex(0x3b2a6e)}, {1, hex(0x140e34)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void addTableUiPictures(Pictures& out) {
    // The lambdas fix the extra `wide` argument, since a picture's drawing function takes just the
    // context and the size.
    out.push_back({"ui/left_deck.png", 250, 170,
                   [](cairo_t* cr, int w, int h) { drawDeckHolder(cr, w, h, true); }});
    out.push_back({"ui/right_deck.png", 130, 170,
                   [](cairo_t* cr, int w, int h) { drawDeckHolder(cr, w, h, false); }});
    out.push_back({"ui/level_instruction.png", 300, 150, drawLevelBanner});
    // The drawing ignores this size, so the two must be kept in step: the tilted board reaches
    // from about 19 to 293 across and 17 to 156 down.
    out.push_back({"ui/level_plate.png", 300, 165, drawLevelPlate});
    out.push_back({"ui/gold_holder.png", 280, 90, drawScoreHolder});
    out.push_back({"ui/chest.png", 120, 100, drawChest});
    out.push_back({"ui/deck_count.png", 46, 30, drawDeckCount});
}

} // namespace art

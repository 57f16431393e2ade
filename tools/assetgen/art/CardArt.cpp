// The card faces, the back, the hammer and sword cards and the hint glow.

#include "art/ArtCanvas.h"
#include "art/CardParts.h"
#include "art/Picture.h"
#include "art/SuitArt.h"

#include <cmath>
#include <cstdio>

namespace art {

namespace {

// Turns 1 to 13 into the corner text, so 1 gives A and 11 gives J. The index is not range-checked,
// so callers must stay within 0 to 13; slot 0 is a filler that lets the rank index the table
// directly.
const char* rankText(int rank) {
    static const char* names[] = {"",  "A", "2", "3",  "4", "5", "6",
                                  "7", "8", "9", "10", "J", "Q", "K"};
    return names[rank];
}

// Pip centres for ranks 2 to 10; the lower half is drawn upside down.
struct PipSpot {
    double x, y;
};

// Builds the layout in card units for the 86 by 138 card, whose centre is (43, 69). The outer
// columns lie 12 to either side of it and the end rows 42 above and below, so the layouts are
// symmetric about the centre, apart from rank 7 with its single extra pip. A rank outside 2 to 10
// returns an empty list.
std::vector<PipSpot> pipSpots(int rank) {
    const double l = 31, m = 43, r = 55;
    const double top = 27, bottom = 111, mid = 69;
    // The outer columns of 9 and 10 hold four pips, so the span of 84 is cut in thirds: q1 is 27 +
    // 28 = 55 and q2 is 27 + 56 = 83.
    const double q1 = top + (bottom - top) / 3, q2 = top + 2 * (bottom - top) / 3;
    std::vector<PipSpot> s;
    auto corners = [&] { s.insert(s.end(), {{l, top}, {r, top}, {l, bottom}, {r, bottom}}); };
    switch (rank) {
    case 2:
        s = {{m, top}, {m, bottom}};
        break;
    case 3:
        s = {{m, top}, {m, mid}, {m, bottom}};
        break;
    case 4:
        corners();
        break;
    case 5:
        corners();
        s.push_back({m, mid});
        break;
    case 6:
        corners();
        s.insert(s.end(), {{l, mid}, {r, mid}});
        break;
    case 7:
        corners();
        // The seventh pip goes halfway between the top and middle rows, at y (27 + 69) / 2 = 48;
        // rank 8 adds its mirror image at 90.
        s.insert(s.end(), {{l, mid}, {r, mid}, {m, (top + mid) / 2}});
        break;
    case 8:
        corners();
        s.insert(s.end(), {{l, mid}, {r, mid}, {m, (top + mid) / 2}, {m, (mid + bottom) / 2}});
        break;
    case 9:
        corners();
        s.insert(s.end(), {{l, q1}, {r, q1}, {l, q2}, {r, q2}, {m, mid}});
        break;
    case 10:
        corners();
        // The two centre pips sit between the outer rows, at y (27 + 55) / 2 = 41 and (83 + 111) /
        // 2 = 97, which leaves the middle of the card empty.
        s.insert(s.end(),
                 {{l, q1}, {r, q1}, {l, q2}, {r, q2}, {m, (top + q1) / 2}, {m, (q2 + bottom) / 2}});
        break;
    default:
        break;
    }
    return s;
}

// The top half of a court card's portrait, its figure down to the card's middle (y 69): the
// King crowned and bearded in an ermine collar, the Queen with a tiara and long hair, the Jack
// in a plumed cap. Robes in the suit's colour, a small pip beside the head.
void drawCourtHalf(cairo_t* cr, int rank, int suit) {
    // Parts are painted from back to front, so later ones hide the joins of earlier ones: the robe
    // covers the ends of the Queen's hair, the head covers the top of the neck, and the headwear
    // sits over the hair.
    const Rgba ink = suitColour(suit);
    const Rgba skin = hex(0xf4cda6), skinShade = hex(0xd9a47c);
    const Rgba gold = hex(0xe8b53a), goldDark = hex(0x9c6a12);
    // Rank 13 is the King and 12 the Queen; whatever else arrives is drawn as the Jack, here and
    // in the branches below.
    const Rgba hair = rank == 13 ? hex(0xb8b0a4) : rank == 12 ? hex(0xc07a2a) : hex(0x5a3a1e);
    const double cx = 43, headY = 38, r = 7.5;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // The Queen's long hair falls behind her shoulders.
    if (rank == 12) {
        cairo_move_to(cr, cx - 9, headY - 4);
        cairo_curve_to(cr, cx - 13, headY + 8, cx - 12, headY + 16, cx - 9, headY + 20);
        cairo_line_to(cr, cx + 9, headY + 20);
        cairo_curve_to(cr, cx + 12, headY + 16, cx + 13, headY + 8, cx + 9, headY - 4);
        cairo_close_path(cr);
        setColour(cr, hair);
        cairo_fill(cr);
    }
    // Shoulders and robe, widening down to the card's middle so that the two halves meet there
    // as two torsos, not one round body.
    cairo_move_to(cr, cx - 20, 69.5);
    // The robe ends at 69.5, half a unit past the middle, so the upright and the turned half
    // overlap by one unit and leave no gap. At 20 to either side it spans 23 to 63, just inside
    // the panel's 22 to 64.
    cairo_curve_to(cr, cx - 19.5, 59, cx - 15, 51, cx - 5, 49);
    cairo_line_to(cr, cx + 5, 49);
    cairo_curve_to(cr, cx + 15, 51, cx + 19.5, 59, cx + 20, 69.5);
    cairo_close_path(cr);
    setPattern(cr,
               linear(cx - 21, 0, cx + 21, 0,
                      {{0, darker(ink, 0.25)}, {0.5, lighter(ink, 0.15)}, {1, darker(ink, 0.3)}}));
    cairo_fill_preserve(cr);
    setColour(cr, darker(ink, 0.45));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The robe's front band.
    cairo_rectangle(cr, cx - 2.5, 50, 5, 19);
    setColour(cr, gold);
    cairo_fill(cr);
    // Neck.
    cairo_rectangle(cr, cx - 2.5, headY + 5, 5, 6);
    setColour(cr, skinShade);
    cairo_fill(cr);
    // Collar: ermine for the King, gold for the others.
    cairo_move_to(cr, cx - 12, 50);
    cairo_curve_to(cr, cx - 6, 56, cx + 6, 56, cx + 12, 50);
    cairo_curve_to(cr, cx + 6, 52, cx - 6, 52, cx - 12, 50);
    cairo_close_path(cr);
    setColour(cr, rank == 13 ? hex(0xfffaf0) : gold);
    cairo_fill_preserve(cr);
    setColour(cr, rank == 13 ? hex(0x9a948a) : goldDark);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    if (rank == 13) {
        for (double dx : {-7.0, 0.0, 7.0}) {
            circlePath(cr, cx + dx, 52.5, 0.8);
            setColour(cr, hex(0x201814));
            cairo_fill(cr);
        }
    }
    if (rank == 12) {
        // A necklace with a drop.
        circlePath(cr, cx, 55.5, 1.6);
        setColour(cr, lighter(ink, 0.3));
        cairo_fill(cr);
    }
    // Head.
    circlePath(cr, cx, headY, r);
    setPattern(cr, radial(cx - 2, headY - 2, 1, r + 1, {{0, skin}, {1, skinShade}}));
    cairo_fill(cr);
    // Hair framing the face (the Jack's and Queen's above the brow, the King's at the sides).
    cairo_new_path(cr);
    // With y pointing down, angles from pi to two pi run over the top of the head, so this arc
    // passes above the face from left to right, and the curve back at brow height closes the cap
    // of hair.
    cairo_arc(cr, cx, headY, r + 0.6, M_PI * 1.05, M_PI * 1.95);
    cairo_line_to(cr, cx + r * 0.6, headY - r * 0.45);
    cairo_curve_to(cr, cx + 2, headY - r * 0.8, cx - 2, headY - r * 0.8, cx - r * 0.6,
                   headY - r * 0.45);
    cairo_close_path(cr);
    setColour(cr, hair);
    cairo_fill(cr);
    // Eyes and mouth.
    for (double dx : {-2.7, 2.7}) {
        circlePath(cr, cx + dx, headY - 0.5, 0.9);
        setColour(cr, hex(0x2a1a10));
        cairo_fill(cr);
    }
    if (rank == 13) {
        // A full beard and moustache.
        cairo_move_to(cr, cx - r + 0.5, headY + 0.5);
        cairo_curve_to(cr, cx - r, headY + 9, cx - 2, headY + 11, cx, headY + 11.5);
        cairo_curve_to(cr, cx + 2, headY + 11, cx + r, headY + 9, cx + r - 0.5, headY + 0.5);
        cairo_curve_to(cr, cx + 3, headY + 3.5, cx - 3, headY + 3.5, cx - r + 0.5, headY + 0.5);
        cairo_close_path(cr);
        setColour(cr, hair);
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, cx, headY + 2, 2.4, M_PI * 0.2, M_PI * 0.8);
        setColour(cr, hex(0xa8423a));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    // Headwear.
    cairo_new_path(cr);
    if (rank == 13) {
        cairo_move_to(cr, cx - 8, headY - 5);
        cairo_line_to(cr, cx - 9, headY - 15);
        cairo_line_to(cr, cx - 4.5, headY - 10);
        cairo_line_to(cr, cx, headY - 17);
        cairo_line_to(cr, cx + 4.5, headY - 10);
        cairo_line_to(cr, cx + 9, headY - 15);
        cairo_line_to(cr, cx + 8, headY - 5);
        cairo_close_path(cr);
    } else if (rank == 12) {
        cairo_move_to(cr, cx - 7, headY - 5);
        cairo_line_to(cr, cx - 4, headY - 10);
        cairo_line_to(cr, cx - 2, headY - 8);
        cairo_line_to(cr, cx, headY - 13);
        cairo_line_to(cr, cx + 2, headY - 8);
        cairo_line_to(cr, cx + 4, headY - 10);
        cairo_line_to(cr, cx + 7, headY - 5);
        cairo_curve_to(cr, cx + 3, headY - 6.5, cx - 3, headY - 6.5, cx - 7, headY - 5);
        cairo_close_path(cr);
    }
    // The King's and Queen's branches above built a path without painting it, and it gets its gold
    // here. For the Jack that path is still empty, so his cap is drawn from scratch.
    if (rank >= 12) {
        setPattern(cr,
                   linear(0, headY - 17, 0, headY - 5, {{0, lighter(gold, 0.35)}, {1, goldDark}}));
        cairo_fill_preserve(cr);
        setColour(cr, darker(goldDark, 0.3));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        circlePath(cr, cx, headY - (rank == 13 ? 8 : 7.5), 1.4);
        setColour(cr, lighter(ink, 0.25));
        cairo_fill(cr);
    } else {
        // The Jack's cap, tipped, with its plume.
        cairo_save(cr);
        // A circle of radius 10 squeezed to 0.42 of its height gives an ellipse 20 by 8.4, turned
        // by about ten degrees. Cairo stores path points already transformed and a restore does
        // not drop the path, so the ellipse survives it and can be filled afterwards in normal
        // coordinates.
        cairo_translate(cr, cx - 1, headY - 6.5);
        cairo_rotate(cr, -0.18);
        cairo_scale(cr, 1, 0.42);
        circlePath(cr, 0, 0, 10);
        cairo_restore(cr);
        setColour(cr, darker(ink, 0.1));
        cairo_fill(cr);
        cairo_move_to(cr, cx + 4, headY - 8);
        cairo_curve_to(cr, cx + 6, headY - 18, cx + 14, headY - 21, cx + 18, headY - 17);
        cairo_curve_to(cr, cx + 12, headY - 16, cx + 9, headY - 12, cx + 8, headY - 8);
        cairo_close_path(cr);
        setColour(cr, hex(0xfff1c4));
        cairo_fill_preserve(cr);
        setColour(cr, goldDark);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    // What each holds: the King a sceptre, the Queen a flower, the Jack a halberd.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (rank == 13) {
        cairo_move_to(cr, cx + 12, 66);
        cairo_line_to(cr, cx + 15, 47);
        setColour(cr, goldDark);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        circlePath(cr, cx + 15.3, 45, 2.6);
        setColour(cr, gold);
        cairo_fill(cr);
    } else if (rank == 12) {
        cairo_move_to(cr, cx - 11, 64);
        cairo_curve_to(cr, cx - 12, 58, cx - 14, 54, cx - 14, 50);
        setColour(cr, hex(0x3a7a3a));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        for (int petal = 0; petal < 5; ++petal) {
            // Five petals 72 degrees apart, 2 units out from (29, 48.5); with a radius of 1.7 they
            // overlap into one blossom around the stem's end.
            const double a = petal * 2 * M_PI / 5;
            circlePath(cr, cx - 14 + 2 * std::cos(a), 48.5 + 2 * std::sin(a), 1.7);
            setColour(cr, lighter(ink, 0.35));
            cairo_fill(cr);
        }
        circlePath(cr, cx - 14, 48.5, 1.1);
        setColour(cr, gold);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, cx + 14, 68);
        cairo_line_to(cr, cx + 16, 36);
        setColour(cr, hex(0x7a5230));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + 16.2, 33);
        cairo_line_to(cr, cx + 19.5, 38);
        cairo_line_to(cr, cx + 16, 40);
        cairo_close_path(cr);
        setColour(cr, hex(0xc8ccd4));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x5a606a));
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    // The robe's hem, where the two halves meet.
    cairo_move_to(cr, cx - 16, 67);
    cairo_line_to(cr, cx + 16, 67);
    setColour(cr, gold);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A small pip by the head says the suit from this end too.
    cairo_new_path(cr);
    drawPip(cr, suit, cx - 14, headY - 9, 8);
    cairo_restore(cr);
}

// Draws one complete face: paper and corner indices, then an ace, pips or a portrait depending on
// rank, and the edge at the end. Anything above 10 falls into the court branch, so the caller has
// to keep rank within 1 to 13.
void drawFace(cairo_t* cr, int suit, int rank) {
    drawCardBlank(cr);
    Rgba ink = suitColour(suit);
    drawCardIndex(cr, rankText(rank), ink, [&](cairo_t* c, double x, double y, double size) {
        drawPip(c, suit, x, y, size);
    });
    if (rank == 1) {
        // The ace: one large pip in a faint ring.
        circlePath(cr, 43, 69, 29);
        setColour(cr, withAlpha(ink, 0.12));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        dropShadow(cr, 0, 2, 4, withAlpha(ink, 0.35),
                   [&](cairo_t* c) { drawPip(c, suit, 43, 69, 42); });
        drawPip(cr, suit, 43, 69, 42);
    } else if (rank <= 10) {
        // Crowded layouts get slightly smaller pips so that they keep clear of one another.
        double size = rank >= 9 ? 14 : (rank >= 7 ? 15 : 16);
        for (const PipSpot& p : pipSpots(rank)) {
            // The limit is 70 rather than 69 so that a pip in the middle row stays upright; those
            // at 83, 90, 97 and 111 are turned.
            drawPip(cr, suit, p.x, p.y, size, p.y > 70);
        }
    } else {
        // Court cards: the figure's half-length portrait on a tinted panel, once upright and
        // once turned, as a court card is read from either end.
        const double x = 22, y = 13, w = 42, h = 112;
        roundedRect(cr, x, y, w, h, 6);
        setPattern(cr, linear(0, y, 0, y + h,
                              {{0, mix(hex(0xfff6e0), ink, 0.12)},
                               {0.5, mix(hex(0xfff6e0), ink, 0.22)},
                               {1, mix(hex(0xfff6e0), ink, 0.12)}}));
        cairo_fill(cr);
        cairo_save(cr);
        // The fill used up the path, so the panel's shape is built again for the clip, which holds
        // both portraits inside it until the restore.
        roundedRect(cr, x, y, w, h, 6);
        cairo_clip(cr);
        drawCourtHalf(cr, rank, suit);
        // Read from the last call to the first, these three move the centre to the origin, turn by
        // 180 degrees and move it back. A head at (43, 38) thus lands at (43, 100).
        cairo_translate(cr, 43, 69);
        cairo_rotate(cr, M_PI);
        cairo_translate(cr, -43, -69);
        drawCourtHalf(cr, rank, suit);
        cairo_restore(cr);
        // A band across the middle parts the two busts.
        cairo_rectangle(cr, x + 1, 66.5, w - 2, 5);
        setColour(cr, mix(hex(0xfff6e0), ink, 0.08));
        cairo_fill(cr);
        for (double lineY : {66.5, 71.5}) {
            cairo_move_to(cr, x + 1, lineY);
            cairo_line_to(cr, x + w - 1, lineY);
        }
        setColour(cr, hex(0xc8962e, 0.9));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // An inset of 0.75, half the line width, puts the border's outer side exactly on the
        // panel's edge.
        roundedRect(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, 6);
        setColour(cr, hex(0xe6b54a));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    drawCardEdge(cr);
}

void drawBack(cairo_t* cr) {
    const double w = kCardW, h = kCardH;
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, kCardRadius);
    setColour(cr, hex(0xf4ecda));
    cairo_fill(cr);
    double ix = 5, iy = 5, iw = w - 10, ih = h - 10;
    roundedRect(cr, ix, iy, iw, ih, 5);
    setPattern(cr, linear(0, iy, 0, iy + ih,
                          {{0, hex(0x4a2f7d)}, {0.55, hex(0x2c2566)}, {1, hex(0x1a1a45)}}));
    // The same path is filled and then becomes the clip, so the lattice and the stars stop at the
    // panel's edge.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // A fine lattice of gold.
    setColour(cr, hex(0xe6bd5c, 0.16));
    cairo_set_line_width(cr, 1);
    // Both lines run at 45 degrees, crossing the card's full height while moving the same distance
    // sideways. Starting at -h brings the falling lines into the lower left corner; whatever lies
    // outside the panel is clipped.
    for (double d = -h; d < w + h; d += 9) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d + h, 0);
        cairo_line_to(cr, d, h);
    }
    // One stroke for the whole lattice keeps the crossings as faint as the lines; stroking them
    // one by one would add up the 0.16 alpha there.
    cairo_stroke(cr);
    // Tiny stars.
    Rng rng(77);
    for (int i = 0; i < 26; ++i) {
        double sx = rng.range(ix + 4, ix + iw - 4), sy = rng.range(iy + 4, iy + ih - 4);
        starPath(cr, sx, sy, rng.range(1.2, 2.4), 0.6, 4);
        setColour(cr, hex(0xfff1c4, rng.range(0.35, 0.8)));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Medallion: a crescent moon in a gold ring.
    double cx = w / 2, cy = h / 2;
    glow(cr, 8, hex(0xffd27a, 0.5), 1, [&](cairo_t* c) {
        circlePath(c, cx, cy, 20);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    circlePath(cr, cx, cy, 21);
    setPattern(cr, radial(cx, cy - 6, 2, 24, {{0, hex(0x5a3f96)}, {1, hex(0x241d55)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xe6bd5c));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    crescentPath(cr, cx - 2, cy, 13, 7, -5, 11);
    setPattern(
        cr, linear(cx - 14, cy - 14, cx + 10, cy + 14, {{0, hex(0xfff4cf)}, {1, hex(0xf0c15a)}}));
    cairo_fill(cr);
    starPath(cr, cx + 8, cy + 6, 4, 1.6, 4);
    setColour(cr, hex(0xfff4cf));
    cairo_fill(cr);
    roundedRect(cr, ix + 2.5, iy + 2.5, iw - 5, ih - 5, 4);
    setColour(cr, hex(0xe6bd5c, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    drawCardEdge(cr);
}

void drawHammerCard(cairo_t* cr) {
    drawCardBlank(cr, hex(0xfff6e0), hex(0xf2dfb4));
    Rgba ink = hex(0x7a3d12);
    drawCardIndex(cr, "A", ink, [&](cairo_t* c, double x, double y, double size) {
        starPath(c, x, y, size * 0.55, size * 0.24, 5);
        setColour(c, hex(0xd08a1c));
        cairo_fill(c);
    });
    // A warm burst behind the hammer: it is a prize, not a playing card.
    cairo_save(cr);
    cairo_translate(cr, 43, 69);
    // Sixteen wedges, 22.5 degrees apart, make a full turn. Points are fixed in place as they are
    // added, so later rotations leave the earlier wedges alone. The gradient is fully transparent
    // at radius 52, before the wedges end at 58, and so hides their cut ends.
    for (int i = 0; i < 16; ++i) {
        cairo_rotate(cr, M_PI / 8);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -6, -58);
        cairo_line_to(cr, 6, -58);
        cairo_close_path(cr);
    }
    setPattern(cr, radial(0, 0, 4, 52, {{0, hex(0xffd36b, 0.8)}, {1, hex(0xffb347, 0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 45, 72);
    cairo_rotate(cr, -0.6);
    // The silhouette for the shadow, in the hammer's own turned frame. The visible handle and head
    // below repeat these rectangles, so a change to one must be made to the other.
    auto hammer = [](cairo_t* c) {
        roundedRect(c, -4, -14, 8, 58, 3);   // handle
        roundedRect(c, -19, -30, 38, 18, 4); // head
    };
    dropShadow(cr, 2, 3, 4, hex(0x3a2008, 0.45), [&](cairo_t* c) {
        hammer(c);
        cairo_fill(c);
    });
    roundedRect(cr, -4, -14, 8, 58, 3);
    setPattern(
        cr, linear(-4, 0, 4, 0, {{0, hex(0x8a5326)}, {0.45, hex(0xc98a4c)}, {1, hex(0x6b3c17)}}));
    cairo_fill(cr);
    for (double y : {24.0, 30.0, 36.0}) {
        cairo_rectangle(cr, -4.5, y, 9, 2.5);
        setColour(cr, hex(0x4d2b6e));
        cairo_fill(cr);
    }
    roundedRect(cr, -19, -30, 38, 18, 4);
    setPattern(cr, linear(0, -30, 0, -12,
                          {{0, hex(0xe9eef5)}, {0.45, hex(0xa8b2c2)}, {1, hex(0x5d6778)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3b4250));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, -6, -31, 12, 20);
    setPattern(cr,
               linear(-6, 0, 6, 0, {{0, hex(0xd7a23a)}, {0.5, hex(0xffe08a)}, {1, hex(0xa8741c)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    drawCardEdge(cr, hex(0xb07a2a));
}

void drawSwordCard(cairo_t* cr, int number) {
    drawCardBlank(cr, hex(0xeef1fb), hex(0xcdd5ee));
    Rgba ink = hex(0x3a3f8f);
    drawCardIndex(cr, rankText(number), ink, [&](cairo_t* c, double x, double y, double size) {
        // A small sword as the pip.
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_move_to(c, 0, -size * 0.55);
        cairo_line_to(c, size * 0.14, -size * 0.1);
        cairo_line_to(c, size * 0.14, size * 0.2);
        cairo_line_to(c, -size * 0.14, size * 0.2);
        cairo_line_to(c, -size * 0.14, -size * 0.1);
        cairo_close_path(c);
        cairo_rectangle(c, -size * 0.38, size * 0.2, size * 0.76, size * 0.12);
        cairo_rectangle(c, -size * 0.08, size * 0.3, size * 0.16, size * 0.22);
        setColour(c, ink);
        cairo_fill(c);
        cairo_restore(c);
    });
    // Faint rays behind the blade.
    cairo_save(cr);
    cairo_translate(cr, 46, 72);
    for (int i = 0; i < 12; ++i) {
        cairo_rotate(cr, M_PI / 6);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -5, -60);
        cairo_line_to(cr, 5, -60);
        cairo_close_path(cr);
    }
    setPattern(cr, radial(0, 0, 5, 55, {{0, hex(0xffffff, 0.7)}, {1, hex(0x9aa6e0, 0)}}));
    cairo_fill(cr);
    // Twelve steps of 30 degrees have brought the frame back round, so this turn of about 29
    // degrees clockwise is the sword's whole tilt, with nothing left over from the rays.
    cairo_rotate(cr, 0.5);
    // Blade, guard, grip and pommel as one shape for the shadow; the coloured pieces below use the
    // same numbers and must be kept in step.
    auto sword = [](cairo_t* c) {
        cairo_move_to(c, 0, -50);
        cairo_line_to(c, 6, -40);
        cairo_line_to(c, 6, 16);
        cairo_line_to(c, -6, 16);
        cairo_line_to(c, -6, -40);
        cairo_close_path(c);
        roundedRect(c, -17, 15, 34, 7, 3);
        roundedRect(c, -3.5, 21, 7, 20, 2);
        circlePath(c, 0, 44, 5);
    };
    dropShadow(cr, 2, 3, 4, hex(0x1a1d4a, 0.45), [&](cairo_t* c) {
        sword(c);
        cairo_fill(c);
    });
    // Blade: two bevels.
    cairo_move_to(cr, 0, -50);
    cairo_line_to(cr, 6, -40);
    cairo_line_to(cr, 6, 16);
    cairo_line_to(cr, 0, 16);
    cairo_close_path(cr);
    // Dark on the right and light on the left, meeting at x 0, which makes the flat blade look
    // ridged.
    setColour(cr, hex(0x8f9bb5));
    cairo_fill(cr);
    cairo_move_to(cr, 0, -50);
    cairo_line_to(cr, -6, -40);
    cairo_line_to(cr, -6, 16);
    cairo_line_to(cr, 0, 16);
    cairo_close_path(cr);
    setColour(cr, hex(0xf1f5ff));
    cairo_fill(cr);
    cairo_move_to(cr, 0, -46);
    cairo_line_to(cr, 0, 14);
    setColour(cr, hex(0x5f6a85, 0.7));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    roundedRect(cr, -17, 15, 34, 7, 3);
    setPattern(cr, linear(0, 15, 0, 22, {{0, hex(0xffe08a)}, {1, hex(0xb07a1c)}}));
    cairo_fill(cr);
    roundedRect(cr, -3.5, 21, 7, 20, 2);
    setColour(cr, hex(0x5a2f86));
    cairo_fill(cr);
    circlePath(cr, 0, 44, 5);
    setPattern(cr, radial(-1.5, 42.5, 0.5, 5, {{0, hex(0xff9bb0)}, {1, hex(0xb0123a)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    drawCardEdge(cr, hex(0x5a63a8));
}

// A soft golden glow around the card's outline; the centre stays clear.
void drawHintOutline(cairo_t* cr, int w, int h) {
    // The picture is larger than the card and the card is centred in it: for 104 by 156 the margin
    // is 9 on all four sides, which is the room the glow has to spread.
    double x = (w - kCardW) / 2.0, y = (h - kCardH) / 2.0;
    auto ring = [&](cairo_t* c) {
        roundedRect(c, x - 1, y - 1, kCardW + 2, kCardH + 2, kCardRadius + 1);
        cairo_set_line_width(c, 5);
        setColour(c, hex(0xffffff));
        cairo_stroke(c);
    };
    glow(cr, 8, hex(0xffcf4a), 3, ring);
    roundedRect(cr, x - 1, y - 1, kCardW + 2, kCardH + 2, kCardRadius + 1);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, hex(0xfff3c0, 0.95));
    cairo_stroke(cr);
    // Clearing erases to transparent, so the picture needs an alpha channel. The erased area
    // starts 2 units inside the card's edge while the bright line ends 0.25 inside it, so the line
    // survives. The operator stays set afterwards, and anything drawn later on this context would
    // erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundedRect(cr, x + 2, y + 2, kCardW - 4, kCardH - 4, kCardRadius - 1);
    cairo_fill(cr);
}

} // namespace

void drawCardFace(cairo_t* cr, int suit, int rank) {
    drawFace(cr, suit, rank);
}

void drawCardBack(cairo_t* cr) {
    drawBack(cr);
}

// Registers 68 pictures without drawing them; the callbacks run later, when a picture is rendered.
void addCardPictures(Pictures& out) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            char name[64];
            // Numbers run through the suits in blocks of 13: suit 0 takes 01 to 13, suit 3 takes
            // 40 to 52, and rank 5 of suit 2 becomes 31.
            std::snprintf(name, sizeof name, "cards/allCards_%02d.png", rank + 13 * suit);
            // suit and rank are captured by value because the loop variables are gone by the time
            // the callback runs.
            out.push_back({name, kCardW, kCardH,
                           [suit, rank](cairo_t* cr, int, int) { drawFace(cr, suit, rank); }});
        }
    }
    out.push_back(
        {"cards/revers-1.png", kCardW, kCardH, [](cairo_t* cr, int, int) { drawBack(cr); }});
    out.push_back({"cards/card-klucz.png", kCardW, kCardH,
                   [](cairo_t* cr, int, int) { drawHammerCard(cr); }});
    for (int n = 1; n <= 13; ++n) {
        out.push_back({"cards/sword-" + std::to_string(n) + ".png", kCardW, kCardH,
                       [n](cairo_t* cr, int, int) { drawSwordCard(cr, n); }});
    }
    out.push_back({"cards/magic-outline-2.png", 104, 156, drawHintOutline});
}

} // namespace art

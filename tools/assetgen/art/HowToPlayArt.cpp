// The game explaining itself: the four pictures of "How to play" (the play onto the foundation,
// a card turning up once uncovered, the deck, the multiplier and the stars) and the plate of a
// first-time tip with its pointer. The pictures hold no words, so both languages share them.
#include "art/ArtCanvas.h"
#include "art/BannerParts.h"
#include "art/CardParts.h"
#include "art/Picture.h"
#include "art/PlateParts.h"

#include <cmath>

namespace art {

namespace {

constexpr int kPictureW = 240;
constexpr int kPictureH = 140;
constexpr double kCardScale = 0.52;

const Rgba kArrow = hex(0xffd66b);
const Rgba kArrowRim = hex(0x5a3408);

// A card centred on (cx, cy), turned by `degrees`: a face, or the back when rank is 0.
void card(cairo_t* cr, double cx, double cy, double degrees, int suit, int rank,
          double scale = kCardScale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kCardW / 2.0, -kCardH / 2.0);
    dropShadow(cr, 0, 3, 3, hex(0x000000, 0.4), [](cairo_t* c) {
        roundedRect(c, 0, 0, kCardW, kCardH, kCardRadius);
        cairo_fill(c);
    });
    if (rank == 0) {
        drawCardBack(cr);
    } else {
        drawCardFace(cr, suit, rank);
    }
    cairo_restore(cr);
}

// The dark holder the foundation or the deck lies on.
void holder(cairo_t* cr, double x, double y, double w, double h) {
    const PlateLook look{hex(0x3b2a6e), hex(0x1c1444), hex(0xe6bd5c), hex(0x3a2406)};
    drawPlate(cr, x, y, w, h, 8, look);
}

// A gold arrow along a curve from `from` to `to`, bending through `via`, its head at `to`.
void arrow(cairo_t* cr, double fx, double fy, double vx, double vy, double tx, double ty) {
    const double angle = std::atan2(ty - vy, tx - vx);
    const double head = 11;
    auto shape = [&](cairo_t* c, double width) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(c, fx, fy);
        cairo_curve_to(c, vx, vy, vx, vy, tx - std::cos(angle) * head * 0.6,
                       ty - std::sin(angle) * head * 0.6);
        cairo_set_line_width(c, width);
        cairo_stroke(c);
        cairo_move_to(c, tx, ty);
        cairo_line_to(c, tx - head * std::cos(angle - 0.5), ty - head * std::sin(angle - 0.5));
        cairo_line_to(c, tx - head * std::cos(angle + 0.5), ty - head * std::sin(angle + 0.5));
        cairo_close_path(c);
    };
    setColour(cr, kArrowRim);
    shape(cr, 8);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    setColour(cr, kArrow);
    shape(cr, 4);
    cairo_fill(cr);
}

// Rings spreading where a finger touched.
void tapRings(cairo_t* cr, double cx, double cy) {
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, cx, cy, 6 + 7 * i);
        setColour(cr, hex(0xffffff, 0.85 - 0.25 * i));
        cairo_set_line_width(cr, 2.5 - 0.5 * i);
        cairo_stroke(cr);
    }
    circlePath(cr, cx, cy, 4);
    setColour(cr, hex(0xffffff, 0.9));
    cairo_fill(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, 4, hex(0xffe9a8, 0.8), 1, [&](cairo_t* c) {
        starPath(c, cx, cy, r, r * 0.25, 4);
        cairo_fill(c);
    });
    starPath(cr, cx, cy, r, r * 0.25, 4);
    setColour(cr, hex(0xfff6d8));
    cairo_fill(cr);
}

// A 6 and an 8 going onto the 7 on the foundation.
void drawPlayOneApart(cairo_t* cr, int w, int) {
    holder(cr, w / 2.0 - 34, 62, 68, 74);
    card(cr, w / 2.0, 99, 0, 1, 7);
    card(cr, 44, 52, -10, 0, 6);
    card(cr, w - 44, 52, 10, 2, 8);
    arrow(cr, 70, 30, 96, 22, 104, 70);
    arrow(cr, w - 70, 30, w - 96, 22, w - 104, 70);
}

// The card lying on a face-down one leaves, and the one beneath turns up where it lay.
void drawUncover(cairo_t* cr, int, int) {
    card(cr, 50, 52, 0, 0, 0);
    card(cr, 62, 88, 4, 3, 5);
    arrow(cr, 98, 74, 116, 60, 138, 74);
    // Where the card that left lay, in a dashed outline.
    cairo_save(cr);
    cairo_translate(cr, 192, 88);
    cairo_rotate(cr, 4 * M_PI / 180.0);
    roundedRect(cr, -kCardW * kCardScale / 2, -kCardH * kCardScale / 2, kCardW * kCardScale,
                kCardH * kCardScale, 4);
    const double dash[] = {5, 4};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, hex(0xfff6d8, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    card(cr, 180, 52, 0, 2, 9);
    sparkle(cr, 206, 18, 9);
    sparkle(cr, 154, 26, 6);
}

// A tap on the deck turns its next card onto the foundation.
void drawDeck(cairo_t* cr, int w, int) {
    holder(cr, 8, 40, 100, 80);
    for (int i = 0; i < 5; ++i) {
        card(cr, 36 + 9 * i, 80, 0, 0, 0);
    }
    tapRings(cr, 74, 86);
    holder(cr, w - 78, 40, 68, 80);
    card(cr, w - 44, 80, 0, 0, 12);
    arrow(cr, 100, 34, 130, 8, 158, 44);
}

// A run of plays lifts the multiplier; the fewer cards left, the more stars.
void drawMultiplierAndStars(cairo_t* cr, int w, int) {
    for (int i = 0; i < 3; ++i) {
        card(cr, 28 + 22 * i, 46 + 4 * i, -12 + 12 * i, i % 2 == 0 ? 1 : 0, 4 + i, 0.42);
    }
    arrow(cr, 84, 44, 100, 30, 120, 40);
    const PlateLook look{hex(0x6a43b8), hex(0x2c1f5e), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, 126, 14, 100, 52, 14, look);
    TextStyle st;
    st.font = {"League Spartan", true, false, 30};
    st.fill = hex(0xfff6d8);
    st.outline = hex(0x1a1f52);
    st.outlineWidth = 2;
    drawTextCentred(cr, "1.5", 176, 40, st);
    for (int i = 0; i < 3; ++i) {
        drawAwardStar(cr, w / 2.0 + (i - 1) * 46, i == 1 ? 102 : 108, i == 1 ? 20 : 17);
    }
}

// The tip's plate: warm paper in a gold rim, stretched to the line it holds (nine-slice).
void drawTipPlate(cairo_t* cr, int w, int h) {
    dropShadow(cr, 0, 2, 3, hex(0x000000, 0.45), [&](cairo_t* c) {
        roundedRect(c, 3, 3, w - 6, h - 8, (h - 8) / 2.0);
        cairo_fill(c);
    });
    roundedRect(cr, 3, 3, w - 6, h - 8, (h - 8) / 2.0);
    setPattern(cr, linear(0, 3, 0, h - 5, {{0, hex(0xfffaea)}, {1, hex(0xf1dfb0)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xd9a93a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The pointer under the plate, its tip at the bottom.
void drawTipPointer(cairo_t* cr, int w, int h) {
    auto shape = [&](cairo_t* c) {
        cairo_move_to(c, 2, 0);
        cairo_line_to(c, w / 2.0, h - 2);
        cairo_line_to(c, w - 2, 0);
        cairo_close_path(c);
    };
    shape(cr);
    setPattern(cr, linear(0, 0, 0, h, {{0, hex(0xf1dfb0)}, {1, hex(0xe8d09a)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xd9a93a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

} // namespace

void addHowToPlayPictures(Pictures& out) {
    out.push_back({"guide/howto_1.png", kPictureW, kPictureH, drawPlayOneApart});
    out.push_back({"guide/howto_2.png", kPictureW, kPictureH, drawUncover});
    out.push_back({"guide/howto_3.png", kPictureW, kPictureH, drawDeck});
    out.push_back({"guide/howto_4.png", kPictureW, kPictureH, drawMultiplierAndStars});
    out.push_back({"ui/tip_plate.png", 72, 54, drawTipPlate});
    out.push_back({"ui/tip_pointer.png", 30, 18, drawTipPointer});
}

} // namespace art

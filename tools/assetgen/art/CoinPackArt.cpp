// The shop's eight packages, graded from a few coins up to a chest, each standing in the upper
// right of its tile ("ui/points.png") beside the amount's window.

#include "art/ArtCanvas.h"
#include "art/Picture.h"

#include <string>

namespace art {

namespace {

// One coin seen from a little above: an ellipse with its rim below it.
void coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.45);
    circlePath(cr, 0, r * 0.35, r);
    setColour(cr, hex(0x8a4f06));
    cairo_fill(cr);
    circlePath(cr, 0, 0, r);
    setPattern(cr,
               linear(-r, 0, r, 0, {{0, hex(0xfff2a0)}, {0.5, hex(0xf7c23a)}, {1, hex(0xc47a10)}}));
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    setColour(cr, hex(0x9a5a08));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A stack of `n` coins standing on `baseY`.
void stack(cairo_t* cr, double cx, double baseY, int n, double r) {
    for (int i = 0; i < n; ++i) {
        coin(cr, cx + (i % 2 ? 1.5 : -1.0), baseY - i * r * 0.42, r);
    }
}

// A heap: rows of coins, each row narrower and higher.
void heap(cairo_t* cr, double cx, double baseY, int rows, double r) {
    for (int row = 0; row < rows; ++row) {
        int count = rows - row + 1;
        for (int i = 0; i < count; ++i) {
            coin(cr, cx + (i - (count - 1) / 2.0) * r * 1.3, baseY - row * r * 0.55, r);
        }
    }
}

void sparkle(cairo_t* cr, double x, double y, double s) {
    starPath(cr, x, y, s, s * 0.3, 4);
    setColour(cr, hex(0xfff6c8));
    cairo_fill(cr);
}

// A drawstring pouch, its neck tied, coins spilling at its foot.
void pouch(cairo_t* cr, double cx, double baseY, double s) {
    cairo_move_to(cr, cx - s * 0.35, baseY - s * 0.95);
    cairo_curve_to(cr, cx - s * 0.9, baseY - s * 0.6, cx - s * 0.75, baseY, cx, baseY);
    cairo_curve_to(cr, cx + s * 0.75, baseY, cx + s * 0.9, baseY - s * 0.6, cx + s * 0.35,
                   baseY - s * 0.95);
    cairo_close_path(cr);
    setPattern(cr, linear(cx - s, 0, cx + s, 0, {{0, hex(0xb07a48)}, {1, hex(0x6a3e1c)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3a1e08));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The tied neck and its frill.
    cairo_move_to(cr, cx - s * 0.38, baseY - s * 0.95);
    cairo_line_to(cr, cx - s * 0.5, baseY - s * 1.2);
    cairo_line_to(cr, cx, baseY - s * 1.08);
    cairo_line_to(cr, cx + s * 0.5, baseY - s * 1.2);
    cairo_line_to(cr, cx + s * 0.38, baseY - s * 0.95);
    cairo_close_path(cr);
    setColour(cr, hex(0x8a5a30));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3a1e08));
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - s * 0.4, baseY - s * 1.0, s * 0.8, s * 0.1);
    setColour(cr, hex(0xf2c14e));
    cairo_fill(cr);
    circlePath(cr, cx, baseY - s * 0.45, s * 0.22);
    setColour(cr, hex(0xf7c23a));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x8a4f06));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// An open chest brimming with coins.
void chest(cairo_t* cr, double cx, double baseY, double s) {
    const double w = s * 1.6, h = s * 0.7, x = cx - w / 2, y = baseY - h;
    // The lid, open behind.
    cairo_move_to(cr, x + 2, y);
    cairo_line_to(cr, x + 6, y - s * 0.55);
    cairo_curve_to(cr, x + w * 0.3, y - s * 0.7, x + w * 0.7, y - s * 0.7, x + w - 6, y - s * 0.55);
    cairo_line_to(cr, x + w - 2, y);
    cairo_close_path(cr);
    setPattern(cr, linear(0, y - s * 0.7, 0, y, {{0, hex(0x8a4a20)}, {1, hex(0x3a1a08)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x2a1204));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Heaped coins above the rim.
    heap(cr, cx, y + 2, 3, s * 0.2);
    // The body with its gold bands and lock.
    roundedRect(cr, x, y, w, h, 4);
    setPattern(cr, linear(0, y, 0, baseY, {{0, hex(0xa8602a)}, {1, hex(0x5e2f12)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3a1a06));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double bx : {x + w * 0.18, x + w * 0.82 - 4}) {
        cairo_rectangle(cr, bx, y, 4, h);
        setColour(cr, hex(0xf2c14e));
        cairo_fill(cr);
    }
    roundedRect(cr, cx - 5, y + h * 0.2, 10, 12, 2);
    setColour(cr, hex(0xf7d26a));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x6a3a08));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawPack(cairo_t* cr, int w, int h, int package) {
    // Everything stays inside the picture: the lowest coin's rim and the widest pouch are
    // clear of its edges, and the sparkles keep to the top corners, over nothing.
    const double base = h - 8.0, cx = w / 2.0;
    switch (package) {
    case 1:
        stack(cr, cx, base, 3, 12);
        break;
    case 2:
        stack(cr, cx - 9, base, 4, 12);
        stack(cr, cx + 13, base, 2, 12);
        break;
    case 3:
        stack(cr, cx - 13, base, 5, 12);
        stack(cr, cx + 12, base, 3, 12);
        break;
    case 4:
        stack(cr, cx - 21, base, 4, 11);
        stack(cr, cx + 1, base, 6, 11);
        stack(cr, cx + 23, base, 3, 11);
        break;
    case 5:
        heap(cr, cx, base, 4, 9);
        break;
    case 6:
        heap(cr, cx + 19, base, 2, 8);
        pouch(cr, cx - 9, base, 31);
        break;
    case 7:
        pouch(cr, cx - 17, base, 25);
        pouch(cr, cx + 14, base, 30);
        break;
    default:
        chest(cr, cx, base, 29);
        break;
    }
    // A bigger pack sparkles more and brighter.
    const double size = 3.0 + package * 0.3;
    sparkle(cr, w - 6.0, 6.0, size);
    if (package >= 4) {
        sparkle(cr, 6.0, 8.0, size);
    }
}

} // namespace

void addCoinPackPictures(Pictures& out) {
    for (int package = 1; package <= 8; ++package) {
        out.push_back({"ui/coins_" + std::to_string(package) + ".png", 80, 56,
                       [package](cairo_t* cr, int w, int h) { drawPack(cr, w, h, package); }});
    }
}

} // namespace art

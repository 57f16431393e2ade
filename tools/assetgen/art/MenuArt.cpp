// The chapter frame and lock, level tiles, star badges, arrows, the shop button and the app icon.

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

// Draws a gold frame round an empty window centred in the picture. The window is fixed at 500 x
// 340, so w and h must be larger than that: at the registered 540 x 380, ix and iy both come to
// 20, which leaves a 20 px border.
void drawChapterFrame(cairo_t* cr, int w, int h) {
    const double inW = 500, inH = 340;
    double ix = (w - inW) / 2, iy = (h - inH) / 2;
    auto frame = [&](cairo_t* c) {
        // Under the even-odd rule the inner rectangle becomes a hole in the outer one, whichever
        // way the two are wound. The hole is 2 px smaller than the window on each side, so the
        // metal overlaps the edge of whatever shows behind it.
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
    // The fill rule is state of cr and outlasts the fill, so it is put back before later shapes
    // are filled.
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
    for (double gx : {14.0, w - 14.0}) {
        // Each gem is centred 14 px in from both edges with radius 7, so it covers 7 to 21 px and
        // sits across the corner of the metal.
        for (double gy : {14.0, h - 14.0}) {
            circlePath(cr, gx, gy, 7);
            setPattern(cr, radial(gx - 2, gy - 2, 1, 7, {{0, hex(0xd6c2ff)}, {1, hex(0x5b2fa0)}}));
            cairo_fill_preserve(cr);
            setColour(cr, hex(0x6b4210));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
}

// Proportions follow w and h, but stroke widths, corner radii and the keyhole are fixed in pixels,
// so the drawing suits 110 x 130. To get a smaller lock, scale cr and still pass 110 and 130, as
// drawLevelTile does.
void drawPadlock(cairo_t* cr, int w, int h) {
    double cx = w / 2.0;
    double bodyY = h * 0.45, bodyH = h * 0.5, bodyW = w * 0.8;
    auto shape = [&](cairo_t* c) {
        cairo_set_line_width(c, 13);
        // With y pointing down, the arc from pi to 2 pi runs over the top from left to right. The
        // right leg continues it; the left leg is a separate subpath. Both legs reach 4 px below
        // the body's top edge, so the body hides their ends.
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
    cairo_arc(cr, cx, bodyY, w * 0.26, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w * 0.26, bodyY + 4);
    cairo_move_to(cr, cx - w * 0.26, bodyY + 4);
    cairo_line_to(cr, cx - w * 0.26, bodyY);
    setColour(cr, hex(0x4b5060));
    cairo_set_line_width(cr, 13);
    // The path is kept so the same shackle can be stroked twice: 13 px dark, then 9 px steel on
    // top, which leaves a 2 px dark rim on each side.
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
    // The slot begins 3 px below the centre of a circle of radius 7, so the two overlap and read
    // as one hole.
    circlePath(cr, cx, ky, 7);
    cairo_move_to(cr, cx - 4, ky + 3);
    cairo_line_to(cr, cx + 4, ky + 3);
    cairo_line_to(cr, cx + 6, ky + 20);
    cairo_line_to(cr, cx - 6, ky + 20);
    cairo_close_path(cr);
    setColour(cr, hex(0x3a220a));
    cairo_fill(cr);
}

void drawLevelTile(cairo_t* cr, int w, int h, bool locked) {
    PlateLook look = locked ? PlateLook{hex(0x6e6a80), hex(0x46425a), hex(0x9a96a8), hex(0x2e2b3c)}
                            : PlateLook{hex(0xfff4dc), hex(0xf1c98a), hex(0xf6d27a), hex(0x8a4f16)};
    drawPlate(cr, 6, 5, w - 12, h - 14, 18, look);
    if (locked) {
        cairo_save(cr);
        // At 0.4 the 110 x 130 lock measures 44 x 52. Moving left by 22 centres it across the
        // tile; moving up by 30 instead of 26 lifts it 4 px above the middle. These offsets must
        // change together with the scale.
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

// Draws all three stars every time and lights the first `lit` from the left. At a width of 110
// their centres fall at 24, 55 and 86, so with radius 14 they stay inside the pill.
void drawStarBadge(cairo_t* cr, int w, int h, int lit) {
    roundedRect(cr, 3, 4, w - 6, h - 8, (h - 8) / 2.0);
    setPattern(cr, linear(0, 4, 0, h - 4, {{0, hex(0x4a2f7d, 0.92)}, {1, hex(0x231a4e, 0.92)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xf2c14e));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        drawAwardStar(cr, w / 2.0 + (i - 1) * 31, h / 2.0, 14, i < lit);
    }
}

// Only the right-pointing arrow has a shape of its own; the left one is the same path with x
// mapped to w - x. The flip is not undone here, so a caller that goes on drawing with this cr must
// save and restore it.
void drawArrow(cairo_t* cr, int w, int h, bool right) {
    if (!right) {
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
    // The x offset changes sign with the mirrored axis: -2 along the flipped x points right on the
    // picture, the same side as for the right arrow.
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
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawShopButton(cairo_t* cr, int w, int h) {
    drawRoundPlate(cr, w, h, hex(0xffb74a), hex(0xd0641a));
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

} // namespace

// Paints the sky over the full w x h with no rounding or clipping, so the caller decides the
// outline. The moon and cards have partly fixed sizes that suit 256 x 256; for other output sizes
// scale cr, as the icon generator does.
void drawAppIconScene(cairo_t* cr, int w, int h, double contentScale) {
    drawTwilightSky(cr, w, h, 140);
    // The moon and the cards shrink towards the middle; the sky stays the whole square.
    cairo_save(cr);
    // Scales about the centre instead of the top-left corner. With w = 256 and contentScale 0.72,
    // the moon's x of about 69 moves to 128 - 59 * 0.72, about 86.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, contentScale, contentScale);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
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
        // The three cards fan round one pivot near the bottom edge, turned by -0.3, 0 and 0.3
        // radians. Each card's bottom edge lies 18 units above the pivot, so they spread like a
        // held hand. Later cards cover earlier ones: K, then A, then Q on top.
        cairo_translate(cr, w * 0.56, h * 0.98);
        cairo_rotate(cr, (i - 1) * 0.3);
        cairo_scale(cr, 1.02, 1.02);
        cairo_translate(cr, -kCardW / 2.0, -kCardH - 18);
        drawCardBlank(cr);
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
}

namespace {

void drawAppIcon(cairo_t* cr, int w, int h) {
    roundedRect(cr, 8, 8, w - 16, h - 16, 48);
    // The clip is set inside the save so that the restore lifts it again. The gold line below is
    // centred 9 px in and 4 px wide, covering 7 to 11 px; it hides the clip's edge at 8 px, and
    // its outer part would be cut off if the clip still held.
    cairo_save(cr);
    cairo_clip(cr);
    drawAppIconScene(cr, w, h, 1.0);
    cairo_restore(cr);
    roundedRect(cr, 9, 9, w - 18, h - 18, 47);
    setColour(cr, hex(0xf2c14e));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

} // namespace

// Each entry pairs an output path with the size its drawing is laid out for. The lambdas fix the
// extra argument (locked, lit or right) so that the function fits the common draw signature.
void addMenuPictures(Pictures& out) {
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
    out.push_back(
        {"ui/left2.png", 60, 100, [](cairo_t* cr, int w, int h) { drawArrow(cr, w, h, false); }});
    out.push_back(
        {"ui/right2.png", 60, 100, [](cairo_t* cr, int w, int h) { drawArrow(cr, w, h, true); }});
    out.push_back({"start/shop.png", 90, 90, drawShopButton});
    // The icon generator finds this entry by its exact path and takes its width and height as the
    // base for scaling, so a renamed path must be changed there too.
    out.push_back({"icon/gloamdeck.png", 256, 256, drawAppIcon});
}

} // namespace art

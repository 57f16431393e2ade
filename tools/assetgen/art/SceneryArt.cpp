// The chapter backgrounds and pictures, the title and loading screens and the logos.

#include "art/ArtCanvas.h"
#include "art/BannerParts.h"
#include "art/CardParts.h"
#include "art/ChapterScenes.h"
#include "art/Picture.h"
#include "art/SuitArt.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// Fills everything below a wavy skyline made of two sines, the second faster and 0.4 as high so
// that the hills don't look regular. The skyline stays within 1.4 amp of base. Callers paint the
// far range first and the darker, nearer one over it.
void hills(cairo_t* cr, int w, int h, double base, const Rgba& top, const Rgba& bottom, double amp,
           double freq, double phase) {
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 4) {
        cairo_line_to(cr, x,
                      base - amp * std::sin(x * freq + phase) -
                          amp * 0.4 * std::sin(x * freq * 2.7 + phase * 1.3));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setPattern(cr, linear(0, base - amp, 0, h, {{0, top}, {1, bottom}}));
    cairo_fill(cr);
}

// A small fan of card shapes, used as decoration on the title screens.
void cardFan(cairo_t* cr, double cx, double cy, double scale, double spreadDeg) {
    // Cards are painted from left to right, each over the one before. With a spread of 12 degrees
    // they stand at -24, -12, 0, 12 and 24.
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, (i - 2) * spreadDeg * M_PI / 180);
        cairo_scale(cr, scale, scale);
        // Moves the card so that its foot is centred 20 units above the pivot. As this comes after
        // the rotation, the cards swing about a point below them, like a held hand.
        cairo_translate(cr, -kCardW / 2.0, -kCardH - 20);
        roundedRect(cr, 0, 0, kCardW, kCardH, kCardRadius);
        setColour(cr, hex(0x000000, 0.25));
        cairo_save(cr);
        cairo_translate(cr, 3, 4);
        cairo_fill(cr);
        cairo_restore(cr);
        drawCardBlank(cr);
        // Five cards share four suits, so the last repeats the first one's suit.
        int suit = i % 4;
        TextStyle st;
        st.font = {"League Spartan", true, false, 26};
        st.fill = suitColour(suit);
        static const char* ranks[] = {"A", "K", "Q", "J", "10"};
        drawTextCentred(cr, ranks[i], 15, 18, st);
        drawPip(cr, suit, 15, 40, 15);
        drawPip(cr, suit, kCardW / 2.0, kCardH / 2.0 + 4, 40);
        drawCardEdge(cr);
        cairo_restore(cr);
    }
}

// The loading screen in one language: its title word in its own face, and the waiting line.
void drawLoading(cairo_t* cr, int w, int h, const std::string& word, const std::string& family,
                 bool italic, const std::string& waiting, const std::string& waitingFamily) {
    // Painted from back to front: sky, two ranges of hills, moon, cards, title, waiting line.
    // Sizes given as parts of w and h follow the picture, while the moon, the cards and the
    // waiting text have fixed sizes.
    drawTwilightSky(cr, w, h, 90);
    hills(cr, w, h, h * 0.78, hex(0x3a2a6e), hex(0x1c1640), 22, 0.006, 1);
    hills(cr, w, h, h * 0.88, hex(0x221a4a), hex(0x0e0b26), 16, 0.009, 2);
    // The halo is made from the same crescent that is painted sharply right after it. The two sets
    // of numbers must be changed together or the glow slips off the moon.
    glow(cr, 14, hex(0xffd27a, 0.6), 2, [&](cairo_t* c) {
        crescentPath(c, w * 0.86, h * 0.22, 34, 15, -10, 29);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    crescentPath(cr, w * 0.86, h * 0.22, 34, 15, -10, 29);
    setPattern(cr, linear(0, h * 0.16, 0, h * 0.28, {{0, hex(0xfff6d0)}, {1, hex(0xf0c15a)}}));
    cairo_fill(cr);
    cardFan(cr, w / 2.0, h * 0.72, 1.0, 12);
    // Works on a local look, so the face chosen for one language doesn't reach the other titles.
    BannerLook look = goldLook();
    look.family = family;
    look.italic = italic;
    drawBannerText(cr, word, w * 0.25, h * 0.08, w * 0.5, h * 0.3, look);
    TextStyle st;
    st.font = {waitingFamily, true, false, 24};
    st.fill = hex(0xfff1c4, 0.9);
    st.outline = hex(0x1c1640, 0.8);
    st.outlineWidth = 2;
    drawTextCentred(cr, waiting, w / 2.0, h * 0.86, st);
}

void drawStartBackground(cairo_t* cr, int w, int h) {
    drawTwilightSky(cr, w, h, 91);
    // A big soft moon behind the logo.
    circlePath(cr, w / 2.0, h * 0.3, 230);
    // The light fades to zero alpha exactly at the circle's radius of 230, so no edge shows
    // against the sky.
    setPattern(
        cr, radial(w / 2.0, h * 0.3, 60, 230, {{0, hex(0xffe6b0, 0.35)}, {1, hex(0xffe6b0, 0)}}));
    cairo_fill(cr);
    hills(cr, w, h, h * 0.74, hex(0x4a2f7d), hex(0x241a4e), 30, 0.007, 0.5);
    hills(cr, w, h, h * 0.84, hex(0x2c2160), hex(0x130f30), 24, 0.011, 2.2);
    // The corner fans are pictures of their own ("start/fan.png"), kept on the screen's foot:
    // scaled with the background they fell below a wide screen.
}

void drawSelectBackground(cairo_t* cr, int w, int h) {
    drawTwilightSky(cr, w, h, 92);
    // A soft light where the chapter pictures and the level tiles stand.
    circlePath(cr, w / 2.0, h * 0.48, w * 0.5);
    setPattern(cr, radial(w / 2.0, h * 0.48, 20, w * 0.5,
                          {{0, hex(0xb98aff, 0.22)}, {1, hex(0xb98aff, 0)}}));
    cairo_fill(cr);
    glow(cr, 12, hex(0xffd27a, 0.6), 2, [&](cairo_t* c) {
        crescentPath(c, w * 0.9, h * 0.1, 30, 13, -9, 26);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    crescentPath(cr, w * 0.9, h * 0.1, 30, 13, -9, 26);
    setPattern(cr, linear(0, h * 0.06, 0, h * 0.14, {{0, hex(0xfff6d0)}, {1, hex(0xf0c15a)}}));
    cairo_fill(cr);
    hills(cr, w, h, h * 0.86, hex(0x2c2160, 0.9), hex(0x130f30), 18, 0.008, 1.7);
    // Faint suit watermarks.
    Rng rng(93);
    for (int i = 0; i < 26; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h), s = rng.range(30, 70);
        cairo_new_path(cr);
        suitPath(cr, i % 4, x, y, s);
        setColour(cr, hex(0xffffff, 0.04));
        cairo_fill(cr);
    }
}

void drawLogo(cairo_t* cr, int w, int h, const std::string& word, const std::string& family,
              bool italic) {
    // Crescent moon tucked behind the first letter.
    double mx = w * 0.085, my = h * 0.33, r = h * 0.22;
    glow(cr, 10, hex(0xffd27a, 0.6), 1, [&](cairo_t* c) {
        crescentPath(c, mx, my, r, r * 0.45, -r * 0.3, r * 0.85);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    cairo_new_path(cr);
    crescentPath(cr, mx, my, r, r * 0.45, -r * 0.3, r * 0.85);
    setPattern(cr,
               linear(mx - r, my - r, mx + r, my + r, {{0, hex(0xfff6d0)}, {1, hex(0xf0b83a)}}));
    cairo_fill(cr);
    BannerLook look = goldLook();
    look.family = family;
    look.italic = italic;
    // The word's box starts at 0.06 of the width, left of the moon's centre, and is painted later,
    // so the first letter overlaps the moon.
    drawBannerText(cr, word, w * 0.06, h * 0.1, w * 0.88, h * 0.7, look);
    // Four pips under the word.
    for (int s = 0; s < 4; ++s) {
        // Subtracting 1.5 centres the row: offsets are -51, -17, 17 and 51. Discs of radius 13 set
        // 34 apart leave a gap of 8 before their outlines.
        double x = w / 2.0 + (s - 1.5) * 34;
        circlePath(cr, x, h * 0.87, 13);
        setColour(cr, hex(0xfff6e0));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x4a1b5e));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        drawPip(cr, s, x, h * 0.87, 15);
    }
}

} // namespace

void addSceneryPictures(Pictures& out) {
    // Each chapter gives two pictures of the same scene index, a full background and a smaller
    // one, so the pair shows the same chapter. Indices run from 0 to 5 and file names from 1 to 6.
    for (int c = 0; c < 6; ++c) {
        std::string n = std::to_string(c + 1);
        out.push_back({"theme/bg" + n + ".png", 1024, 768,
                       [c](cairo_t* cr, int w, int h) { drawChapterScene(cr, w, h, c, 0.6); }});
        out.push_back({"theme/theme" + n + ".png", 500, 340,
                       [c](cairo_t* cr, int w, int h) { drawChapterScene(cr, w, h, c, 0.25); }});
    }
    out.push_back({"theme/bg.png", 1386, 640, [](cairo_t* cr, int w, int h) {
                       drawLoading(cr, w, h, "Gloamdeck", "Lobster Two", true, "Loading...",
                                   "Comfortaa");
                   }});
    // The Chinese title and waiting line need a face that has their characters, so this version
    // names its own for both texts.
    out.push_back({"theme/bg_ch.png", 1386, 640, [](cairo_t* cr, int w, int h) {
                       drawLoading(cr, w, h, "暮色纸牌", "WenQuanYi Micro Hei", false, "加载中……",
                                   "WenQuanYi Micro Hei");
                   }});
    out.push_back({"start/startbg.png", 1024, 768, drawStartBackground});
    // The fan turns about a point 16 pixels below the picture's foot.
    out.push_back({"start/fan.png", 300, 200,
                   [](cairo_t* cr, int w, int h) { cardFan(cr, w / 2.0, h + 16.0, 1.1, 14); }});
    out.push_back({"theme/selectBg.png", 1024, 768, drawSelectBackground});
    // The logos use the same word, face and slant as the loading screens above. A change of title
    // has to be made in both places.
    out.push_back({"start/logo_en.png", 560, 200, [](cairo_t* cr, int w, int h) {
                       drawLogo(cr, w, h, "Gloamdeck", "Lobster Two", true);
                   }});
    out.push_back({"start/logo_ch.png", 560, 200, [](cairo_t* cr, int w, int h) {
                       drawLogo(cr, w, h, "暮色纸牌", "WenQuanYi Micro Hei", false);
                   }});
}

} // namespace art

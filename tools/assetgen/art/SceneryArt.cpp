// The chapter backgrounds and pictures, the title and loading screens and the logos.

#include "art/ArtCanvas.h"
#include "art/BannerParts.h"
#include "art/CardParts.h"
#include "art/ChapterScenes.h"
#include "art/Picture.h"
#include "art/SuitArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

namespace {

// Rolling hills on past the composition's sides, filled down to the area's foot.
void hills(cairo_t* cr, const SceneArea& a, double base, const Rgba& top, const Rgba& bottom,
           double amp, double freq, double phase) {
    auto at = [&](int x) {
        return base - amp * std::sin(x * freq + phase) -
               amp * 0.4 * std::sin(x * freq * 2.7 + phase * 1.3);
    };
    const int first = a.left < 0 ? int(std::floor(a.left / 4)) * 4 - 4 : 0;
    const int w = int(a.w);
    cairo_move_to(cr, first, a.bottom);
    int x = first;
    for (; x <= w; x += 4) {
        cairo_line_to(cr, x, at(x));
    }
    if (a.right > a.w) {
        for (; x <= a.right + 4; x += 4) {
            cairo_line_to(cr, x, at(x));
        }
        cairo_line_to(cr, x - 4, a.bottom);
    } else {
        cairo_line_to(cr, w, a.bottom);
    }
    cairo_close_path(cr);
    setPattern(cr, linear(0, base - amp, 0, a.h, {{0, top}, {1, bottom}}));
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
void drawLoading(cairo_t* cr, const SceneArea& a, const std::string& word,
                 const std::string& family, bool italic, const std::string& waiting,
                 const std::string& waitingFamily) {
    const double w = a.w, h = a.h;
    drawTwilightSky(cr, a, 90);
    hills(cr, a, h * 0.78, hex(0x3a2a6e), hex(0x1c1640), 22, 0.006, 1);
    hills(cr, a, h * 0.88, hex(0x221a4a), hex(0x0e0b26), 16, 0.009, 2);
    hills(cr, a, h * 1.16, hex(0x191340), hex(0x08071c), 20, 0.008, 3.6);
    glow(cr, 14, hex(0xffd27a, 0.6), 2, [&](cairo_t* c) {
        crescentPath(c, w * 0.86, h * 0.22, 34, 15, -10, 29);
        setColour(c, hex(0xffffff));
        cairo_fill(c);
    });
    crescentPath(cr, w * 0.86, h * 0.22, 34, 15, -10, 29);
    setPattern(cr, linear(0, h * 0.16, 0, h * 0.28, {{0, hex(0xfff6d0)}, {1, hex(0xf0c15a)}}));
    cairo_fill(cr);
    cardFan(cr, w / 2.0, h * 0.72, 1.0, 12);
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

void drawStartBackground(cairo_t* cr, const SceneArea& a) {
    const double w = a.w, h = a.h;
    drawTwilightSky(cr, a, 91);
    // A big soft moon behind the logo.
    circlePath(cr, w / 2.0, h * 0.3, 230);
    setPattern(
        cr, radial(w / 2.0, h * 0.3, 60, 230, {{0, hex(0xffe6b0, 0.35)}, {1, hex(0xffe6b0, 0)}}));
    cairo_fill(cr);
    hills(cr, a, h * 0.74, hex(0x4a2f7d), hex(0x241a4e), 30, 0.007, 0.5);
    hills(cr, a, h * 0.84, hex(0x2c2160), hex(0x130f30), 24, 0.011, 2.2);
    // Nearer ground, below the composition, for a taller window.
    hills(cr, a, h * 1.12, hex(0x1f1848), hex(0x0b0920), 26, 0.009, 4.1);
    // The corner fans are pictures of their own ("start/fan.png"), kept on the screen's foot:
    // scaled with the background they fell below a wide screen.
}

void drawSelectBackground(cairo_t* cr, const SceneArea& a) {
    const double w = a.w, h = a.h;
    drawTwilightSky(cr, a, 92);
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
    hills(cr, a, h * 0.86, hex(0x2c2160, 0.9), hex(0x130f30), 18, 0.008, 1.7);
    hills(cr, a, h * 1.14, hex(0x1f1848, 0.9), hex(0x0b0920), 22, 0.01, 3.3);
    // Faint suit watermarks, on over the whole area.
    auto watermark = [&](int suit, double x, double y, double s) {
        cairo_new_path(cr);
        suitPath(cr, suit, x, y, s);
        setColour(cr, hex(0xffffff, 0.04));
        cairo_fill(cr);
    };
    Rng rng(93);
    for (int i = 0; i < 26; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h), s = rng.range(30, 70);
        watermark(i % 4, x, y, s);
    }
    scatterBeyond(a, 0, 0, w, h, 26, 93, 35, [&](Rng& more, double x, double y) {
        watermark(more.below(4), x, y, more.range(30, 70));
    });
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

// Softens the picture's outermost pixels: a window wider or taller than the picture reaches
// has them drawn on out to its edge, so each becomes the mean of the band along it (`depth`
// pixels in, `spread` either way), and a leaf or a star there does not run on as a streak.
void softenEdges(cairo_surface_t* surface, int depth, int spread) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto pixel = [&](int x, int y) { return reinterpret_cast<uint32_t*>(data + y * stride) + x; };
    // One edge: `length` positions along it, `at(along, in)` the pixel `in` from the edge.
    auto soften = [&](int length, auto at) {
        std::vector<std::array<double, 3>> band(size_t(length), {0, 0, 0});
        for (int i = 0; i < length; ++i) {
            for (int d = 0; d < depth; ++d) {
                const uint32_t p = *at(i, d);
                band[size_t(i)][0] += (p >> 16) & 0xFF;
                band[size_t(i)][1] += (p >> 8) & 0xFF;
                band[size_t(i)][2] += p & 0xFF;
            }
        }
        for (int i = 0; i < length; ++i) {
            std::array<double, 3> sum{0, 0, 0};
            int n = 0;
            for (int j = std::max(0, i - spread); j <= std::min(length - 1, i + spread); ++j) {
                for (int c = 0; c < 3; ++c) {
                    sum[size_t(c)] += band[size_t(j)][size_t(c)];
                }
                n += depth;
            }
            const uint32_t mean = 0xFF000000u | uint32_t(std::lround(sum[0] / n)) << 16 |
                                  uint32_t(std::lround(sum[1] / n)) << 8 |
                                  uint32_t(std::lround(sum[2] / n));
            *at(i, 0) = mean;
            *at(i, 1) = mean;
        }
    };
    soften(h, [&](int i, int d) { return pixel(d, i); });
    soften(h, [&](int i, int d) { return pixel(w - 1 - d, i); });
    soften(w, [&](int i, int d) { return pixel(i, d); });
    soften(w, [&](int i, int d) { return pixel(i, h - 1 - d); });
    cairo_surface_mark_dirty(surface);
}

// A background drawn past the design area: its composition on coreW x coreH in the middle of a
// fullW x fullH picture (the same middle, so a screen places it as before), the scene carried on
// around it for windows of other shapes. Opaque, so it is kept without an alpha channel.
Picture scenery(const std::string& path, int coreW, int coreH, int fullW, int fullH,
                std::function<void(cairo_t*, const SceneArea&)> draw) {
    Picture picture{path, fullW, fullH, [=](cairo_t* cr, int w, int h) {
                        const double left = (w - coreW) / 2, top = (h - coreH) / 2;
                        cairo_translate(cr, left, top);
                        draw(cr, SceneArea{double(coreW), double(coreH), -left, -top, coreW + left,
                                           coreH + top});
                        softenEdges(cairo_get_target(cr), 24, 12);
                    }};
    picture.opaque = true;
    return picture;
}

} // namespace

void addSceneryPictures(Pictures& out) {
    // The screens scale these by the design width over 1024 (the loading picture by the design
    // height over 640) and centre them. Past the composition they reach a window of 2.4 : 1 at
    // the widest design size and one of 0.69 : 1 (a tablet upright) at 1024 x 768, the
    // narrowest; what lies beyond draws the picture's edge on.
    constexpr int kFullW = 1140, kFullH = 1480;
    for (int c = 0; c < 6; ++c) {
        std::string n = std::to_string(c + 1);
        out.push_back(
            scenery("theme/bg" + n + ".png", 1024, 768, kFullW, kFullH,
                    [c](cairo_t* cr, const SceneArea& a) { drawChapterScene(cr, a, c, 0.6); }));
        out.push_back({"theme/theme" + n + ".png", 500, 340, [c](cairo_t* cr, int w, int h) {
                           drawChapterScene(cr, SceneArea::exact(w, h), c, 0.25);
                       }});
    }
    out.push_back(
        scenery("theme/bg.png", 1386, 640, 1536, 1236, [](cairo_t* cr, const SceneArea& a) {
            drawLoading(cr, a, "Gloamdeck", "Lobster Two", true, "Loading...", "Comfortaa");
        }));
    out.push_back(
        scenery("theme/bg_ch.png", 1386, 640, 1536, 1236, [](cairo_t* cr, const SceneArea& a) {
            drawLoading(cr, a, "暮色纸牌", "WenQuanYi Micro Hei", false, "加载中……",
                        "WenQuanYi Micro Hei");
        }));
    out.push_back(scenery("start/startbg.png", 1024, 768, kFullW, kFullH, drawStartBackground));
    // The fan turns about a point 8 pixels above the picture's foot, low enough to take in the
    // outer cards' corners: a tall window shows it whole.
    out.push_back({"start/fan.png", 300, 224,
                   [](cairo_t* cr, int w, int h) { cardFan(cr, w / 2.0, h - 8.0, 1.1, 14); }});
    out.push_back(scenery("theme/selectBg.png", 1024, 768, kFullW, kFullH, drawSelectBackground));
    out.push_back({"start/logo_en.png", 560, 200, [](cairo_t* cr, int w, int h) {
                       drawLogo(cr, w, h, "Gloamdeck", "Lobster Two", true);
                   }});
    out.push_back({"start/logo_ch.png", 560, 200, [](cairo_t* cr, int w, int h) {
                       drawLogo(cr, w, h, "暮色纸牌", "WenQuanYi Micro Hei", false);
                   }});
}

} // namespace art

// The result screen's own pieces: the stars a level earned, crowning the window, and the plate
// on its foot that tells the gold the level brought in.
#include "art/BannerParts.h"
#include "art/Picture.h"
#include "art/PlateParts.h"

namespace art {

namespace {

void drawStar(cairo_t* cr, int w, int h, bool lit) {
    dropShadow(cr, 0, 3, 4, hex(0x000000, 0.45), [&](cairo_t* c) {
        starPath(c, w / 2.0, h / 2.0 + 1, w * 0.45, w * 0.2, 5);
        cairo_fill(c);
    });
    drawAwardStar(cr, w / 2.0, h / 2.0 + 1, w * 0.44, lit);
}

void drawGoldPlate(cairo_t* cr, int w, int h) {
    const PlateLook look{hex(0x6a43b8), hex(0x2c1f5e), hex(0xf2c14e), hex(0x5a3408)};
    drawPlate(cr, 4, 2, w - 8, h - 8, (h - 8) / 2.0, look);
}

} // namespace

void addResultPictures(Pictures& out) {
    out.push_back({"ui/result_star.png", 72, 72,
                   [](cairo_t* cr, int w, int h) { drawStar(cr, w, h, true); }});
    out.push_back({"ui/result_star_off.png", 72, 72,
                   [](cairo_t* cr, int w, int h) { drawStar(cr, w, h, false); }});
    out.push_back({"ui/result_gold.png", 300, 54, drawGoldPlate});
}

} // namespace art

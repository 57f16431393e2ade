#pragma once

#include "art/ArtCanvas.h"

#include <string>

namespace art {

struct BannerLook {
    Rgba top, bottom; // fill gradient of the letters
    Rgba outline;     // thick rim around the letters
    Rgba glowColour;  // soft halo behind
    std::string family = "Lobster Two";
    bool italic = true;
};

BannerLook goldLook();
BannerLook iceLook();
BannerLook emberLook();

// Big display lettering fitted into (x, y, w, h): halo, dark rim, gradient fill, a white shine
// along the top. Returns the font size it used.
double drawBannerText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                      const BannerLook& look);

// A ribbon behind a caption: a band with folded tails.
void drawRibbon(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour);

// A five-pointed award star with a rim and a shine.
void drawAwardStar(cairo_t* cr, double cx, double cy, double r, bool lit = true);

} // namespace art

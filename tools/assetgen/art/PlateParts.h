#pragma once

#include "art/ArtCanvas.h"

namespace art {

struct PlateLook {
    Rgba top, bottom; // face gradient
    Rgba rim;         // the gold (or metal) rim
    Rgba rimDark;     // its dark outer edge
};

// A glossy rounded plate with a rim and a soft shadow under it: the shape of every button,
// holder and window of the game.
void drawPlate(cairo_t* cr, double x, double y, double w, double h, double radius,
               const PlateLook& look);

// A round button face filling a w x h picture.
void drawRoundPlate(cairo_t* cr, int w, int h, const Rgba& top, const Rgba& bottom);

} // namespace art

#pragma once

#include "art/ArtCanvas.h"

#include <cstdint>

namespace art {

// A rounded, faceted boulder of radius r with its light from the top left.
void drawBoulder(cairo_t* cr, double cx, double cy, double r, uint64_t seed,
                 const Rgba& base = hex(0x8a8794));
// A leaf growing from (x, y) towards angle (radians, 0 = straight up), `length` long.
void drawLeaf(cairo_t* cr, double x, double y, double length, double angle, const Rgba& colour);
// A lobed ivy leaf on its stalk at (x, y), `size` across, turned by angle (radians).
void drawIvyLeaf(cairo_t* cr, double x, double y, double size, double angle, const Rgba& colour);
// A heavy cover of snow filling w x h, lumpy at the top, with a few glints.
void drawSnowMound(cairo_t* cr, int w, int h, const Rgba& snow, const Rgba& shade, uint64_t seed);
// Ivy climbing from the bottom up the sides and over the top right; the top-left corner (where
// the card shows its rank) stays clear.
void drawIvyCover(cairo_t* cr, int w, int h);

} // namespace art

#pragma once

#include "art/ArtCanvas.h"

#include <cstdint>

namespace art {

// One mood per chapter, drawn to any size: 0 dusk meadow, 1 frozen lake, 2 ivy forest,
// 3 rocky canyon, 4 crimson glacier, 5 starry night. The vignette darkens the rim so that
// cards laid over the middle stand out.
void drawChapterScene(cairo_t* cr, int w, int h, int chapter, double vignetteStrength);
// The game's own twilight: violet sky over a rose horizon, with stars.
void drawTwilightSky(cairo_t* cr, int w, int h, uint64_t seed);

} // namespace art

#pragma once

#include "art/ArtCanvas.h"

namespace art {

// The four suits in the order of the card sheet: 0 spades, 1 hearts, 2 clubs, 3 diamonds.
Rgba suitColour(int suit);
// Builds the suit's outline as a path, `size` high, centred on (cx, cy); upside down when
// `flipped` (the lower half of a card).
void suitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped = false);
// A filled pip with a faint top light, the way it sits on a card.
void drawPip(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped = false);

} // namespace art

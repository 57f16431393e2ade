#pragma once

#include "art/ArtCanvas.h"

#include <functional>

namespace art {

constexpr int kCardW = 86;
constexpr int kCardH = 138;
constexpr double kCardRadius = 7;

// The card's paper: a rounded ivory sheet filling the whole picture.
void drawCardBlank(cairo_t* cr, const Rgba& top = hex(0xfffdf7),
                   const Rgba& bottom = hex(0xf0e9d8));
// Rank in the top-left corner with a small pip under it, and the same upside down in the
// bottom-right corner. `pip` draws the small pip centred on (x, y), `size` high.
void drawCardIndex(cairo_t* cr, const char* rank, const Rgba& ink,
                   const std::function<void(cairo_t*, double x, double y, double size)>& pip);
// The crisp outer edge, drawn last.
void drawCardEdge(cairo_t* cr, const Rgba& colour = hex(0x6e6258));
// A whole card as the table shows it, on a kCardW x kCardH canvas: a face (suit 0 to 3 as in
// SuitArt, rank 1 to 13) or the back.
void drawCardFace(cairo_t* cr, int suit, int rank);
void drawCardBack(cairo_t* cr);

} // namespace art

#pragma once

#include "Solver.h"

#include <cstdint>

namespace levelgen {

// The classic three-peak table: 28 cards in four rows (the 3 peak tops, 6, 9 and the open base
// of 10), each card under two of the row below it, and the other 24 cards in the stock, the first
// starting the foundation. No obstacles. Card n of the model has file index n + 1; the peak tops
// come first, the base last.
inline constexpr int kClassicTableCards = 28;
inline constexpr int kClassicStockCards = 24;

// A shuffled deal, the same for the same seed on every platform.
TableModel dealClassicPeaks(uint64_t seed);

// The classic table with these ranks (1-13): 28 table values in model order, then the stock.
TableModel classicPeaks(const int (&ranks)[kClassicTableCards + kClassicStockCards]);

} // namespace levelgen

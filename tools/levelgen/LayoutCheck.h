#pragma once

#include "Solver.h"
#include "data/CardGeometry.h"

#include <vector>

namespace levelgen {

// A place for a table card in level units.
struct Slot {
    int x = CardGeometry::kLevelCentreX, y = CardGeometry::kLevelCentreY, r = 0;
};

// The strip of the screen where table cards may lie: the HUD takes the top, the deck, the
// foundation, the gold chest and the sword row the bottom.
inline constexpr float kTopReserve = 110;
inline constexpr float kBottomReserve = 180;

// The whole card (86 x 138 points at the card scale, turned) is inside the table strip.
bool slotOnScreen(const Slot& slot, DesignSize size);

// The newer card covers the older one the same way at every design size, and would still do so
// with the distance between them 5% shorter or longer: the pair is clearly overlapping or
// clearly apart, never balanced on the rectangle test's truncations.
bool pairIsClear(const Slot& newer, const Slot& older);

// Every card on screen at every design size and every pair clear.
bool layoutIsSound(const std::vector<Slot>& slots);

} // namespace levelgen

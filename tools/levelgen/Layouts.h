#pragma once

#include "LayoutCheck.h"

#include <string>
#include <vector>

namespace levelgen {

class Random;

// A table layout: card places in file order (later places lie on top of earlier ones).
struct Layout {
    std::string name;
    std::vector<Slot> slots;
};

enum class LayoutFamily {
    Peaks,     // the classic: peaks whose base row lies on top
    Pyramid,   // one pyramid, played from the base or from the apex
    Wall,      // brick rows, each lower row lying on the one above
    Diamonds,  // two or three diamonds side by side
    Fans,      // fanned hands of turned cards
    Columns,   // stacked columns with a height profile
    Piles,     // scattered piles of loosely turned cards
    Flowers,   // rings of turned petals around a centre card
    Chevrons,  // rows of V shapes
    Arch,      // cards turned along concentric arcs
    Honeycomb, // a hexagon of rows
    Stairs,    // two staircases coming down to the middle
    Count
};

const char* layoutFamilyName(LayoutFamily family);

// A random layout of the family, mirror-symmetric about the screen's centre line, with about
// `wanted` cards (the family's shapes decide the exact count). Not yet checked for soundness.
Layout makeLayout(LayoutFamily family, int wanted, Random& random);

} // namespace levelgen

/*
 * Builds randomly varied table layouts, one builder per shape family. makeLayout picks the
 * builder, which turns the wanted card count into a shape size, draws spacing and variant from the
 * caller's Random and returns named slots. Slot order matters as much as position, because later
 * cards lie on earlier ones: reversing the list changes what covers what, while flipVertically
 * moves the cards and keeps their order. Results also depend on the sequence of random draws, so
 * adding, removing or moving a draw changes what the same generator state produces from there on.
 */
#include "Layouts.h"

#include "Random.h"
#include "data/CardGeometry.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr int kCentreX = CardGeometry::kLevelCentreX;
constexpr int kTop = 222;    // highest card centre the table strip allows, with a margin
constexpr int kBottom = 452; // lowest
constexpr double kPi = 3.14159265358979323846;

// Halves round away from zero, so turns of 2.5 and -2.5 become 3 and -3 and stay mirror images. A
// plain cast would cut both towards zero.
int roundToInt(double v) {
    return static_cast<int>(std::lround(v));
}

// The turn changes sign along with the side; keeping it would make the mirrored card lean the same
// way as the original.
Slot mirrored(const Slot& s) {
    return Slot{2 * kCentreX - s.x, s.y, -s.r};
}

// Reflects about the middle of the strip: y = 222 becomes 452 and the reverse, so cards between
// the two limits stay between them. Slot order is untouched, so the cards that were on top still
// are.
void flipVertically(std::vector<Slot>& slots) {
    for (Slot& s : slots) {
        s.y = kTop + kBottom - s.y;
        s.r = -s.r;
    }
}

// Rows of `counts[i]` cards; row i sits `halfShift[i]` half steps right of the base row's start.
// Rows are listed in file order.
struct Row {
    int y;
    std::vector<int> halfSteps; // positions in half card steps from the centre
};

// Neighbours in a row are two half steps apart, 94 units at the half step of 47 the callers pass.
// Rows go out in the order given, so the last row lies on top.
std::vector<Slot> fromRows(const std::vector<Row>& rows, int halfStep) {
    std::vector<Slot> slots;
    for (const Row& row : rows) {
        for (int h : row.halfSteps) {
            slots.push_back({kCentreX + h * halfStep, row.y, 0});
        }
    }
    return slots;
}

// Classic peaks: k peaks of height h; row r (1 = apex) has k * r cards, the base k * (h - 1) + 1.
std::vector<Slot> peaks(int k, int h, int step, int halfStep) {
    // Neighbouring peaks share a base card, so three peaks of height 4 need 3 * 3 + 1 = 10 base
    // cards, not 12.
    const int base = k * (h - 1) + 1;
    std::vector<Row> rows;
    // Centres the rows on y = 337. Four rows 56 apart span 168, so they run from 253 to 421.
    const int top = (kTop + kBottom) / 2 - (h - 1) * step / 2;
    for (int r = 1; r < h; ++r) {
        Row row{top + (r - 1) * step, {}};
        for (int p = 0; p < k; ++p) {
            // The peak's centre in half steps from the leftmost base card; subtracting base - 1
            // below moves the origin to the middle. For k = 3 and h = 4 the centres 3, 9 and 15
            // become -6, 0 and 6.
            const int apex = (h - 1) * (2 * p + 1);
            for (int m = 0; m < r; ++m) {
                row.halfSteps.push_back(apex - (r - 1) + 2 * m - (base - 1));
            }
        }
        rows.push_back(row);
    }
    // The base is one continuous row and goes in last, on top of the peaks. For k = 3 and h = 4 it
    // takes the odd half steps -9 to 9 while the row above takes the even ones -8 to 8, so each
    // upper card is straddled by two base cards.
    Row last{top + (h - 1) * step, {}};
    for (int j = 0; j < base; ++j) {
        last.halfSteps.push_back(2 * j - (base - 1));
    }
    rows.push_back(last);
    return fromRows(rows, halfStep);
}

// Rows of n and n - 1 cards in brick bond.
std::vector<Slot> wall(int rowsCount, int n, int step, int halfStep, bool narrowFirst) {
    std::vector<Row> rows;
    const int top = (kTop + kBottom) / 2 - (rowsCount - 1) * step / 2;
    for (int r = 0; r < rowsCount; ++r) {
        // Counts alternate between n and n - 1, starting with n - 1 when narrowFirst is set. Each
        // row is centred on its own count, and that change of one card is what shifts it by half a
        // step.
        const int count = ((r % 2 == 0) != narrowFirst) ? n : n - 1;
        Row row{top + r * step, {}};
        for (int j = 0; j < count; ++j) {
            row.halfSteps.push_back(2 * j - (count - 1));
        }
        rows.push_back(row);
    }
    return fromRows(rows, halfStep);
}

// A diamond of rows 1, 2 .. size .. 2, 1 centred at (cx, cy).
void diamond(std::vector<Slot>& out, int cx, int cy, int size, int step, int halfStep) {
    const int rowsCount = 2 * size - 1;
    const int top = cy - (rowsCount - 1) * step / 2;
    for (int r = 0; r < rowsCount; ++r) {
        // Grows to the middle row and shrinks again: size 3 gives 1, 2, 3, 2, 1, which is 9 cards,
        // and size 4 gives 16.
        const int count = r < size ? r + 1 : rowsCount - r;
        for (int j = 0; j < count; ++j) {
            out.push_back({cx + (2 * j - (count - 1)) * halfStep, top + r * step, 0});
        }
    }
}

// A fanned hand: n cards on an arc around a pivot below, the first at the left.
std::vector<Slot> fan(int cx, int cy, int n, double spreadDeg, double radius) {
    std::vector<Slot> slots;
    for (int i = 0; i < n; ++i) {
        // Angles run evenly from -spreadDeg to spreadDeg; a single card is kept upright, which
        // also avoids dividing by zero. The pivot lies radius below cy, so the middle of the arc
        // is at (cx, cy) and the ends hang lower.
        const double t = n == 1 ? 0 : -spreadDeg + 2 * spreadDeg * i / (n - 1);
        const double a = t * kPi / 180;
        slots.push_back({roundToInt(cx + radius * std::sin(a)),
                         roundToInt(cy + radius - radius * std::cos(a)), roundToInt(t)});
    }
    return slots;
}

Layout makePeaks(int wanted, Random& random) {
    // The sizes are 28, 29, 21, 19, 16 and 28 cards. Listing {3, 4} twice doubles its chance
    // whenever it qualifies.
    struct Shape {
        int k, h;
    } shapes[] = {{3, 4}, {2, 5}, {4, 3}, {2, 4}, {3, 3}, {3, 4}};
    // Pick the shape closest to the wanted size, with some variety.
    std::vector<Shape> near;
    for (Shape s : shapes) {
        // The rows above the base plus the base itself: k = 3 and h = 4 give 18 + 10 = 28.
        const int n = s.k * (s.h - 1) * s.h / 2 + s.k * (s.h - 1) + 1;
        if (std::abs(n - wanted) <= 7) {
            near.push_back(s);
        }
    }
    if (near.empty()) {
        // Reached when wanted is below 9 or above 36, where no shape is within 7 cards.
        near.push_back({3, 4});
    }
    const Shape s = near[static_cast<size_t>(random.below(static_cast<int>(near.size())))];
    const int steps[] = {56, 70, 50};
    int step = steps[random.below(3)];
    // Five rows 70 apart would start at 337 - 140 = 197, above the strip's limit of 222. With 56
    // they run from 225 to 449.
    if (s.h >= 5) {
        step = random.chance(0.5) ? 50 : 56;
    }
    Layout layout{"peaks", peaks(s.k, s.h, step, 47)};
    if (random.chance(0.25)) {
        flipVertically(layout.slots);
        layout.name = "hanging peaks";
    }
    return layout;
}

Layout makePyramid(int wanted, Random& random) {
    // Heights 7, 6 and 5 give 28, 21 and 15 cards.
    const int h = wanted >= 26 ? 7 : wanted >= 19 ? 6 : 5;
    // Rows closer together the more there are, to stay inside the table strip.
    const int step = h == 7 ? 38 : h == 6 ? 45 : 56;
    Layout layout{"pyramid", peaks(1, h, step, 47)};
    const int variant = random.below(3);
    if (variant == 1) {
        // The base row now goes in first and the apex last, so each row lies on the wider one
        // below it.
        std::reverse(layout.slots.begin(), layout.slots.end());
        layout.name = "pyramid from the apex";
    } else if (variant == 2) {
        flipVertically(layout.slots);
        layout.name = "inverted pyramid";
    }
    return layout;
}

Layout makeWall(int wanted, Random& random) {
    const int rowsCount = wanted >= 28 ? 4 : random.chance(0.5) ? 3 : 4;
    // Rows average half a card less than n, which the + 1 makes up for. For 28 cards in 4 rows,
    // (28 + 2) / 4 + 1 = 8, so rows of 8 and 7 alternate to 30 cards.
    const int n = std::clamp((wanted + rowsCount / 2) / rowsCount + 1, 5, 9);
    const int step = rowsCount == 4 ? (random.chance(0.5) ? 56 : 70) : 70;
    Layout layout{"wall", wall(rowsCount, n, step, 47, random.chance(0.5))};
    if (random.chance(0.3)) {
        std::reverse(layout.slots.begin(), layout.slots.end());
        layout.name = "wall from below";
    }
    return layout;
}

Layout makeDiamonds(int wanted, Random& random) {
    Layout layout{"diamonds", {}};
    // The three arrangements hold 32, 27 and 18 cards. Size 4 has seven rows and needs the tighter
    // step of 36 to run from 229 to 445.
    if (wanted >= 26 && random.chance(0.5)) {
        diamond(layout.slots, kCentreX - 200, 337, 4, 36, 47);
        diamond(layout.slots, kCentreX + 200, 337, 4, 36, 47);
    } else if (wanted >= 22) {
        for (int cx : {kCentreX - 290, kCentreX, kCentreX + 290}) {
            diamond(layout.slots, cx, 337, 3, 50, 47);
        }
    } else {
        diamond(layout.slots, kCentreX - 160, 337, 3, 50, 47);
        diamond(layout.slots, kCentreX + 160, 337, 3, 50, 47);
    }
    if (random.chance(0.4)) {
        // Play them from the bottom point up instead.
        std::reverse(layout.slots.begin(), layout.slots.end());
        layout.name = "diamonds from below";
    }
    return layout;
}

Layout makeFans(int wanted, Random& random) {
    Layout layout{"fans", {}};
    const double step = random.between(68, 76) / 10.0; // degrees between neighbours
    const double radius = random.between(280, 320);
    auto addPair = [&](int cx, int cy, int n) {
        // Half the total angle, so that neighbours are exactly step degrees apart: 7 cards at 7.2
        // degrees spread 21.6 to each side.
        const double spread = step * (n - 1) / 2;
        auto left = fan(cx, cy, n, spread, radius);
        for (const Slot& s : left) {
            layout.slots.push_back(s);
        }
        // Mirroring swaps left and right, so walking the hand backwards deals the right hand from
        // left to right too. Positions are mirror images, but in both hands a card lies on its
        // left neighbour.
        for (auto it = left.rbegin(); it != left.rend(); ++it) {
            layout.slots.push_back(mirrored(*it));
        }
    };
    if (wanted >= 26) {
        // Two rows of two hands; the lower row lies on the upper one.
        const int n = 7;
        addPair(kCentreX - 175, 236, n);
        addPair(kCentreX - 175, 392, n);
    } else if (wanted >= 19) {
        // Two hands of n and a middle one of n | 1 cards, which is 7 for both 6 and 7, so there is
        // a single centre card. The totals are 19 and 21.
        const int n = wanted >= 22 ? 7 : 6;
        addPair(kCentreX - 320, 300, n);
        // The middle hand, dealt from both ends towards its centre card.
        auto middle = fan(kCentreX, 300, n | 1, step * ((n | 1) - 1) / 2, radius);
        const int m = static_cast<int>(middle.size());
        // For seven cards the order is 0, 6, 1, 5, 2, 4 and then 3, which leaves the centre card
        // on top of both halves.
        for (int i = 0; i < m / 2; ++i) {
            layout.slots.push_back(middle[static_cast<size_t>(i)]);
            layout.slots.push_back(middle[static_cast<size_t>(m - 1 - i)]);
        }
        layout.slots.push_back(middle[static_cast<size_t>(m / 2)]);
    } else {
        addPair(kCentreX - 200, 300, std::clamp(wanted / 2, 5, 8));
    }
    if (random.chance(0.3)) {
        flipVertically(layout.slots);
        layout.name = "fans upside down";
    }
    return layout;
}

Layout makeColumns(int wanted, Random& random) {
    Layout layout{"columns", {}};
    const int columns = wanted >= 30 ? 7 : wanted >= 22 ? 6 : 5;
    const int spacing = columns == 7 ? 122 : columns == 6 ? 140 : 160;
    const int profile = random.below(3); // flat, valley, hill
    // Integer division drops the remainder: 25 cards in 6 columns give 4 each, 24 in all before
    // the profile changes any height.
    const int per = std::max(3, wanted / columns);
    const int dy = random.between(32, 38);
    for (int c = 0; c < columns; ++c) {
        // Distance from the centre in columns: -3 to 3 for seven, -2.5 to 2.5 for six. The 0.6
        // below therefore matches one middle column or the two middle ones.
        const double offset = c - (columns - 1) / 2.0;
        int height = per;
        int lift = 0;
        if (profile == 1) {
            height = per + (std::abs(offset) < 0.6 ? 1 : 0);
            // A negative lift moves a column down. Outer columns sink by 16 units per column of
            // distance, so the one at offset 3 sits 48 lower than the middle.
            lift = -static_cast<int>(std::abs(offset) * 16);
        } else if (profile == 2) {
            // Only the outermost column on each side loses a card: with seven columns the limit is
            // 2.9, which just offset 3 passes. Here outer columns move up instead.
            height = per - (std::abs(offset) > columns / 2.0 - 0.6 ? 1 : 0);
            lift = static_cast<int>(std::abs(offset) * 16);
        }
        height = std::clamp(height, 2, 6);
        const int top = (kTop + kBottom) / 2 - (height - 1) * dy / 2 - lift;
        for (int i = 0; i < height; ++i) {
            layout.slots.push_back({roundToInt(kCentreX + offset * spacing), top + i * dy, 0});
        }
    }
    // Deal in symmetric order: column by column from the outside in.
    std::stable_sort(layout.slots.begin(), layout.slots.end(), [](const Slot& a, const Slot& b) {
        // Cards of one column compare equal, as do those of its mirror column. The stable sort
        // keeps them in dealing order, left column first and each from top to bottom, so the
        // overlap inside a column survives.
        return std::abs(a.x - kCentreX) > std::abs(b.x - kCentreX);
    });
    layout.name = profile == 0   ? "columns"
                  : profile == 1 ? "columns on a hill"
                                 : "columns in a valley";
    return layout;
}

Layout makePiles(int wanted, Random& random) {
    Layout layout{"piles", {}};
    struct Spot {
        int x, y;
    };
    // Pile centres at least 175 units apart (and from their mirror images), so that piles are
    // clearly apart whatever their cards' small turns.
    const bool middle = random.chance(0.6);
    std::vector<Spot> spots =
        middle ? std::vector<Spot>{{135, 290}, {320, 290}, {225, 440}, {120, 440}}
               : std::vector<Spot>{{135, 290}, {330, 290}, {230, 440}, {415, 440}};
    // The middle pile is set aside as about 5 cards and the rest is shared out at roughly 8 a
    // pair. For 30 cards with a middle pile, (30 - 5 + 4) / 8 = 3 pairs.
    const int pairs = std::clamp((wanted - (middle ? 5 : 0) + 4) / 8, 2, 4);
    const int piles = 2 * pairs + (middle ? 1 : 0);
    // Rounds to the nearest: 30 cards over 7 piles give (30 + 3) / 7 = 4. With the extra middle
    // card that makes 29.
    const int perPile = std::clamp((wanted + piles / 2) / piles, 3, 5);
    for (int p = 0; p < pairs; ++p) {
        const Spot spot = spots[static_cast<size_t>(p)];
        std::vector<Slot> pile;
        for (int i = 0; i < perPile; ++i) {
            // Braces evaluate from left to right, so x, y and turn are always drawn in this order.
            // In a function call's parentheses the order would be up to the compiler.
            pile.push_back({spot.x + random.between(-18, 18), spot.y + random.between(-12, 12),
                            random.between(-18, 18)});
        }
        for (const Slot& s : pile) {
            layout.slots.push_back(s);
        }
        // The mirror image reuses the stored cards; fresh random offsets would break the symmetry.
        for (const Slot& s : pile) {
            layout.slots.push_back(mirrored(s));
        }
    }
    if (middle) {
        for (int i = 0; i < perPile + 1; ++i) {
            // Turns alternate left and right down the pile. At most 6 cards occur, so the last is
            // at 300 + 5 * 26 = 430.
            layout.slots.push_back(
                {kCentreX, 300 + i * 26, (i % 2 ? 1 : -1) * random.between(0, 10)});
        }
    }
    return layout;
}

Layout makeFlowers(int wanted, Random& random) {
    Layout layout{"flowers", {}};
    const int flowers = wanted >= 17 ? 3 : 2;
    const double radius = random.between(54, 60);
    const int gap = flowers == 3 ? 300 : 320;
    const double turn = random.chance(0.5) ? 0 : 30;
    for (int f = 0; f < flowers; ++f) {
        // Offsets are -1, 0 and 1 gaps for three flowers, -0.5 and 0.5 for two.
        const double cx = kCentreX + (f - (flowers - 1) / 2.0) * gap;
        const double cy = 337;
        for (int p = 0; p < 6; ++p) {
            // Uses the flower's own turn; the petal's turn declared below hides that name for the
            // rest of the loop body. A petal at 120 degrees gets -60, one at 210 gets 30 and one
            // at 300 gets -60.
            const double t = 60.0 * p + turn;
            const double a = t * kPi / 180;
            // Petals pointing down are turned the short way round: no card stands on its head.
            const double turn = t > 90 && t < 270 ? t - 180 : (t >= 270 ? t - 360 : t);
            layout.slots.push_back({roundToInt(cx + radius * std::sin(a)),
                                    roundToInt(cy - radius * std::cos(a)), roundToInt(turn)});
        }
        // Placed after its petals so that it lies on top of the ring.
        layout.slots.push_back({roundToInt(cx), roundToInt(cy), 0});
    }
    return layout;
}

Layout makeChevrons(int wanted, Random& random) {
    Layout layout{"chevrons", {}};
    const int arm = wanted >= 26 ? 4 : 3;
    const int step = random.between(70, 78);
    const int dx = random.between(60, 66), rise = random.between(16, 22);
    // Arms rise arm * rise above the first point, and half of that is added back to centre the
    // whole figure. With arm 4, rise 20 and step 74, top is 303, the highest tips are at 223 and
    // the last point is at 451.
    const int top = (kTop + kBottom) / 2 - step + arm * rise / 2;
    for (int r = 0; r < 3; ++r) {
        const int y = top + r * step;
        // Arms first, so the point of each V lies on top.
        for (int i = arm; i >= 1; --i) {
            layout.slots.push_back({kCentreX - i * dx, y - i * rise, 12});
            layout.slots.push_back({kCentreX + i * dx, y - i * rise, -12});
        }
        layout.slots.push_back({kCentreX, y, 0});
    }
    if (random.chance(0.5)) {
        flipVertically(layout.slots);
        layout.name = "chevrons pointing up";
    }
    return layout;
}

Layout makeArch(int wanted, Random& random) {
    Layout layout{"arch", {}};
    const int outer = wanted >= 24 ? 11 : 9;
    const int inner = wanted >= 24 ? 9 : 7;
    // Both arcs turn about a pivot well below the strip, so an outer radius of 380 to 392 puts the
    // top of the arch at 270 to 258.
    const double cy = 650;
    const double outerRadius = random.between(380, 392);
    const double innerRadius = outerRadius - random.between(84, 96);
    auto arc = [&](int n, double radius, double spread) {
        for (int i = 0; i < n; ++i) {
            // Needs n of at least 2; the callers pass 7 to 11. The cards turn by only 0.6 of their
            // angle on the arc, 30 degrees at an angle of 50.
            const double t = -spread + 2 * spread * i / (n - 1);
            const double a = t * kPi / 180;
            layout.slots.push_back({roundToInt(kCentreX + radius * std::sin(a)),
                                    roundToInt(cy - radius * std::cos(a)), roundToInt(t * 0.6)});
        }
    };
    arc(outer, outerRadius, random.between(44, 50));
    arc(inner, innerRadius, random.between(40, 46));
    if (wanted >= 22) {
        for (int i = 0; i < 3; ++i) {
            layout.slots.push_back({kCentreX, 400 + i * 26, 0});
        }
    }
    if (random.chance(0.35)) {
        // The outer arc went in first and lay underneath; reversed, it comes last and lies on top.
        std::reverse(layout.slots.begin(), layout.slots.end());
        layout.name = "arch from inside";
    }
    return layout;
}

Layout makeHoneycomb(int wanted, Random& random) {
    Layout layout{"honeycomb", {}};
    // Rows k, k+1, k+2, k+1, k: 19, 24 or 29 cards.
    const int k = wanted >= 27 ? 5 : wanted >= 22 ? 4 : 3;
    const int step = random.between(50, 56);
    const int counts[5] = {k, k + 1, k + 2, k + 1, k};
    const int top = (kTop + kBottom) / 2 - 2 * step;
    for (int r = 0; r < 5; ++r) {
        for (int j = 0; j < counts[r]; ++j) {
            // Neighbouring counts differ by one, so each row is shifted half a card step against
            // the next.
            layout.slots.push_back({kCentreX + (2 * j - (counts[r] - 1)) * 47, top + r * step, 0});
        }
    }
    const int variant = random.below(3);
    if (variant == 1) {
        std::reverse(layout.slots.begin(), layout.slots.end());
        layout.name = "honeycomb from below";
    } else if (variant == 2) {
        // From the middle row outwards: the widest row lies underneath.
        std::stable_sort(
            layout.slots.begin(), layout.slots.end(), [&](const Slot& a, const Slot& b) {
                // Orders rows by distance from the middle one. Rows at equal distance keep their
                // order, giving 2, 1, 3, 0, 4.
                return std::abs(a.y - (top + 2 * step)) < std::abs(b.y - (top + 2 * step));
            });
        layout.name = "honeycomb from the middle";
    }
    return layout;
}

Layout makeStairs(int wanted, Random& random) {
    Layout layout{"stairs", {}};
    // Two flights a side coming down to the middle; every step lies on the one above it, and
    // the lower flight on the upper one.
    const int n = std::clamp(wanted / 4, 4, 7);
    const int x0 = random.between(100, 120);
    const int dx = std::clamp((440 - x0) / (n - 1), 50, 80);
    const int dy = random.between(26, 32);
    const int rise = random.between(62, 70);
    // Starts the lower flight high enough for its last step to end at kBottom at the latest. With
    // n = 4, dy = 30 and rise = 66 the limits are 362 and 308, so it starts at 308 and the upper
    // flight at 242.
    const int lowerTop = std::min(kBottom - (n - 1) * dy, kTop + rise + 20);
    for (int flight = 0; flight < 2; ++flight) {
        const int y0 = flight == 0 ? lowerTop - rise : lowerTop;
        for (int i = 0; i < n; ++i) {
            const Slot s{x0 + i * dx, y0 + i * dy, 0};
            layout.slots.push_back(s);
            layout.slots.push_back(mirrored(s));
        }
    }
    if (random.chance(0.5)) {
        flipVertically(layout.slots);
        layout.name = "stairs going up";
    }
    return layout;
}

} // namespace

// Returns a string literal, which the caller must not free. This is the plain family name;
// Layout::name may name a variant instead.
const char* layoutFamilyName(LayoutFamily family) {
    switch (family) {
    case LayoutFamily::Peaks:
        return "peaks";
    case LayoutFamily::Pyramid:
        return "pyramid";
    case LayoutFamily::Wall:
        return "wall";
    case LayoutFamily::Diamonds:
        return "diamonds";
    case LayoutFamily::Fans:
        return "fans";
    case LayoutFamily::Columns:
        return "columns";
    case LayoutFamily::Piles:
        return "piles";
    case LayoutFamily::Flowers:
        return "flowers";
    case LayoutFamily::Chevrons:
        return "chevrons";
    case LayoutFamily::Arch:
        return "arch";
    case LayoutFamily::Honeycomb:
        return "honeycomb";
    case LayoutFamily::Stairs:
        return "stairs";
    case LayoutFamily::Count:
        break;
    }
    return "?";
}

Layout makeLayout(LayoutFamily family, int wanted, Random& random) {
    switch (family) {
    case LayoutFamily::Peaks:
        return makePeaks(wanted, random);
    case LayoutFamily::Pyramid:
        return makePyramid(wanted, random);
    case LayoutFamily::Wall:
        return makeWall(wanted, random);
    case LayoutFamily::Diamonds:
        return makeDiamonds(wanted, random);
    case LayoutFamily::Fans:
        return makeFans(wanted, random);
    case LayoutFamily::Columns:
        return makeColumns(wanted, random);
    case LayoutFamily::Piles:
        return makePiles(wanted, random);
    case LayoutFamily::Flowers:
        return makeFlowers(wanted, random);
    case LayoutFamily::Chevrons:
        return makeChevrons(wanted, random);
    case LayoutFamily::Arch:
        return makeArch(wanted, random);
    case LayoutFamily::Honeycomb:
        return makeHoneycomb(wanted, random);
    case LayoutFamily::Stairs:
        return makeStairs(wanted, random);
    case LayoutFamily::Count:
        break;
    }
    // Count, or a value outside the enum, falls back to peaks, so the caller gets a filled layout.
    return makePeaks(wanted, random);
}

} // namespace levelgen

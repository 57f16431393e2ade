#pragma once

#include <cstdint>

namespace solver {

// Whether the cards left could still each land on something: every play lands on a card of a
// neighbouring rank that is used once, either the card played before it, a deck card just drawn
// or the foundation of now. Ignores what covers what, so passing proves nothing; failing proves
// the state lost.
//
// Counts are kept by slot, rank r at rankSlot(r): the ranks r, r + 2, r + 4 .. (mod 13) take
// neighbouring slots, so a rank's two neighbours sit 6 and 7 slots on. By Hall's rule the plays
// of any run of neighbouring slots need no more than what lies on the ranks between and around
// them, each play giving one card to land on and each fresh card one. A run's excess is what it
// lacks; the count fails when some run's excess is above 0.
inline int rankSlot(int rank) {
    return (rank - 1) * 7 % 13;
}

class RankCount {
public:
    // need[slot]: plays still to make of the rank (ivy not yet played counts twice)
    // fresh[slot]: cards of the rank to land on besides those plays (deck cards still to come,
    //              and the foundation when it counts)
    // Both have 16 entries, the last three 0.
    RankCount(const int16_t need[16], const int16_t fresh[16]);

    // The largest excess of any run.
    int worstRun() const;
    // The largest excess of the runs that leave out a slot (below 0 when there are none).
    int worstRunWithout(int slot) const;

private:
    // Twice round, so that runs need no wrapping:
    int16_t excess_[32];    // a slot's plays less what lies on the rank after it
    int16_t notBefore_[32]; // less what lies on the rank before the slot
};

} // namespace solver

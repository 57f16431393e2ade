#include "solver/SolverRankBound.h"

#include <algorithm>

namespace solver {

// Written over whole 16-lane rows so that the compiler turns the loops into vector code.
RankCount::RankCount(const int16_t need[16], const int16_t fresh[16]) {
    int16_t give[16], ring[48], plays[48];
    for (int i = 0; i < 16; ++i) {
        give[i] = static_cast<int16_t>(need[i] + fresh[i]);
    }
    for (int lap = 0; lap < 3; ++lap) {
        for (int i = 0; i < 13; ++i) {
            ring[lap * 13 + i] = give[i];
            plays[lap * 13 + i] = need[i];
        }
    }
    for (int i = 0; i < 32; ++i) {
        excess_[i] = static_cast<int16_t>(plays[i] - ring[i + 7]);
        notBefore_[i] = static_cast<int16_t>(-ring[i + 6]);
    }
}

// Twice round the ring covers every run of up to 12 slots; longer ones never have the largest
// excess, as the whole ring always has more to land on than to play (there is a foundation).
int RankCount::worstRun() const {
    int worst = -1000, endingHere = -1000;
#pragma GCC unroll 26
    for (int i = 0; i < 26; ++i) {
        endingHere = excess_[i] + std::max(endingHere, static_cast<int>(notBefore_[i]));
        worst = std::max(worst, endingHere);
    }
    return worst;
}

int RankCount::worstRunWithout(int slot) const {
    int worst = -1000, endingHere = -1000;
    for (int i = slot + 1; i < slot + 13; ++i) {
        endingHere = excess_[i] + std::max(endingHere, static_cast<int>(notBefore_[i]));
        worst = std::max(worst, endingHere);
    }
    return worst;
}

} // namespace solver

#pragma once

#include "solver/DesignSize.h"
#include "solver/TableModel.h"

#include "data/CCardInfoManager.h"

#include <vector>

class CLevel;

namespace solver {

// How a shuffled deal of a level was found.
struct RetryDealResult {
    bool winnable = false; // the solver proved the deal can be cleared
    int shuffles = 0;      // plain shuffles tried
    int mended = 0;        // shuffles mended along a winning line
    bool turned = false;   // the file's deal with its ranks turned round the ring
};

enum class RetrySeeding {
    Clock,    // the game: the manager's Shuffle seeds the generator with the time
    Continue, // the generator as it stands (benchmarks and tests)
};

// Shuffles the manager for a retry or a replay of `file`: ranks permuted within each suit, each
// rank once, as Shuffle does, but only an order whose deal the solver proves winnable and whose
// cards differ from the deal of the order before. The first shuffle is kept when it wins and a
// few more are tried; where plain shuffles rarely win, a shuffle is mended, ranks swapped within
// suits, until the file's own winning line (its plays and draws in that order) fits it. Every
// draw comes from the C library generator, seeded once at most, so the random draws of the deal
// that follows keep coming from it. Without a win (a file that cannot be won) the last shuffle
// stays, with a log line.
RetryDealResult shuffleWinnable(CCardInfoManager& manager, const CLevel& file, DesignSize size,
                                RetrySeeding seeding = RetrySeeding::Clock);

// Gives `model`, built from `file`, the values `order` (52 cards in suit blocks) deals.
void dealValues(const CLevel& file, const std::vector<tagCardItem>& order, TableModel& model);

// Whether the two orders deal `file` the same cards.
bool sameDeal(const CLevel& file, const std::vector<tagCardItem>& a,
              const std::vector<tagCardItem>& b);

} // namespace solver

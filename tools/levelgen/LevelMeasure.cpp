/*
 * Rates a level in two separate ways on one table model, built at the first design size: the
 * solver gives the verdict and its effort, simulated games give the win rates.
 */
#include "LevelMeasure.h"

#include "Playout.h"
#include "Solver.h"

#include "data/CLevel.h"

namespace levelgen {

LevelMeasure measureLevel(const CLevel& level, SolveOptions options) {
    LevelMeasure measure;
    const TableModel model = buildTableModel(level, kDesignSizes[0]);
    const SolveResult result = solve(model, options);
    measure.verdict = result.verdict;
    measure.effort = result.nodes;
    // The play-outs are seeded by the deal itself, so a file always measures the same.
    uint64_t seed = 0x5EEDull;
    for (const CCardInfo& card : level.cards) {
        // Multiplying before each addition makes the order of the cards count; unsigned overflow
        // simply wraps.
        seed = seed * 1099511628211ull + static_cast<uint64_t>(card.id) * 977 +
               static_cast<uint64_t>(card.x) * 31 + static_cast<uint64_t>(card.y);
    }
    for (int id : level.deck) {
        seed = seed * 1099511628211ull + static_cast<uint64_t>(id);
    }
    const PlayoutStats stats = runPlayouts(model, kPlayoutGames, seed);
    measure.greedyWins = stats.greedyWins;
    measure.carefulWins = stats.carefulWins;
    // One minus the mean win rate: 0.3 and 0.5 give 0.6.
    measure.difficulty = 1.0 - (stats.greedyWins + stats.carefulWins) / 2;
    return measure;
}

} // namespace levelgen

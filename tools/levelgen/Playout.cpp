/*
 * Plays whole games of a level with two quick players and reports the share each clears. Both draw
 * on one random stream, game about, and each game repeats a turn until the table is clear or
 * nothing fits and nothing can be drawn. The careful player rates every fitting card by trying it
 * on a copy of the state, while the other takes one at random.
 */
#include "Playout.h"

#include "Random.h"
#include "Solver.h"

#include <bit>

namespace levelgen {

namespace {

// The caller's array must hold up to kMaxCards indices. Clearing the lowest set bit each turn
// yields them in rising order: a mask of 1010 gives 1, then 3.
int fittingCards(const TableModel& model, const TableState& state, int* out) {
    int count = 0;
    for (uint64_t rest = playableCards(model, state); rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (CardGeometry::adjacentRanks(model.cards[static_cast<size_t>(i)].value,
                                        state.foundation)) {
            out[count++] = i;
        }
    }
    return count;
}

// The careful player's liking for a play: cards it frees, then plays it leaves open.
int carefulScore(const TableModel& model, const TableState& state, int card) {
    TableState next = state;
    playCard(model, next, card, model.cards[static_cast<size_t>(card)].value);
    int fitting[TableModel::kMaxCards];
    // Masking out the cards playable before leaves those this play uncovers: 2 freed and 3 fitting
    // afterwards score 2 * 4 + 3 = 11.
    const int freed = std::popcount(playableCards(model, next) & ~playableCards(model, state));
    return freed * 4 + fittingCards(model, next, fitting);
}

bool playOut(const TableModel& model, Random& random, bool careful) {
    TableState state = initialState(model);
    int fitting[TableModel::kMaxCards];
    while (!cleared(state)) {
        const int count = fittingCards(model, state, fitting);
        if (count == 0) {
            if (!canDraw(model, state)) {
                return false;
            }
            drawCard(model, state);
            continue;
        }
        int card = fitting[random.below(count)];
        if (careful) {
            int best = -1;
            for (int k = 0; k < count; ++k) {
                // The factor 8 keeps the random part a tie-break only: a score of 5 becomes 40 to
                // 47, a score of 6 becomes 48 to 55.
                const int score = carefulScore(model, state, fitting[k]) * 8 + random.below(8);
                if (score > best) {
                    best = score;
                    card = fitting[k];
                }
            }
        }
        playCard(model, state, card, model.cards[static_cast<size_t>(card)].value);
    }
    return true;
}

} // namespace

PlayoutStats runPlayouts(const TableModel& model, int games, uint64_t seed) {
    PlayoutStats stats;
    if (games <= 0 || model.tooLarge || model.deck.empty()) {
        return stats;
    }
    Random random(seed);
    int greedyWins = 0, carefulWins = 0;
    for (int g = 0; g < games; ++g) {
        greedyWins += playOut(model, random, false) ? 1 : 0;
        carefulWins += playOut(model, random, true) ? 1 : 0;
    }
    stats.greedyWins = static_cast<double>(greedyWins) / games;
    stats.carefulWins = static_cast<double>(carefulWins) / games;
    return stats;
}

} // namespace levelgen

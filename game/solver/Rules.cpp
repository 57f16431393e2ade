/*
 * Applies the game's rules to card sets held as 64-bit masks, bit i standing for model.cards[i].
 * playableCards drops held and covered cards; playCard trusts its caller to have checked that and
 * the fit, then hands a leaving card to removeCards.
 */
#include "solver/Rules.h"

#include "data/CardType.h"

namespace solver {

TableState initialState(const TableModel& model) {
    TableState state;
    state.present = model.allCards();
    state.foundation = model.deck.empty() ? 0 : model.deck[0];
    return state;
}

uint64_t heldCards(const TableModel& model, const TableState& state) {
    const uint64_t present = state.present;
    uint64_t held = model.specialMask | model.stuckMask;
    // Rocks hold while every hammer is still present: one gone frees them all, and without hammers
    // in the model they hold for good.
    if ((model.hammerMask & ~present) == 0) {
        held |= model.rockMask;
    }
    if (model.iceMask & present) {
        held |= model.snowMask;
    }
    if (model.redIceMask & present) {
        held |= model.redSnowMask;
    }
    return held;
}

uint64_t playableCards(const TableModel& model, const TableState& state) {
    const uint64_t present = state.present;
    uint64_t result = 0;
    for (uint64_t rest = present & ~heldCards(model, state); rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if ((model.cards[static_cast<size_t>(i)].coveredBy & present) == 0) {
            result |= 1ull << i;
        }
    }
    return result;
}

void removeCards(const TableModel& model, TableState& state, uint64_t cards) {
    state.present &= ~cards;
    // Keeps ivyUsed a subset of present.
    state.ivyUsed &= state.present;
    // A special card whose last cover left goes too, and uncovers what it lay on.
    for (;;) {
        // Leaving cards are gathered before any goes, so a special under another special waits for
        // the next pass.
        uint64_t leaving = 0;
        for (uint64_t rest = model.specialMask & state.present; rest; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            if ((model.cards[static_cast<size_t>(i)].coveredBy & state.present) == 0) {
                leaving |= 1ull << i;
            }
        }
        if (!leaving) {
            return;
        }
        state.present &= ~leaving;
    }
}

void playCard(const TableModel& model, TableState& state, int card, int value) {
    const uint64_t bit = 1ull << card;
    state.foundation = value;
    // The first play of ivy changes only the foundation; it still covers the cards below until
    // played again.
    if ((model.ivyMask & bit) && !(state.ivyUsed & bit)) {
        state.ivyUsed |= bit;
        return;
    }
    removeCards(model, state, bit);
}

} // namespace solver

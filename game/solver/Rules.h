#pragma once

#include "data/CardGeometry.h"
#include "solver/TableModel.h"

#include <bit>
#include <cstdint>

namespace solver {

// One moment of a first attempt: which cards are still on the table, which ivy cards have been
// played once, how far the deck has been dealt and what lies on the foundation.
struct TableState {
    uint64_t present = 0;
    uint64_t ivyUsed = 0;
    int deckPos = 0; // the deck card that started the foundation or was drawn last
    int foundation = 0;
};

TableState initialState(const TableModel& model);

// Cards that may be played now if their value fits: on the table, uncovered and face up.
uint64_t playableCards(const TableModel& model, const TableState& state);

// Cards that may not be played now even when uncovered: obstacles still holding, cards that
// never turn face up, and special cards (they leave by themselves).
uint64_t heldCards(const TableModel& model, const TableState& state);

// Plays a card with the given value onto the foundation: ivy stays once, the rest leave and
// uncover what they lay on (hammer and swords left uncovered go by themselves).
void playCard(const TableModel& model, TableState& state, int card, int value);

inline bool canDraw(const TableModel& model, const TableState& state) {
    return state.deckPos + 1 < static_cast<int>(model.deck.size());
}
inline void drawCard(const TableModel& model, TableState& state) {
    ++state.deckPos;
    state.foundation = model.deck[static_cast<size_t>(state.deckPos)];
}

inline bool cleared(const TableState& state) {
    return state.present == 0;
}

// Removes cards from the table and lets uncovered special cards follow.
void removeCards(const TableModel& model, TableState& state, uint64_t cards);

} // namespace solver

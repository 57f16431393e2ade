#pragma once

#include "solver/DesignSize.h"

#include <cstdint>
#include <string>
#include <vector>

class CLevel;

namespace solver {

// The rules' view of a dealt level: values, obstacles and who covers whom, computed the way the
// card table computes them. Cards are numbered by their position in the level's card list.
struct TableModel {
    static constexpr int kMaxCards = 64;

    struct Card {
        int index = 0;          // the level file's index, the table's identity for the card
        int value = 1;          // rank 1-13
        int prop = 0;           // PropKind
        bool special = false;   // hammer or sword covered at the deal: leaves when uncovered
        bool hammer = false;    // the special card is the hammer
        uint64_t coveredBy = 0; // cards lying on this one
        uint64_t covers = 0;    // cards this one lies on
    };

    std::vector<Card> cards;
    std::vector<int> deck; // deck values in draw order; deck[0] starts the foundation
    uint64_t iceMask = 0, redIceMask = 0, rockMask = 0, snowMask = 0, redSnowMask = 0;
    uint64_t ivyMask = 0, specialMask = 0, hammerMask = 0;
    // Cards that can never turn face up (snow dealt uncovered with no ice, rock with no hammer).
    uint64_t stuckMask = 0;
    bool iceNeverClears = false, redIceNeverClears = false; // ice on a card that leaves by itself
    bool tooLarge = false; // more cards than the solver's masks hold

    uint64_t allCards() const { return cards.size() >= 64 ? ~0ull : ((1ull << cards.size()) - 1); }
};

// Card centre on the table at a design size, as the table places it.
struct CardPlacement {
    float x = 0, y = 0;
};
CardPlacement placeCard(int levelX, int levelY, DesignSize size);

// The table's covering test between a new card and one dealt before it.
bool cardCovers(int newX, int newY, int newR, int oldX, int oldY, int oldR, DesignSize size);

TableModel buildTableModel(const CLevel& level, DesignSize size);

// The value a table or deck id shows in a first attempt (the sorted standard deck).
int valueOfCardId(int id);

} // namespace solver

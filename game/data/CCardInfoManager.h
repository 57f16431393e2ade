#pragma once

#include "common/Singleton.h"

#include <cstdint>
#include <vector>

class CLevel;

// One standard card.
struct tagCardItem {
    int32_t type = 0;  // suit, a CardType 0 to 3
    int32_t value = 1; // rank, 1 (Ace) to 13 (King)
};

// The 52 standard cards in their current order; created sorted, reordered only by Shuffle.
class CCardInfoManager {
public:
    // Seeds the C library generator with the time, then permutes the ranks within each suit.
    void Shuffle();
    // Permutes the ranks within each suit again with the generator as it stands, without
    // seeding it: a second order in the same second of the clock differs from the first.
    void ShuffleRanks();
    // Back to the order the manager was created in: the order level files name their cards in.
    void Sort();
    bool IsSorted() const;
    const std::vector<tagCardItem>& Order() const { return cards_; }
    // Takes an order that keeps every suit in its block with each rank once; refuses anything
    // else with a log line and keeps the current one.
    bool SetOrder(const std::vector<tagCardItem>& order);
    static bool IsSuitBlockOrder(const std::vector<tagCardItem>& order);
    // Position id (from 1) of the current order; an id outside 1-52 gives the Ace of suit 0.
    tagCardItem GetCard(int id) const;

    // Entry id of the sorted order, without the manager: tools name cards this way.
    static tagCardItem SortedCard(int id);

    // The sorted-order id of the card the current order deals for a level file's `id`; any
    // other card (an obstacle, a sword) keeps its id.
    int32_t DealtSortedId(int32_t id) const;
    // Rewrites a level's table and deck ids to the cards this order deals, in sorted-order ids,
    // as the level tools read a deal: a shuffled deal then reads as what the table shows.
    void RenumberAsDealt(CLevel& level) const;

private:
    friend class Singleton<CCardInfoManager>;
    CCardInfoManager();

    std::vector<tagCardItem> cards_;
};

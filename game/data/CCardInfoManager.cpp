/*
 * Keeps the standard cards in a vector where id minus one is the position, so a level's fixed ids
 * deal different ranks after a shuffle. Level files are not changed by that; RenumberAsDealt
 * rewrites a loaded level for tools.
 */
#include "data/CCardInfoManager.h"

#include "common/RandomFraction.h"
#include "data/CLevel.h"
#include "data/CardType.h"
#include "engine/base/Log.h"

#include <cstdlib>
#include <ctime>
#include <utility>

CCardInfoManager::CCardInfoManager() {
    for (int id = kFirstStandardCardId; id <= kLastStandardCardId; ++id) {
        cards_.push_back(SortedCard(id));
    }
}

// Id 27 gives suit 2, rank 1, since 26 / 13 is 2 with nothing left over.
tagCardItem CCardInfoManager::SortedCard(int id) {
    if (!IsStandardCardId(id)) {
        return tagCardItem{};
    }
    return tagCardItem{(id - 1) / kRanksPerSuit, (id - 1) % kRanksPerSuit + 1};
}

void CCardInfoManager::Shuffle() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Each suit's block of 13 is shuffled alone, swapping from its end downwards, so no card
    // leaves its suit.
    for (size_t base = 0; base + kRanksPerSuit <= cards_.size(); base += kRanksPerSuit) {
        for (size_t i = kRanksPerSuit - 1; i > 0; --i) {
            size_t j = static_cast<size_t>(randomFraction<double>() * static_cast<double>(i + 1));
            if (j > i) { // rand() never reaches 2^31, but a guard costs nothing
                j = i;
            }
            std::swap(cards_[base + i], cards_[base + j]);
        }
    }
}

tagCardItem CCardInfoManager::GetCard(int id) const {
    if (id < 1 || static_cast<size_t>(id) > cards_.size()) {
        engine::log("CCardInfoManager::GetCard id %d is not a standard card", id);
        return tagCardItem{};
    }
    return cards_[static_cast<size_t>(id) - 1];
}

int32_t CCardInfoManager::DealtSortedId(int32_t id) const {
    if (!IsStandardCardId(id)) {
        return id;
    }
    // A shuffle keeps each suit in its block of ids, so only the rank moves.
    const int32_t first = (id - 1) / kRanksPerSuit * kRanksPerSuit + 1;
    // For id 30 the block starts at 27; if rank 5 lies there now, the result is 31.
    return first + GetCard(id).value - 1;
}

void CCardInfoManager::RenumberAsDealt(CLevel& level) const {
    for (CCardInfo& card : level.cards) {
        card.id = DealtSortedId(card.id);
    }
    for (int32_t& id : level.deck) {
        id = DealtSortedId(id);
    }
}

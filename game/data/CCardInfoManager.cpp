/*
 * Keeps the order in which standard cards are dealt and translates level ids through it. Ids
 * number the cards suit by suit, and shuffling swaps cards only inside a suit's block, so an id
 * keeps its suit whatever the order. Lookup, renumbering and the check on orders from outside all
 * rest on that invariant.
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

tagCardItem CCardInfoManager::SortedCard(int id) {
    if (!IsStandardCardId(id)) {
        return tagCardItem{};
    }
    // Ids count from 1, so id 14 gives 13 / 13 = suit 1 and 13 % 13 + 1 = rank 1.
    return tagCardItem{(id - 1) / kRanksPerSuit, (id - 1) % kRanksPerSuit + 1};
}

void CCardInfoManager::Shuffle() {
    // This restarts the generator that randomFraction also reads, so later random choices follow
    // from this seed too.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    ShuffleRanks();
}

void CCardInfoManager::ShuffleRanks() {
    for (size_t base = 0; base + kRanksPerSuit <= cards_.size(); base += kRanksPerSuit) {
        for (size_t i = kRanksPerSuit - 1; i > 0; --i) {
            // Scaling by i + 1 lets j equal i, so a card may stay where it is; without that some
            // orders could not occur.
            size_t j = static_cast<size_t>(randomFraction<double>() * static_cast<double>(i + 1));
            if (j > i) { // rand() never reaches 2^31, but a guard costs nothing
                j = i;
            }
            std::swap(cards_[base + i], cards_[base + j]);
        }
    }
}

void CCardInfoManager::Sort() {
    for (int id = kFirstStandardCardId; id <= kLastStandardCardId; ++id) {
        cards_[static_cast<size_t>(id) - 1] = SortedCard(id);
    }
}

bool CCardInfoManager::IsSorted() const {
    for (int id = kFirstStandardCardId; id <= kLastStandardCardId; ++id) {
        const tagCardItem sorted = SortedCard(id);
        const tagCardItem& card = cards_[static_cast<size_t>(id) - 1];
        if (card.type != sorted.type || card.value != sorted.value) {
            return false;
        }
    }
    return true;
}

bool CCardInfoManager::IsSuitBlockOrder(const std::vector<tagCardItem>& order) {
    if (order.size() != static_cast<size_t>(kLastStandardCardId)) {
        return false;
    }
    for (size_t base = 0; base < order.size(); base += kRanksPerSuit) {
        unsigned seen = 0;
        for (size_t i = base; i < base + kRanksPerSuit; ++i) {
            const tagCardItem& card = order[i];
            // The range test must come before the shift, which needs a small non-negative count.
            // Thirteen in-range ranks without a repeat mean each is present.
            if (card.type != static_cast<int32_t>(base / kRanksPerSuit) || card.value < 1 ||
                card.value > kRanksPerSuit || (seen >> card.value & 1u)) {
                return false;
            }
            seen |= 1u << card.value;
        }
    }
    return true;
}

bool CCardInfoManager::SetOrder(const std::vector<tagCardItem>& order) {
    if (!IsSuitBlockOrder(order)) {
        engine::log("CCardInfoManager::SetOrder refused an order that mixes suits or repeats "
                    "ranks");
        return false;
    }
    cards_ = order;
    return true;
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
    // For id 16 the block starts at 14; if position 16 now holds rank 9, the result is 14 + 9 - 1
    // = 22.
    return first + GetCard(id).value - 1;
}

// Ids are replaced in place, so a second call on the same level would map ids that are already
// mapped.
void CCardInfoManager::RenumberAsDealt(CLevel& level) const {
    for (CCardInfo& card : level.cards) {
        card.id = DealtSortedId(card.id);
    }
    for (int32_t& id : level.deck) {
        id = DealtSortedId(id);
    }
}

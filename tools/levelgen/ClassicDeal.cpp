#include "ClassicDeal.h"

#include "Random.h"

#include <utility>

namespace levelgen {

namespace {

constexpr int kRowStart[] = {0, 3, 9, 18, 28}; // model index of each row's first card

// The two cards of the next row down that lie on card `m` of row `row`.
void coveringPair(int row, int m, int& left, int& right) {
    if (row == 0) { // a peak top: its peak's pair in the row of 6
        left = 2 * m;
    } else if (row == 1) { // peak p's card 2p + q in the row of 6: 3p + q, 3p + q + 1 of the 9
        left = 3 * (m / 2) + m % 2;
    } else { // the row of 9: the base below
        left = m;
    }
    right = left + 1;
}

} // namespace

TableModel classicPeaks(const int (&ranks)[kClassicTableCards + kClassicStockCards]) {
    TableModel model;
    model.cards.resize(kClassicTableCards);
    for (int i = 0; i < kClassicTableCards; ++i) {
        model.cards[static_cast<size_t>(i)].index = i + 1;
        model.cards[static_cast<size_t>(i)].value = ranks[i];
    }
    for (int row = 0; row < 3; ++row) {
        for (int m = 0; m < kRowStart[row + 1] - kRowStart[row]; ++m) {
            int left = 0, right = 0;
            coveringPair(row, m, left, right);
            const int under = kRowStart[row] + m;
            for (int on : {kRowStart[row + 1] + left, kRowStart[row + 1] + right}) {
                model.cards[static_cast<size_t>(on)].covers |= 1ull << under;
                model.cards[static_cast<size_t>(under)].coveredBy |= 1ull << on;
            }
        }
    }
    for (int k = 0; k < kClassicStockCards; ++k) {
        model.deck.push_back(ranks[kClassicTableCards + k]);
    }
    return model;
}

TableModel dealClassicPeaks(uint64_t seed) {
    int cards[kClassicTableCards + kClassicStockCards];
    for (int i = 0; i < 52; ++i) {
        cards[i] = i % 13 + 1;
    }
    Random random(seed);
    for (int i = 51; i > 0; --i) {
        std::swap(cards[i], cards[random.below(i + 1)]);
    }
    return classicPeaks(cards);
}

} // namespace levelgen

// The solver against a second one written plainly: on shuffled classic three-peak deals both
// must reach the same verdict, and every winning line must replay under the rules as written
// here. Nothing below shares code with the solver; the deal is read only for its ranks.
#include "ClassicDeal.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace levelgen {

namespace {

// The classic table described by where its cards lie: row 0 holds the three peak tops, row 3
// the base; x counts half card widths. A card is covered by the cards of the next row whose x
// differs by one.
struct PlainTable {
    int rank[28] = {};
    uint32_t coveredBy[28] = {};
    std::vector<int> stock; // stock[0] starts the foundation
};

PlainTable plainTable(const TableModel& deal) {
    struct Place {
        int row, x;
    };
    std::vector<Place> places;
    const int tops[] = {3, 9, 15};
    for (int top : tops) {
        places.push_back({0, top});
    }
    for (int top : tops) {
        for (int x : {top - 1, top + 1}) {
            places.push_back({1, x});
        }
    }
    for (int top : tops) {
        for (int x : {top - 2, top, top + 2}) {
            places.push_back({2, x});
        }
    }
    for (int k = 0; k < 10; ++k) {
        places.push_back({3, 2 * k});
    }
    PlainTable table;
    for (size_t i = 0; i < places.size(); ++i) {
        table.rank[i] = deal.cards[i].value;
        for (size_t j = 0; j < places.size(); ++j) {
            if (places[j].row == places[i].row + 1 &&
                (places[j].x == places[i].x - 1 || places[j].x == places[i].x + 1)) {
                table.coveredBy[i] |= 1u << j;
            }
        }
    }
    table.stock = deal.deck;
    return table;
}

bool fits(int a, int b) {
    return a - b == 1 || b - a == 1 || a - b == 12 || b - a == 12;
}

// Every play and every draw from every state, each state tried once.
class PlainSolver {
public:
    explicit PlainSolver(const PlainTable& table) : table_(table) {}

    bool winnable() { return search(0, 0, table_.stock[0]); }

private:
    bool search(uint32_t cleared, int drawn, int foundation) {
        if (cleared == (1u << 28) - 1) {
            return true;
        }
        const uint64_t key = cleared | uint64_t(drawn) << 28 | uint64_t(foundation) << 36;
        if (!tried_.insert(key).second) {
            return false;
        }
        for (int i = 0; i < 28; ++i) {
            const uint32_t bit = 1u << i;
            const bool uncovered = (table_.coveredBy[i] & ~cleared) == 0;
            if (!(cleared & bit) && uncovered && fits(table_.rank[i], foundation) &&
                search(cleared | bit, drawn, table_.rank[i])) {
                return true;
            }
        }
        return drawn + 1 < static_cast<int>(table_.stock.size()) &&
               search(cleared, drawn + 1, table_.stock[static_cast<size_t>(drawn + 1)]);
    }

    const PlainTable& table_;
    std::unordered_set<uint64_t> tried_;
};

// Plays the line by the rules above; true when it is legal and clears the table.
bool replayClears(const PlainTable& table, const std::vector<SolverMove>& line) {
    uint32_t cleared = 0;
    size_t drawn = 0;
    int foundation = table.stock[0];
    for (const SolverMove& move : line) {
        if (move.kind == SolverMove::Draw) {
            if (++drawn >= table.stock.size()) {
                return false;
            }
            foundation = table.stock[drawn];
            continue;
        }
        const int i = move.index - 1;
        if (i < 0 || i >= 28 || (cleared & (1u << i)) || (table.coveredBy[i] & ~cleared) ||
            !fits(table.rank[i], foundation)) {
            return false;
        }
        cleared |= 1u << i;
        foundation = table.rank[i];
    }
    return cleared == (1u << 28) - 1;
}

TEST(SolverCrossCheckTest, ClassicDealIsTheThreePeakTable) {
    const TableModel deal = dealClassicPeaks(5);
    ASSERT_EQ(deal.cards.size(), 28u);
    ASSERT_EQ(deal.deck.size(), 24u);
    const PlainTable table = plainTable(deal);
    int counts[14] = {};
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(deal.cards[i].coveredBy, table.coveredBy[i]) << "card " << i;
        EXPECT_EQ(deal.cards[i].index, i + 1);
        ++counts[deal.cards[i].value];
    }
    for (int v : deal.deck) {
        ++counts[v];
    }
    for (int v = 1; v <= 13; ++v) {
        EXPECT_EQ(counts[v], 4) << "rank " << v;
    }
    EXPECT_NE(dealClassicPeaks(6).deck, deal.deck);
}

TEST(SolverCrossCheckTest, VerdictsAndLinesAgreeWithAPlainSearch) {
    // Whole deals are nearly all winnable; deals with the stock cut short mostly are not, so
    // both verdicts get checked often.
    int won = 0, lost = 0;
    for (int d = 0; d < 300; ++d) {
        TableModel deal = dealClassicPeaks(0xC0FFEEull + static_cast<uint64_t>(d));
        if (d % 2) {
            deal.deck.resize(static_cast<size_t>(6 + d % 9));
        }
        const PlainTable table = plainTable(deal);
        const SolveResult result = solve(deal);
        const bool plain = PlainSolver(table).winnable();
        ASSERT_NE(result.verdict, Verdict::Unknown) << "deal " << d;
        EXPECT_EQ(result.verdict == Verdict::Winnable, plain) << "deal " << d;
        if (result.verdict == Verdict::Winnable) {
            EXPECT_TRUE(replayClears(table, result.line)) << "deal " << d;
            ++won;
        } else {
            ++lost;
        }
    }
    EXPECT_GT(won, 100);
    EXPECT_GT(lost, 50);
}

} // namespace

} // namespace levelgen

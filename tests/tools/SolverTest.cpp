#include "Solver.h"

#include "data/CLevel.h"
#include "data/CardType.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace levelgen {

namespace {

// Small levels laid out by hand. Loose cards stand 150 units apart; a card "on" another lies 40
// units lower and later in the file, so it covers it.
struct Card {
    int slot; // 0-5: column of a loose card
    int id;   // 1-52 (rank = (id - 1) % 13 + 1), 105 hammer, 201 sword
    int prop = PROP_NONE;
    bool onPrevious = false; // lies on the card before it in the list
};

CLevel makeLevel(const std::vector<Card>& cards, std::vector<int> deck) {
    CLevel level;
    int index = 0;
    int lastX = 0, lastY = 0;
    for (const Card& c : cards) {
        int x = 130 + c.slot * 150, y = 260;
        if (c.onPrevious) {
            x = lastX;
            y = lastY + 40;
        }
        CCardInfo info(x, y, 0, c.id, c.id == kHammerCardId ? PROP_OPEN : c.prop, ++index);
        level.addFloatCard(info);
        lastX = x;
        lastY = y;
    }
    level.deck = std::move(deck);
    return level;
}

// Plays a line through the rules and says whether it clears the table legally.
bool lineClears(const CLevel& level, const std::vector<SolverMove>& line) {
    TableModel model = buildTableModel(level, kDesignSizes[0]);
    TableState state = initialState(model);
    for (const SolverMove& move : line) {
        if (move.kind == SolverMove::Draw) {
            if (!canDraw(model, state)) {
                return false;
            }
            drawCard(model, state);
            continue;
        }
        int card = move.index - 1;
        if (!(playableCards(model, state) & (1ull << card)) ||
            !CardGeometry::adjacentRanks(model.cards[static_cast<size_t>(card)].value,
                                         state.foundation)) {
            return false;
        }
        playCard(model, state, card, model.cards[static_cast<size_t>(card)].value);
    }
    return cleared(state);
}

TEST(SolverTest, KnownAnswersOfSmallLevels) {
    struct Case {
        const char* what;
        std::vector<Card> cards;
        std::vector<int> deck;
        bool winnable;
    } cases[] = {
        {"an Ace fits a King", {{0, 1}}, {13}, true},
        {"a King fits an Ace", {{0, 26}}, {14}, true},
        {"a two does not fit a King", {{0, 2}}, {13}, false},
        {"suits play no part", {{0, 19}, {1, 33}}, {5}, true},
        {"the ivy card needs its second play", {{0, 6, PROP_IVY}, {1, 7}, {2, 18}}, {5}, true},
        {"the same without ivy is stuck", {{0, 6}, {1, 7}, {2, 18}}, {5}, false},
        {"an ivy card cannot follow itself", {{0, 6, PROP_IVY}}, {5}, false},
        {"snow nothing covers, no ice: never thaws", {{0, 6}, {1, 7, PROP_SNOW}}, {5}, false},
        {"snow thaws when the last ice is played",
         {{0, 6, PROP_ICE}, {1, 7, PROP_SNOW}},
         {5},
         true},
        {"snow dealt covered turns when uncovered",
         {{0, 7, PROP_SNOW}, {0, 6, 0, true}},
         {5},
         true},
        {"snow stays while ice is left",
         {{0, 6, PROP_ICE}, {1, 7, PROP_SNOW}, {2, 8, PROP_ICE}},
         {5},
         false},
        {"red ice does not thaw white snow", {{0, 6, PROP_RED_ICE}, {1, 7, PROP_SNOW}}, {5}, false},
        {"red ice thaws red snow", {{0, 6, PROP_RED_ICE}, {1, 7, PROP_RED_SNOW}}, {5}, true},
        {"the hammer breaks the rock",
         {{0, 7, PROP_ROCK}, {1, kHammerCardId}, {1, 6, 0, true}},
         {5},
         true},
        {"a rock without a hammer stays", {{0, 7, PROP_ROCK}, {1, 6}}, {5}, false},
        {"a hammer nothing covers is only an Ace",
         {{0, 7, PROP_ROCK}, {1, kHammerCardId}, {2, 6}},
         {5},
         false},
        {"an uncovered hammer plays as an Ace", {{0, kHammerCardId}}, {2}, true},
        {"ice on a sword that leaves by itself never clears",
         {{0, kSwordCardId, PROP_ICE}, {0, 6, 0, true}, {1, 7, PROP_SNOW}},
         {5},
         false},
        {"a sword leaves when uncovered", {{0, kSwordCardId}, {0, 6, 0, true}}, {5}, true},
        {"a covered open card waits for its cover",
         {{0, 6, PROP_OPEN}, {0, 9, 0, true}},
         {5, 10},
         false},
        {"the deck is drawn in file order", {{0, 6}, {1, 10}}, {5, 9}, true},
        {"a draw cannot go back", {{0, 6}, {1, 10}}, {9, 2}, false},
        {"no deck, no game", {{0, 6}}, {}, false},
    };
    for (const Case& c : cases) {
        CLevel level = makeLevel(c.cards, c.deck);
        for (DesignSize size : kDesignSizes) {
            SolveResult result = solve(level, size);
            EXPECT_EQ(result.verdict, c.winnable ? Verdict::Winnable : Verdict::Unwinnable)
                << c.what << " at " << size.width << "x" << size.height;
            if (c.winnable) {
                EXPECT_TRUE(lineClears(level, result.line)) << c.what;
            }
        }
    }
}

TEST(SolverTest, WinningLineNamesFileIndicesAndDraws) {
    CLevel level =
        makeLevel({{0, 7, PROP_ROCK}, {1, kHammerCardId}, {1, 6, 0, true}, {3, 10}}, {5, 9});
    SolveResult result = solve(level, kDesignSizes[1]);
    ASSERT_EQ(result.verdict, Verdict::Winnable);
    // The 6 frees the hammer, which breaks the rock; the 9 from the deck then takes the 10.
    std::vector<SolverMove> expected = {
        {SolverMove::Play, 3}, {SolverMove::Play, 1}, {SolverMove::Draw, 0}, {SolverMove::Play, 4}};
    EXPECT_EQ(result.line, expected);
}

TEST(SolverTest, ProvesAWideLevelUnwinnableAndHonoursTheBudget) {
    // Four piles of an eight on a nine take any order from the deck's seven; the two lying on
    // the Ace is then left with nothing to follow, as its only neighbours lie under it, and the
    // closing King fits only the Ace. No count of ranks shows it: the proof has to visit every
    // order rather than give up early.
    std::vector<Card> cards = {{0, 1}, {0, 2, 0, true}};
    const int nines[] = {9, 22, 35, 48}, eights[] = {8, 21, 34, 47};
    for (int i = 0; i < 4; ++i) {
        cards.push_back({i + 1, nines[i]});
        cards.push_back({i + 1, eights[i], 0, true});
    }
    CLevel level = makeLevel(cards, {7, 13});
    SolveResult full = solve(level, kDesignSizes[3]);
    EXPECT_EQ(full.verdict, Verdict::Unwinnable);
    EXPECT_GT(full.nodes, 10u);

    SolveResult capped = solve(level, kDesignSizes[3], SolveOptions{5});
    EXPECT_EQ(capped.verdict, Verdict::Unknown);
}

} // namespace

} // namespace levelgen

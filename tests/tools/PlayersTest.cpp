#include "Players.h"
#include "Generator.h"
#include "Playtest.h"
#include "PlaytestReport.h"

#include "data/CLevel.h"
#include "data/CardType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace levelgen {

namespace {

// Levels with every kind of obstacle, so that what a player sees covers snow waiting for ice,
// rocks waiting for the hammer, ivy played once and cards dealt open.
std::vector<TableModel> sampleTables() {
    struct Recipe {
        LayoutFamily family;
        int open, ice, snow, ivy, rocks, redIce, redSnow;
    } recipes[] = {
        {LayoutFamily::Peaks, 2, 0, 0, 0, 0, 0, 0}, {LayoutFamily::Pyramid, 0, 2, 2, 0, 0, 0, 0},
        {LayoutFamily::Wall, 1, 0, 0, 3, 0, 0, 0},  {LayoutFamily::Diamonds, 0, 0, 0, 0, 3, 0, 0},
        {LayoutFamily::Fans, 0, 1, 1, 1, 0, 2, 2},  {LayoutFamily::Columns, 1, 1, 1, 1, 2, 1, 1},
    };
    std::vector<TableModel> tables;
    for (const Recipe& r : recipes) {
        LevelRecipe recipe;
        recipe.family = r.family;
        recipe.open = r.open, recipe.ice = r.ice, recipe.snow = r.snow, recipe.ivy = r.ivy;
        recipe.rocks = r.rocks, recipe.redIce = r.redIce, recipe.redSnow = r.redSnow;
        recipe.runMean = 4;
        recipe.spare = 2;
        const std::optional<GeneratedLevel> made = generateLevel(recipe, 11);
        EXPECT_TRUE(made);
        if (made) {
            tables.push_back(buildTableModel(made->level, kDesignSizes[0]));
        }
    }
    return tables;
}

// The same table with every value a player cannot see shuffled among the hidden places: the
// face-down cards and the deck still to come.
TableModel withUnseenShuffled(const TableModel& model, const TableState& state, Random& random) {
    TableModel shuffled = model;
    const uint64_t hidden = state.present & ~faceUpCards(model, state);
    std::vector<int*> places;
    for (size_t i = 0; i < shuffled.cards.size(); ++i) {
        if (hidden >> i & 1) {
            places.push_back(&shuffled.cards[i].value);
        }
    }
    for (size_t k = static_cast<size_t>(state.deckPos) + 1; k < shuffled.deck.size(); ++k) {
        places.push_back(&shuffled.deck[k]);
    }
    std::vector<int> values;
    for (int* p : places) {
        values.push_back(*p);
    }
    for (size_t i = values.size(); i > 1; --i) {
        std::swap(values[i - 1], values[static_cast<size_t>(random.below(static_cast<int>(i)))]);
    }
    for (size_t i = 0; i < places.size(); ++i) {
        *places[i] = values[i];
    }
    return shuffled;
}

using Decide =
    std::function<PlayerChoice(const TableModel& model, const TableState& state, Random& random)>;

// Plays games by `decide` and, at every decision, asks again of tables whose unseen values were
// shuffled: how many decisions came out otherwise.
int decisionsChangedByUnseen(const std::vector<TableModel>& tables, const Decide& decide) {
    int changed = 0;
    Random shuffler(7);
    for (const TableModel& model : tables) {
        for (int game = 0; game < 6; ++game) {
            Random random(static_cast<uint64_t>(100 + game));
            TableState state = initialState(model);
            while (!cleared(state)) {
                const Random before = random;
                const PlayerChoice choice = decide(model, state, random);
                for (int k = 0; k < 3; ++k) {
                    Random again = before;
                    const PlayerChoice other =
                        decide(withUnseenShuffled(model, state, shuffler), state, again);
                    changed += other.card != choice.card || other.tied != choice.tied ||
                                       other.alternatives != choice.alternatives
                                   ? 1
                                   : 0;
                }
                if (choice.card < 0) {
                    if (!canDraw(model, state)) {
                        break;
                    }
                    drawCard(model, state);
                } else {
                    playCard(model, state, choice.card,
                             model.cards[static_cast<size_t>(choice.card)].value);
                }
            }
        }
    }
    return changed;
}

TEST(PlayersTest, NoModelPeeksAtCardsAPlayerCannotSee) {
    const std::vector<TableModel> tables = sampleTables();
    for (PlayerKind kind : kPlayerKinds) {
        const int changed = decisionsChangedByUnseen(
            tables, [&](const TableModel& model, const TableState& state, Random& random) {
                return choosePlay(kind, see(shapeOf(model), model, state), random);
            });
        EXPECT_EQ(changed, 0) << playerName(kind);
    }
}

// The check itself: a player who counts the face-down cards each play would turn up that fit
// the card played is caught.
TEST(PlayersTest, APlayerWhoPeeksIsCaught) {
    const int changed = decisionsChangedByUnseen(
        sampleTables(), [](const TableModel& model, const TableState& state, Random&) {
            PlayerChoice choice;
            int best = -1;
            for (uint64_t rest = playableCards(model, state); rest; rest &= rest - 1) {
                const int c = std::countr_zero(rest);
                const int v = model.cards[static_cast<size_t>(c)].value;
                if (!CardGeometry::adjacentRanks(v, state.foundation)) {
                    continue;
                }
                TableState next = state;
                playCard(model, next, c, v);
                int fits = 0;
                for (uint64_t up = faceUpCards(model, next) & ~faceUpCards(model, state); up;
                     up &= up - 1) {
                    fits += CardGeometry::adjacentRanks(
                                model.cards[static_cast<size_t>(std::countr_zero(up))].value, v)
                                ? 1
                                : 0;
                }
                if (fits > best) {
                    best = fits;
                    choice.card = c;
                }
            }
            return choice;
        });
    EXPECT_GT(changed, 0);
}

// Cards 1-3 of a small table: B (a 4) lies on C (a 5), A (a 6) beside them; the foundation is a
// 5 and the deck holds nothing more. Playing B first wins (B, C, A); playing A first loses.
TEST(PlayersTest, ALossIsBlindOnlyWhenAnEquallyGoodCardKeptTheWin) {
    CLevel level;
    level.cards.push_back(CCardInfo(300, 260, 0, 5, PROP_NONE, 1));  // C, 5
    level.cards.push_back(CCardInfo(300, 300, 0, 17, PROP_NONE, 2)); // B, 4, on C
    level.cards.push_back(CCardInfo(600, 260, 0, 6, PROP_NONE, 3));  // A, 6
    level.deck = {18};                                               // a 5
    const TableModel model = buildTableModel(level, kDesignSizes[0]);
    ASSERT_EQ(model.cards[0].coveredBy, 2u);
    const TableModel shape = shapeOf(model);
    TieReach reach(PlayerKind::Greedy, model, shape);
    const int a = 2, b = 1;
    TableState start = initialState(model), afterA = start;
    playCard(model, afterA, a, 6);

    struct Case {
        const char* what;
        std::vector<GameRecord::Blind> blind;
        bool lostBlind;
    } cases[] = {
        {"A chosen over B, which looked as good", {{0, {b}}}, true},
        {"A was the only choice that looked best", {}, false},
        {"the equally good card loses too", {{0, {a}}}, false},
        {"the tie was at another move", {{1, {b}}}, false},
    };
    for (const Case& c : cases) {
        GameRecord game;
        game.states = {start, afterA};
        game.blind = c.blind;
        game.cardsLeft = 2;
        EXPECT_EQ(lostAtBlindChoice(reach, game), c.lostBlind) << c.what;
    }
}

// Games of a level by `kind`, each lost game checked for a blind loss: the lost games and how
// many of them were blind.
std::pair<int, int> blindLossesOf(PlayerKind kind, const CLevel& level) {
    const TableModel model = buildTableModel(level, kDesignSizes[0]);
    const TableModel shape = shapeOf(model);
    TieReach reach(kind, model, shape);
    Random random(3);
    int lost = 0, blind = 0;
    for (int g = 0; g < 40; ++g) {
        const GameRecord game = playGame(kind, model, shape, random, true);
        lost += game.cleared ? 0 : 1;
        blind += lostAtBlindChoice(reach, game) ? 1 : 0;
    }
    return {lost, blind};
}

// Two Eights, each on a face-down card (a 9 under one, a 10 under the other); the foundation is
// a 9, then a 7 comes. They look alike, but after the Eight on the 9 the 9 fits and must be
// played, and the 10 is stranded; the solver still wins there by drawing the 7 first, which a
// player does not do while a card fits. So the guess decides, and every loss is blind.
TEST(PlayersTest, AGuessThatLosesIsBlindWhereTheSolverStillWins) {
    CLevel level;
    level.cards.push_back(CCardInfo(300, 260, 0, 35, PROP_NONE, 1)); // a 9
    level.cards.push_back(CCardInfo(300, 300, 0, 34, PROP_NONE, 2)); // an 8 on it
    level.cards.push_back(CCardInfo(600, 260, 0, 36, PROP_NONE, 3)); // a 10
    level.cards.push_back(CCardInfo(600, 300, 0, 21, PROP_NONE, 4)); // an 8 on it
    level.deck = {48, 33};                                           // a 9, a 7
    const TableModel model = buildTableModel(level, kDesignSizes[0]);
    TableState wrongEight = initialState(model);
    playCard(model, wrongEight, 1, 8);
    ASSERT_EQ(solveFrom(model, wrongEight).verdict, Verdict::Winnable);

    const TableModel shape = shapeOf(model);
    TieReach reach(PlayerKind::Greedy, model, shape);
    EXPECT_TRUE(reach.clearable(initialState(model)));
    EXPECT_FALSE(reach.clearable(wrongEight));
    const auto [lost, blind] = blindLossesOf(PlayerKind::Greedy, level);
    EXPECT_GT(lost, 0);
    EXPECT_LT(lost, 40);
    EXPECT_EQ(blind, lost);
}

// A 9 under a 7, an 8 beside; the foundation is a 9, then a 6 and a Queen. Drawing the 6 at once
// wins (7, 8, 9), but the 8 fits, so a player plays it and loses: no guess was involved, so no
// loss is blind, though the solver wins the deal.
TEST(PlayersTest, ALossNoGuessCouldHaveAvoidedIsNotBlind) {
    CLevel level;
    level.cards.push_back(CCardInfo(300, 260, 0, 9, PROP_NONE, 1));  // a 9
    level.cards.push_back(CCardInfo(300, 300, 0, 46, PROP_NONE, 2)); // a 7 on it
    level.cards.push_back(CCardInfo(600, 260, 0, 47, PROP_NONE, 3)); // an 8
    level.deck = {48, 32, 51};                                       // a 9, a 6, a Queen
    const TableModel model = buildTableModel(level, kDesignSizes[0]);
    ASSERT_EQ(solve(model).verdict, Verdict::Winnable);
    const TableModel shape = shapeOf(model);
    for (PlayerKind kind : {PlayerKind::Greedy, PlayerKind::Cautious}) {
        TieReach reach(kind, model, shape);
        EXPECT_FALSE(reach.clearable(initialState(model))) << playerName(kind);
        EXPECT_EQ(blindLossesOf(kind, level), std::make_pair(40, 0)) << playerName(kind);
    }
}

LevelPlaytest figures(int greedyClears, int cautiousClears, int randomClears, int blindLosses) {
    LevelPlaytest f;
    const int clears[] = {greedyClears, cautiousClears, randomClears};
    for (int k = 0; k < 3; ++k) {
        f.models[k].games = 100;
        f.models[k].clears = clears[k];
        f.models[k].passes = clears[k];
        f.models[k].losses = 100 - clears[k];
    }
    f.models[0].blindLosses = blindLosses / 2;
    f.models[1].blindLosses = blindLosses - blindLosses / 2;
    return f;
}

TEST(PlayersTest, BlindHopelessAndTrapLevelsAtTheirEdges) {
    struct Case {
        const char* what;
        LevelPlaytest f;
        bool blind, hopeless, trap;
    } cases[] = {
        {"even", figures(60, 60, 40, 0), false, false, false},
        {"half lost, 80 % of it blind", figures(50, 50, 30, 80), true, false, false},
        {"half lost, 79 % blind", figures(50, 50, 30, 79), false, false, false},
        {"a careful player wins more than half", figures(51, 40, 30, 96), false, false, false},
        {"every model under 10 %", figures(9, 9, 9, 0), false, true, false},
        {"random clears 10 %", figures(9, 9, 10, 0), false, false, false},
        {"the natural play loses", figures(5, 5, 20, 0), false, false, true},
        {"greedy clears 6 %", figures(6, 5, 20, 0), false, false, false},
        {"random too seldom", figures(5, 5, 19, 0), false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.f.blind(), c.blind) << c.what;
        EXPECT_EQ(c.f.hopeless(), c.hopeless) << c.what;
        EXPECT_EQ(c.f.trap(), c.trap) << c.what;
    }
}

// The retry figure is the deals a player gets, dealt as the table deals them: a short deck's
// plain shuffles seldom win, the table's deals always do. Plain shuffles have their own line,
// before the last five, which end on the retries.
TEST(PlayersTest, TheRetryFigureCountsTheDealsTheTableMakes) {
    LevelRecipe recipe;
    recipe.ice = 1, recipe.snow = 1, recipe.spare = 0;
    const std::optional<GeneratedLevel> made = generateLevel(recipe, 5);
    ASSERT_TRUE(made);
    PlaytestOptions options;
    options.plays = 1, options.retries = 10, options.dealtRetries = 10;
    LevelPlaytest f = playtestLevel(made->level, options);
    ASSERT_EQ(f.retryDeals, 10);
    EXPECT_LT(f.retryWins, 10);
    dealRetriesAsTheTable(made->level, options, f);
    EXPECT_EQ(f.dealtRetries, 10);
    EXPECT_EQ(f.dealtRetryWins, 10);

    const std::string report = playtestReport({f});
    const size_t plain =
        report.find("plain shuffles winnable: " + std::to_string(f.retryWins * 10) + ".0\n");
    const size_t lastFive = report.find("neighbour gap:");
    ASSERT_NE(plain, std::string::npos);
    EXPECT_LT(plain, lastFive);
    const std::string last = "\nretry winnable: 100.0\n";
    EXPECT_EQ(report.substr(report.size() - last.size()), last);
}

// Two chapters. The gap is taken between neighbours of a chapter only: chapter 1 zigzags
// between 50 and 60, chapter 2 stays at 40, and the step between them counts apart.
TEST(PlayersTest, TheNeighbourGapStaysWithinEachChapter) {
    std::vector<LevelPlaytest> levels;
    for (int n = 1; n <= 200; ++n) {
        const int clear = n > 100 ? 40 : n % 2 ? 50 : 60;
        levels.push_back(figures(clear, clear, clear, 0));
    }
    const Staircase s = measureStaircase(levels);
    EXPECT_NEAR(s.neighbourGap, 5.0, 1e-9);
    EXPECT_EQ(s.bigSteps, 0);
    EXPECT_EQ(s.tensFalling, 0);
}

// Each ten falls through its eighth level and eases on its last two, but for one whose ninth
// level does not ease; chapter 2 opens 15 above where chapter 1 closed; one level past the
// first five clears too often.
TEST(PlayersTest, TensThatFallAndEaseAndAChaptersRise) {
    std::vector<LevelPlaytest> levels;
    for (int n = 1; n <= 200; ++n) {
        const int step = (n - 1) % 10;
        int clear = 90 - 5 * std::min(step, 7) + (step == 8 ? 20 : step == 9 ? 25 : 0);
        if (n == 101) {
            clear = 95;
        }
        levels.push_back(figures(clear, clear, clear, 0));
    }
    levels[150] = figures(96, 96, 96, 0); // level 151
    levels[158] = figures(50, 50, 50, 0); // level 159, below level 158's 55
    const Staircase s = measureStaircase(levels);
    EXPECT_EQ(s.tens, 20);
    EXPECT_EQ(s.tensFalling, 19);
    EXPECT_NEAR(s.worstChapterRise, 15, 1e-9);
    EXPECT_EQ(s.outsideLevels, std::vector<int>{151});
}

TEST(PlayersTest, APlaytestIsTheSameOnAnyNumberOfThreads) {
    LevelRecipe recipe;
    recipe.ice = 1;
    recipe.snow = 1;
    std::vector<CLevel> levels;
    for (uint64_t seed : {1u, 2u, 3u}) {
        const std::optional<GeneratedLevel> made = generateLevel(recipe, seed);
        ASSERT_TRUE(made);
        levels.push_back(made->level);
    }
    const PlaytestOptions options{40, 10};
    const std::vector<LevelPlaytest> one = playtestLevels(levels, options, 1);
    const std::vector<LevelPlaytest> three = playtestLevels(levels, options, 3);
    for (size_t i = 0; i < levels.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(one[i].models[k].clears, three[i].models[k].clears);
            EXPECT_EQ(one[i].models[k].passes, three[i].models[k].passes);
        }
        EXPECT_EQ(one[i].retryWins, three[i].retryWins);
        EXPECT_EQ(one[i].verdict, Verdict::Winnable);
    }
}

} // namespace

} // namespace levelgen

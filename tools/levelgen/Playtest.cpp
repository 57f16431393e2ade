/*
 * Measures how a level treats three player models on a first attempt and how often its retries can
 * be won. For each level the games are played first, the kept losses of the greedy and cautious
 * players are then searched for blind choices, and plain shuffles are solved last. Retries dealt
 * through the shared card manager run apart from this, on one thread for the whole list, while the
 * other levels' work is handed out by an atomic counter. The two sets of figures are joined once
 * every thread is done.
 */
#include "Playtest.h"

#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CLevel.h"
#include "data/CardType.h"
#include "solver/RetryDeal.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace levelgen {

// The mean weighs the three models equally, whatever their games. A model without games adds 0, so
// a level that was not loaded rates 0.
double LevelPlaytest::players() const {
    double sum = 0;
    for (const ModelFigures& m : models) {
        sum += m.clear();
    }
    return sum / 3;
}

namespace {

// Greedy and cautious players both lose at least half, and at least 80 % of their losses count.
bool mostlyLostBlind(const ModelFigures& g, const ModelFigures& c, int counted) {
    // Whole-number products stand in for the shares, so the limits are exact. With 200 games each
    // and 120 and 100 losses, both lose at least half, and 176 counted losses are just enough: 176
    // * 5 = 220 * 4.
    return g.games > 0 && c.games > 0 && g.losses * 2 >= g.games && c.losses * 2 >= c.games &&
           counted * 5 >= (g.losses + c.losses) * 4;
}

double shareOfLosses(const ModelFigures& g, const ModelFigures& c, int counted) {
    const int losses = g.losses + c.losses;
    return losses ? static_cast<double>(counted) / losses : 0.0;
}

} // namespace

bool LevelPlaytest::blind() const {
    return mostlyLostBlind(models[0], models[1], models[0].blindLosses + models[1].blindLosses);
}

double LevelPlaytest::blindShare() const {
    return shareOfLosses(models[0], models[1], models[0].blindLosses + models[1].blindLosses);
}

bool LevelPlaytest::blindAtAnyTie() const {
    return mostlyLostBlind(models[0], models[1], models[0].tiedLosses + models[1].tiedLosses);
}

double LevelPlaytest::tiedShare() const {
    return shareOfLosses(models[0], models[1], models[0].tiedLosses + models[1].tiedLosses);
}

bool LevelPlaytest::hopeless() const {
    for (const ModelFigures& m : models) {
        // A model without games rules the verdict out, since its rate of 0 would otherwise pass
        // for a hopeless one. Of 200 games, 19 clears stay under the limit and 20 do not.
        if (m.games == 0 || m.clear() >= 0.1) {
            return false;
        }
    }
    return true;
}

bool LevelPlaytest::trap() const {
    return of(PlayerKind::Greedy).games > 0 && of(PlayerKind::Greedy).clear() <= 0.05 &&
           of(PlayerKind::Cautious).clear() <= 0.05 && of(PlayerKind::Random).clear() >= 0.2;
}

// The running seed is multiplied before each addition, so the order of the cards counts as well as
// their contents; overflow just wraps. A card's rotation is not mixed in, so turning a card alone
// keeps the seed and the random streams made from it.
uint64_t levelSeed(const CLevel& level) {
    uint64_t seed = 0x5EEDull;
    for (const CCardInfo& card : level.cards) {
        seed = seed * 1099511628211ull + static_cast<uint64_t>(card.id) * 977 +
               static_cast<uint64_t>(card.x) * 31 + static_cast<uint64_t>(card.y) * 7 +
               static_cast<uint64_t>(card.prop);
    }
    for (int id : level.deck) {
        seed = seed * 1099511628211ull + static_cast<uint64_t>(id);
    }
    return seed;
}

namespace {

// A shuffle as the game makes it for a retry: each suit's ranks permuted, each rank once.
std::vector<tagCardItem> shuffledOrder(Random& random) {
    std::vector<tagCardItem> order(static_cast<size_t>(kLastStandardCardId));
    for (int suit = 0; suit < 4; ++suit) {
        int ranks[kRanksPerSuit];
        for (int r = 0; r < kRanksPerSuit; ++r) {
            ranks[r] = r + 1;
        }
        // Swapping each slot, from the last down, with one at or below it keeps every rank exactly
        // once, because values only change places. A slot may be swapped with itself.
        for (int i = kRanksPerSuit - 1; i > 0; --i) {
            std::swap(ranks[i], ranks[random.below(i + 1)]);
        }
        for (int r = 0; r < kRanksPerSuit; ++r) {
            order[static_cast<size_t>(suit * kRanksPerSuit + r)] = {suit, ranks[r]};
        }
    }
    return order;
}

// Limits the solver's work on one retry deal. Only a Winnable verdict counts as a win, so a deal
// left undecided counts against the level.
constexpr uint64_t kRetryBudget = 200000;

} // namespace

LevelPlaytest playtestLevel(const CLevel& level, const PlaytestOptions& options) {
    LevelPlaytest result;
    result.number = level.level;
    const TableModel model = buildTableModel(level, kDesignSizes[0]);
    // Such a level comes back with its number, loaded false and all figures at zero.
    if (level.cards.empty() || level.deck.empty() || model.tooLarge) {
        return result;
    }
    result.loaded = true;
    if (options.solve) {
        const SolveResult solved = solve(model);
        result.verdict = solved.verdict;
        result.effort = solved.nodes;
    }
    const TableModel shape = shapeOf(model);
    // An option seed of 0 leaves the level's own seed as it is; any other gives a different set of
    // games for the same level.
    const uint64_t seed = levelSeed(level) ^ (options.seed * 0x9E3779B97F4A7C15ull);
    std::vector<GameRecord> lost[2];
    for (PlayerKind kind : kPlayerKinds) {
        const int k = static_cast<int>(kind);
        // Each model has its own stream, so its games do not shift when another model draws more
        // or fewer numbers.
        Random random(seed + 0x1234567ull * static_cast<uint64_t>(k + 1));
        ModelFigures& figures = result.models[k];
        const bool keep = options.blind && kind != PlayerKind::Random;
        for (int g = 0; g < options.plays; ++g) {
            GameRecord game = playGame(kind, model, shape, random, keep);
            ++figures.games;
            figures.clears += game.cleared ? 1 : 0;
            figures.passes += game.cardsLeft <= 3 ? 1 : 0;
            if (!game.cleared) {
                ++figures.losses;
                figures.tiedLosses += game.blind.empty() ? 0 : 1;
                if (keep) {
                    // The list has two slots, for greedy (0) and cautious (1); keep is false for
                    // the random player, whose index 2 would lie outside it. The game is moved
                    // away here, so its figures have to be read before.
                    lost[k].push_back(std::move(game));
                }
            }
        }
    }
    // Only where both careful players lose half their games can the level be blind.
    const ModelFigures& g = result.of(PlayerKind::Greedy);
    const ModelFigures& c = result.of(PlayerKind::Cautious);
    // With 200 games and the default share of 0.5, each must have lost at least 100. Where the
    // search is skipped blindLosses stays 0, so a blind share of 0 can also mean that nobody
    // looked.
    if (options.blind && g.losses >= options.blindFrom * g.games &&
        c.losses >= options.blindFrom * c.games) {
        for (int k = 0; k < 2; ++k) {
            // One reach serves all lost games of a model, so states searched for one game need no
            // second search in the next. It must not be shared between the two models, whose
            // choices differ.
            TieReach reach(kPlayerKinds[k], model, shape);
            for (const GameRecord& game : lost[k]) {
                result.models[k].blindLosses += lostAtBlindChoice(reach, game) ? 1 : 0;
            }
        }
    }
    if (options.retries > 0) {
        // A separate stream keeps the shuffles the same however many games were played above.
        Random random(seed ^ 0xDEA1DEA1ull);
        TableModel dealt = model;
        for (int r = 0; r < options.retries; ++r) {
            solver::dealValues(level, shuffledOrder(random), dealt);
            ++result.retryDeals;
            result.retryWins +=
                solve(dealt, SolveOptions{kRetryBudget}).verdict == Verdict::Winnable ? 1 : 0;
        }
    }
    return result;
}

void dealRetriesAsTheTable(const CLevel& level, const PlaytestOptions& options,
                           LevelPlaytest& result) {
    if (options.dealtRetries <= 0 || level.cards.empty() || level.deck.empty()) {
        return;
    }
    // Seeded by the level, so that its figure does not depend on the levels dealt before it.
    std::srand(static_cast<unsigned>(levelSeed(level) ^ (options.seed * 0x9E3779B97F4A7C15ull)));
    CCardInfoManager& manager = *Singleton<CCardInfoManager>::instance();
    manager.Sort(); // the first attempt deals the file's cards
    TableModel dealt = buildTableModel(level, kDesignSizes[0]);
    for (int r = 0; r < options.dealtRetries; ++r) {
        // The order is not sorted back between rounds, so each retry starts from the one before.
        // The manager's order is read straight after the shuffle, before the next one replaces it.
        shuffleWinnable(manager, level, kDesignSizes[0], RetrySeeding::Continue);
        solver::dealValues(level, manager.Order(), dealt);
        ++result.dealtRetries;
        result.dealtRetryWins +=
            solve(dealt, SolveOptions{kRetryBudget}).verdict == Verdict::Winnable ? 1 : 0;
    }
    // Leaves the manager in the file's order rather than in that of the last retry.
    manager.Sort();
}

std::vector<LevelPlaytest> playtestLevels(const std::vector<CLevel>& levels,
                                          const PlaytestOptions& options, int threads) {
    // Both lists have their full size before any thread starts. Each slot is then written by a
    // single thread and the lists never grow, so no lock is needed.
    std::vector<LevelPlaytest> results(levels.size());
    std::vector<LevelPlaytest> dealt(levels.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread only. A thread stops at the first
        // index past the end, so slow levels do not hold up the others.
        for (size_t i = next++; i < levels.size(); i = next++) {
            results[i] = playtestLevel(levels[i], options);
        }
    };
    // The manager and the C generator are one for the process: one thread deals every retry.
    auto dealAll = [&] {
        for (size_t i = 0; i < levels.size(); ++i) {
            dealRetriesAsTheTable(levels[i], options, dealt[i]);
        }
    };
    if (threads <= 1) {
        dealAll();
        work();
    } else {
        std::vector<std::thread> pool;
        pool.emplace_back([&] {
            dealAll();
            work();
        });
        // The count starts at 2 because the dealing thread and the calling one already work: 4
        // threads are the dealer, two from this loop and the caller.
        for (int t = 2; t < threads; ++t) {
            pool.emplace_back(work);
        }
        work();
        for (std::thread& t : pool) {
            t.join();
        }
    }
    // The dealt figures are kept apart until now because work assigns a whole LevelPlaytest to
    // each slot and would wipe them. They may be read only after the joins.
    for (size_t i = 0; i < levels.size(); ++i) {
        results[i].dealtRetries = dealt[i].dealtRetries;
        results[i].dealtRetryWins = dealt[i].dealtRetryWins;
    }
    return results;
}

} // namespace levelgen

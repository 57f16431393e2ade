#pragma once

#include "Players.h"

#include <cstdint>
#include <string>
#include <vector>

class CLevel;

namespace levelgen {

// How one player model fared in many first attempts of a level.
struct ModelFigures {
    int games = 0;
    int clears = 0;      // nothing left on the table
    int passes = 0;      // 3 or fewer cards left: a win
    int losses = 0;      // not cleared
    int blindLosses = 0; // lost at a blind choice (counted only where it decides a verdict)
    int tiedLosses = 0;  // lost after meeting any tie: the loosest count of blind losses
    double clear() const { return games ? static_cast<double>(clears) / games : 0; }
    double pass() const { return games ? static_cast<double>(passes) / games : 0; }
};

struct PlaytestOptions {
    int plays = 200;        // games per model
    int retries = 200;      // plain shuffles of the level's cards for the retry figure (0: none)
    uint64_t seed = 0;      // mixed with the level's own cards: the same file measures the same
    bool blind = true;      // find the blind losses where a level might be blind
    double blindFrom = 0.5; // ... where greedy and cautious lose at least this share of games
    bool solve = true;      // the solver's verdict of the first attempt
    int dealtRetries = 20;  // retries dealt as the table deals them (playtestLevels only)
};

struct LevelPlaytest {
    int number = 0;
    bool loaded = false;
    Verdict verdict = Verdict::Unknown;
    uint64_t effort = 0;
    ModelFigures models[3];            // by PlayerKind
    int retryDeals = 0, retryWins = 0; // plain shuffles
    int dealtRetries = 0, dealtRetryWins = 0;

    const ModelFigures& of(PlayerKind kind) const { return models[static_cast<int>(kind)]; }
    // The players' clear rate: the mean of the three models' (0 to 1).
    double players() const;
    // Greedy and cautious players both lose at least half, and at least 80 % of their losses
    // follow a blind choice.
    bool blind() const;
    // Of the greedy and cautious players' losses, the share lost at a blind choice (where
    // they were looked for).
    double blindShare() const;
    // The same by the loosest count: losses that met any tie at all.
    bool blindAtAnyTie() const;
    double tiedShare() const;
    bool hopeless() const; // every model clears under 10 %
    bool trap() const;     // greedy and cautious clear at most 5 %, random at least 20 %
};

LevelPlaytest playtestLevel(const CLevel& level, const PlaytestOptions& options);

// Retries of `level` dealt as the table deals them (solver::shuffleWinnable), each after the
// one before from the file's deal, counted with the solver's verdict on each. Uses the card
// manager and the C generator, seeding it: one thread at a time.
void dealRetriesAsTheTable(const CLevel& level, const PlaytestOptions& options,
                           LevelPlaytest& result);

// Every level of `levels` on up to `threads` threads; the figures do not depend on how many.
// One of the threads deals the retries as the table does, level by level in turn.
std::vector<LevelPlaytest> playtestLevels(const std::vector<CLevel>& levels,
                                          const PlaytestOptions& options, int threads);

// A seed from what the level deals, so that a file always measures the same.
uint64_t levelSeed(const CLevel& level);

} // namespace levelgen

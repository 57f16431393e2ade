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
};

struct LevelPlaytest {
    int number = 0;
    bool loaded = false;
    Verdict verdict = Verdict::Unknown;
    uint64_t effort = 0;
    ModelFigures models[3]; // by PlayerKind
    int retryDeals = 0, retryWins = 0;

    const ModelFigures& of(PlayerKind kind) const { return models[static_cast<int>(kind)]; }
    // The players' clear rate: the mean of the three models' (0 to 1).
    double players() const;
    // Greedy and cautious players both lose at least half, and at least 80 % of their losses
    // follow a blind choice.
    bool blind() const;
    // Of the greedy and cautious players' losses, the share lost at a blind choice (where
    // they were looked for).
    double blindShare() const;
    bool hopeless() const; // every model clears under 10 %
    bool trap() const;     // greedy and cautious clear at most 5 %, random at least 20 %
};

LevelPlaytest playtestLevel(const CLevel& level, const PlaytestOptions& options);

// Every level of `levels` on up to `threads` threads; the figures do not depend on how many.
std::vector<LevelPlaytest> playtestLevels(const std::vector<CLevel>& levels,
                                          const PlaytestOptions& options, int threads);

// A seed from what the level deals, so that a file always measures the same.
uint64_t levelSeed(const CLevel& level);

} // namespace levelgen

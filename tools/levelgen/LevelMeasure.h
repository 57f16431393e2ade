#pragma once

#include "Solver.h"

#include <cstdint>

class CLevel;

namespace levelgen {

// What the verifier reports for a level, and what the curriculum steers by.
struct LevelMeasure {
    Verdict verdict = Verdict::Unknown;
    uint64_t effort = 0; // solver states
    double greedyWins = 0;
    double carefulWins = 0;
    // 0 (nearly every quick player clears it) to 1 (none does).
    double difficulty = 1;
};

inline constexpr int kPlayoutGames = 150;

LevelMeasure measureLevel(const CLevel& level, SolveOptions options = {});

} // namespace levelgen

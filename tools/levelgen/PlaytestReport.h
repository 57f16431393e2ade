#pragma once

#include "Playtest.h"

#include <string>
#include <vector>

namespace levelgen {

// What the staircase of a whole set of levels looks like to the players. Levels are
// figures[i] for level i + 1; rates in points (0-100).
struct Staircase {
    double neighbourGap = 0; // mean |players' clear rate| step between neighbours of a chapter
    int bigSteps = 0;        // neighbours of a chapter 50 points or more apart
    int blind = 0, hopeless = 0, traps = 0;
    int blindAtAnyTie = 0;    // blind by the loosest count: losses that met any tie
    double retryWinnable = 0; // share of retries dealt as the table deals them the solver wins
    int retryDeals = 0;
    double plainRetryWinnable = 0; // share of plain retry shuffles the solver wins
    int plainRetryDeals = 0;
    int outsideBand = 0;           // levels past the first five outside 30-95 %
    int tensFalling = 0, tens = 0; // tens whose first eight fall and whose last two ease
    double worstChapterRise = 0;   // a chapter's first level above the last level before it
    std::vector<int> blindLevels, blindAtAnyTieLevels, hopelessLevels, trapLevels, outsideLevels;
};

Staircase measureStaircase(const std::vector<LevelPlaytest>& figures);

// The --playtest report: per chapter and per 25 levels each model's clear and pass rates,
// then the staircase's figures, the named lines last.
std::string playtestReport(const std::vector<LevelPlaytest>& figures);

} // namespace levelgen

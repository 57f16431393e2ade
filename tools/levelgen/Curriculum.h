#pragma once

#include "Generator.h"
#include "Playtest.h"

#include <optional>

namespace levelgen {

inline constexpr int kChapters = 6;
inline constexpr int kLevelsPerChapter = 100;
inline constexpr int kLevelCount = kChapters * kLevelsPerChapter;

// What level N (1-600) of the curriculum should be.
struct LevelPlan {
    int number = 1;
    int chapter = 0; // theme 0-5
    int level = 1;   // 1-100 within the chapter
    LevelRecipe recipe;
    double targetClear = 0; // the players' clear rate the level is meant for (0 to 1)
};

// Chapter 1 teaches the plain game and open cards; then ice and snow, ivy, hammer and rocks,
// red ice and red snow, and last all of them mixed.
LevelPlan planLevel(int number);
// The staircase the players should meet, as their clear rate: each ten falls steadily to its
// eighth level and eases on its last two; the tens fall through a chapter; a chapter opens at
// most a little above where the one before closed.
double targetClearRate(int chapter, int level);

struct CurriculumLevel {
    GeneratedLevel generated;
    int candidate = 0;     // which of the level's candidates it is (curriculumCandidate)
    LevelPlaytest figures; // the players' figures it was chosen by
};

// Candidate k of level N: the plan's recipe with its knobs drawn from (N, k), or nothing when
// the generator cannot meet it. The same (N, k) always gives the same level.
std::optional<GeneratedLevel> curriculumCandidate(int number, int candidate);

// The candidate whose players' clear rate comes closest to the plan (within 2 points, the one
// the three kinds of player find most alike), among those the solver wins quickly that are
// neither blind nor near it, hopeless or a trap, that every model clears at least now and then
// and that, past the first five levels, clear between 30 % and 95 %. The figures it is chosen
// by are played with a seed of their own, so that --playtest measures the chosen level afresh.
// Heavy: up to seconds a level.
std::optional<CurriculumLevel> searchCurriculumLevel(int number);

// The level file again from the candidate a search chose: quick, for remaking the files.
std::optional<CurriculumLevel> remakeCurriculumLevel(int number, int candidate);

} // namespace levelgen

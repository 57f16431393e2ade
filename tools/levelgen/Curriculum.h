#pragma once

#include "Generator.h"
#include "LevelMeasure.h"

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
    double targetDifficulty = 0;
    double targetClear = 0; // the players' clear rate the level is meant for (0 to 1)
};

// Chapter 1 teaches the plain game and open cards; then ice and snow, ivy, hammer and rocks,
// red ice and red snow, and last all of them mixed. Difficulty climbs in steps of ten levels,
// each ending on a harder level followed by easier ones; levels 1 and 2 are gentle.
LevelPlan planLevel(int number);
double targetDifficulty(int chapter, int level);
// The staircase the players should meet, as their clear rate: each ten falls steadily to its
// eighth level and eases on its last two; the tens fall through a chapter; a chapter opens at
// most a little above where the one before closed.
double targetClearRate(int chapter, int level);

struct CurriculumLevel {
    GeneratedLevel generated;
    LevelMeasure measure;
};

// The candidate closest to the plan's difficulty among a few seeded tries; always winnable.
std::optional<CurriculumLevel> makeCurriculumLevel(int number);

} // namespace levelgen

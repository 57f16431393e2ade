#pragma once

#include "Layouts.h"

#include "data/CLevel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace levelgen {

// What a level should be made of; the generator draws the rest from the seed.
struct LevelRecipe {
    LayoutFamily family = LayoutFamily::Peaks;
    int wantedCards = 28;
    // Obstacles: counts of cards carrying them. Rocks come with one hammer card.
    int open = 0, ice = 0, snow = 0, ivy = 0, rocks = 0, redIce = 0, redSnow = 0;
    double runMean = 3;      // mean plays between two draws of the built winning line
    double turnChance = 0.3; // chance that the next play of a run goes the other way
    int spare = 4;           // deck cards after the built line's last draw
    int junkDraws = 0;       // draws inside the line that start no run
    int minDeck = 0;         // spare cards are added until the deck has at least this many
};

struct GeneratedLevel {
    CLevel level;
    std::string layoutName;
};

// A level whose table can be cleared in a first attempt: a layout with a clear covering relation
// at every design size, obstacles that leave no structural dead end, and values dealt along a
// winning line built play by play. Every standard card appears at most once. Deterministic in
// the seed; nothing when the recipe cannot be met within a bounded number of tries.
std::optional<GeneratedLevel> generateLevel(const LevelRecipe& recipe, uint64_t seed);

} // namespace levelgen

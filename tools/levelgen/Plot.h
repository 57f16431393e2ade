#pragma once

#include "Solver.h"

#include <string>
#include <vector>

class CLevel;

namespace levelgen {

// The staircase the players meet, one panel per chapter, as a PNG: each model's clear rate and
// the players' (their mean) by level, with the planned one. Entry i is level i + 1; rates 0-1.
struct StaircaseSeries {
    std::vector<double> greedy, cautious, random, players, target;
};
bool plotStaircase(const StaircaseSeries& series, const std::string& path);

// A level's table as the game lays it out at a design size, for looking at layouts.
bool renderLevel(const CLevel& level, DesignSize size, const std::string& path);

} // namespace levelgen

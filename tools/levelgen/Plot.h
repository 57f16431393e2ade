#pragma once

#include "Solver.h"

#include <string>
#include <vector>

class CLevel;

namespace levelgen {

// The difficulty of all levels, one panel per chapter, as a PNG. difficulty[i] is level i + 1.
bool plotDifficulty(const std::vector<double>& difficulty, const std::vector<double>& targets,
                    const std::string& path);

// A level's table as the game lays it out at a design size, for looking at layouts.
bool renderLevel(const CLevel& level, DesignSize size, const std::string& path);

} // namespace levelgen

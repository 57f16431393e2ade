#pragma once

// A level file for the benchmarks: from the asset search path, or from a folder given on the
// command line (a set being made, or an older one to compare with).
#include "data/CLevel.h"

#include <fstream>
#include <iterator>
#include <string>

inline bool loadLevel(int n, const char* dir, CLevel& level) {
    level.level = n;
    if (!dir) {
        level.ParseLevelData();
        return !level.cards.empty();
    }
    const std::string name = "level_a_" + std::to_string(n) + ".json";
    std::ifstream in(std::string(dir) + "/" + name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return level.ParseLevelText(text, name) && !level.cards.empty();
}

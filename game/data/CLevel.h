#pragma once

#include "data/CCardInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A level file and its loader. A plain value owned by whoever loads it.
class CLevel {
public:
    int32_t level = 0;            // N = theme * 100 + level within the theme, set before loading
    std::vector<int32_t> deck;    // deck card ids in file order; the first is drawn first
    std::vector<CCardInfo> cards; // table cards in file order; later cards lie on top

    // Entries past these are left out with a log line: the largest shipped level has 35 table
    // cards and 31 in the deck, and the deal compares every pair of table cards.
    static constexpr size_t kMaxTableCards = 500;
    static constexpr size_t kMaxDeckCards = 500;

    // Loads "level/level_a_N.json" through the asset search path. On failure (a missing file, one
    // too large, too deep or not JSON) the arrays stay empty and one log line says why and where;
    // a bad entry, or one lying far off the table, is logged and skipped, the rest still loads.
    void ParseLevelData();
    void addFloatCard(CCardInfo& card);

    // The parser behind ParseLevelData, for tools that read files outside the asset roots.
    // `name` only labels the log lines. Returns false when the text is not a level at all.
    bool ParseLevelText(const std::string& text, const std::string& name);

    static std::string PathForLevel(int32_t level);
};

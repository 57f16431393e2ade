#pragma once

#include "Playtest.h"

#include <string>
#include <vector>

class CLevel;

namespace levelgen {

// Everything the verifier finds about one level file.
struct LevelReport {
    int number = 0;
    bool loaded = false;
    int cards = 0;
    int deck = 0;
    std::string obstacles;             // e.g. "ice 2, snow 1" or "none"
    LevelPlaytest players;             // the solver's verdict and the player models' figures
    std::vector<std::string> problems; // empty when the level is sound
};

// Problems of a loaded level that do not need the solver: no cards or deck, a standard card
// used twice, a covering relation that differs between design sizes, a card off the table
// strip, a hammer nothing covers (it would never break the rocks).
std::vector<std::string> checkLevelShape(const CLevel& level);

std::string describeObstacles(const CLevel& level);

// Loads "DIR/level_a_N.json" through the game's loader (every logged bad entry is a problem)
// into `level` and checks its shape; nothing is played yet. Not for several threads at once:
// the loader's log is caught through the one log sink.
LevelReport inspectLevelFile(const std::string& directory, int number, CLevel& level);
// Adds the verdict and the players' figures (played already, or now when not given).
void addPlaytest(LevelReport& report, const LevelPlaytest& players);

// Both, with the players' figures of `options`.
LevelReport verifyLevelFile(const std::string& directory, int number,
                            const PlaytestOptions& options = PlaytestOptions{200, 0});

std::string formatReportLine(const LevelReport& report);

} // namespace levelgen

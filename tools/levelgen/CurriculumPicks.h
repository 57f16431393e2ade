#pragma once

#include <map>
#include <string>

namespace levelgen {

// Which candidate the search chose for each level, so that the files can be made again in
// seconds (`levelgen --remake`) and a test can check the generator still makes them. One line a
// level: its number and the candidate.
using CurriculumPicks = std::map<int, int>;

CurriculumPicks readPicks(const std::string& path);
bool writePicks(const std::string& path, const CurriculumPicks& picks);

} // namespace levelgen

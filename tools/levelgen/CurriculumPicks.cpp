/*
 * Keeps the chosen candidates in a text file of "number candidate" lines; writing builds a
 * complete new file first and then renames it over the old one.
 */
#include "CurriculumPicks.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelgen {

CurriculumPicks readPicks(const std::string& path) {
    CurriculumPicks picks;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int number = 0, candidate = 0;
        // Text after the second number is ignored, and when a level appears twice its later line
        // wins.
        if (line.empty() || line[0] == '#' || !(fields >> number >> candidate)) {
            continue;
        }
        picks[number] = candidate;
    }
    return picks;
}

bool writePicks(const std::string& path, const CurriculumPicks& picks) {
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << "# level candidate: the candidates levelgen --generate chose; --remake makes the "
               "files from them\n";
        for (const auto& [number, candidate] : picks) {
            out << number << ' ' << candidate << '\n';
        }
        // A failed write returns here, before the rename, so the existing picks stay as they were.
        if (!out.flush()) {
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace levelgen

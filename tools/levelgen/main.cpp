// levelgen: makes, checks and plots the game's 600 level files.
//   levelgen --generate DIR [--from N] [--to M]   write level_a_N.json files
//   levelgen --verify DIR [--plot FILE.png]        check every file, one line per level
//   levelgen --render N FILE.png [--dir DIR] [--size WxH]   draw one level's table
//   levelgen --solve N [--dir DIR]                 print a winning line of a first attempt
#include "Curriculum.h"
#include "LevelWriter.h"
#include "Plot.h"
#include "Verifier.h"

#include "data/CLevel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns 2 so that callers can pass it straight on as the exit status, apart from the 1 that
// means a failed run.
int usage() {
    std::fprintf(stderr, "usage: levelgen --generate DIR [--from N] [--to M]\n"
                         "       levelgen --verify DIR [--plot FILE.png]\n"
                         "       levelgen --render N FILE.png [--dir DIR] [--size WxH]\n"
                         "       levelgen --solve N [--dir DIR]\n");
    return 2;
}

// A level that cannot be made is skipped and the rest are still written; the exit status then
// tells that the set is incomplete. An empty range, with from above to, writes nothing and returns
// 0.
int generate(const std::string& dir, int from, int to) {
    int failures = 0;
    for (int n = from; n <= to; ++n) {
        std::optional<levelgen::CurriculumLevel> made = levelgen::makeCurriculumLevel(n);
        if (!made) {
            std::fprintf(stderr, "level %d: no level met its plan\n", n);
            ++failures;
            continue;
        }
        const std::string path = dir + "/level_a_" + std::to_string(n) + ".json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its progress line appears. The folder must exist, because ofstream does not create one.
        std::ofstream(path, std::ios::binary) << levelgen::levelToJson(made->generated.level);
        std::printf(
            "level %3d: %-22s cards %2zu, deck %2zu, target %.2f, difficulty %.2f, effort %llu\n",
            n, made->generated.layoutName.c_str(), made->generated.level.cards.size(),
            made->generated.level.deck.size(), levelgen::planLevel(n).targetDifficulty,
            made->measure.difficulty, static_cast<unsigned long long>(made->measure.effort));
        // Output to a pipe is buffered in blocks, and without the flush a long run would show no
        // progress there.
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}

// Succeeds only when no level has a problem, the plot, if asked for, was written, and the winnable
// count equals kLevelCount.
int verify(const std::string& dir, const std::string& plot) {
    int winnable = 0, levels = 0, problems = 0;
    std::vector<double> difficulty, targets;
    for (int n = 1; n <= levelgen::kLevelCount; ++n) {
        levelgen::LevelReport report = levelgen::verifyLevelFile(dir, n);
        if (report.loaded) {
            ++levels;
        }
        if (report.measure.verdict == levelgen::Verdict::Winnable) {
            ++winnable;
        }
        std::printf("%s\n", levelgen::formatReportLine(report).c_str());
        for (const std::string& p : report.problems) {
            std::printf("  problem: %s\n", p.c_str());
            ++problems;
        }
        // Both lists get an entry for every level, even one that failed to load, so position i
        // stays level i + 1 in each and the two curves line up.
        difficulty.push_back(report.measure.difficulty);
        targets.push_back(levelgen::planLevel(n).targetDifficulty);
    }
    if (!plot.empty() && !levelgen::plotDifficulty(difficulty, targets, plot)) {
        std::fprintf(stderr, "could not write %s\n", plot.c_str());
        ++problems;
    }
    std::printf("levels: %d, winnable: %d\n", levels, winnable);
    return problems == 0 && winnable == levelgen::kLevelCount ? 0 : 1;
}

// The file name pattern is also built in generate and in verifyLevelFile, so a change to it has to
// be made in all three.
CLevel readLevel(int n, const std::string& dir) {
    std::ifstream in(dir + "/level_a_" + std::to_string(n) + ".json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CLevel level;
    level.level = n;
    level.ParseLevelText(text, "level_a_" + std::to_string(n) + ".json");
    return level;
}

int render(int n, const std::string& out, const std::string& dir, levelgen::DesignSize size) {
    return levelgen::renderLevel(readLevel(n, dir), size, out) ? 0 : 1;
}

// Solves at the first design size whatever --size says. Unwinnable and undecided levels both
// return 1, and the printed word tells them apart.
int solveOne(int n, const std::string& dir) {
    const levelgen::SolveResult result =
        levelgen::solve(readLevel(n, dir), levelgen::kDesignSizes[0]);
    if (result.verdict != levelgen::Verdict::Winnable) {
        std::printf("level %d: %s after %llu states\n", n,
                    result.verdict == levelgen::Verdict::Unwinnable ? "unwinnable" : "undecided",
                    static_cast<unsigned long long>(result.nodes));
        return 1;
    }
    std::string line;
    // Moves are joined in playing order, each with a leading space, giving for example " 12 draw
    // 7".
    for (const levelgen::SolverMove& move : result.line) {
        line +=
            move.kind == levelgen::SolverMove::Draw ? " draw" : " " + std::to_string(move.index);
    }
    std::printf("level %d: winnable after %llu states, %zu moves:%s\n", n,
                static_cast<unsigned long long>(result.nodes), result.line.size(), line.c_str());
    return 0;
}

} // namespace

// Flags are read left to right into shared variables and the mode runs only afterwards, so a later
// flag overrides an earlier one: --dir after --verify replaces the folder that --verify named.
int main(int argc, char** argv) {
    std::string mode, dir = "assets/level", plot, out;
    int from = 1, to = levelgen::kLevelCount, number = 0;
    levelgen::DesignSize size = levelgen::kDesignSizes[0];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument by advancing the loop's own index, so the loop does not see it
        // as a flag. With nothing left it gives an empty string, which the checks after the loop
        // turn into the usage text for a folder, level number or picture file.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--generate" || arg == "--verify") {
            mode = arg;
            dir = value();
        } else if (arg == "--plot") {
            plot = value();
            // --plot alone means verifying the default folder, but it leaves a mode chosen earlier
            // in place.
            if (mode.empty()) {
                mode = "--verify";
            }
        } else if (arg == "--render") {
            mode = arg;
            // The two values need separate statements in this order, since each call moves the
            // index on: "--render 12 a.png" gives 12, then a.png.
            number = std::atoi(value().c_str());
            out = value();
        } else if (arg == "--solve") {
            mode = arg;
            number = std::atoi(value().c_str());
        } else if (arg == "--from") {
            from = std::atoi(value().c_str());
        } else if (arg == "--to") {
            to = std::atoi(value().c_str());
        } else if (arg == "--dir") {
            dir = value();
        } else if (arg == "--size") {
            // A part that does not parse keeps its default, so "800x600" sets both fields and
            // "800" only the width.
            std::sscanf(value().c_str(), "%fx%f", &size.width, &size.height);
        } else {
            return usage();
        }
    }
    if (dir.empty()) {
        return usage();
    }
    if (mode == "--generate") {
        // Clamping keeps the range within the curriculum: --from -5 starts at level 1, and a --to
        // past the end stops at kLevelCount.
        return generate(dir, std::max(1, from), std::min(levelgen::kLevelCount, to));
    }
    if (mode == "--verify") {
        return verify(dir, plot);
    }
    if (mode == "--render" && number > 0 && !out.empty()) {
        return render(number, out, dir, size);
    }
    if (mode == "--solve" && number > 0) {
        return solveOne(number, dir);
    }
    return usage();
}

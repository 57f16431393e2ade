// levelgen: makes, checks and plots the game's 600 level files.
//   levelgen --generate DIR [--from N] [--to M]   search levels, write level_a_N.json files
//   levelgen --remake DIR [--from N] [--to M]     write them again from the recorded picks
//     (both take --picks FILE, default tools/levelgen/curriculum-picks.txt)
//   levelgen --verify DIR [--plot FILE.png]        check every file, one line per level
//   levelgen --playtest DIR [--plot FILE.png]      the player models' staircase, in figures
//     (both take --plays N games per model, --seed S, --threads T; --playtest --retries N
//     plain shuffles and --table-retries N retries dealt as the table deals them, per level)
//   levelgen --render N FILE.png [--dir DIR] [--size WxH]   draw one level's table
//   levelgen --solve N [--dir DIR]                 print a winning line of a first attempt
#include "Curriculum.h"
#include "CurriculumPicks.h"
#include "LevelWriter.h"
#include "PlaytestReport.h"
#include "Plot.h"
#include "Verifier.h"

#include "data/CLevel.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Returns 2 so that main can hand it straight back; 1 is kept for work that was tried and failed.
int usage() {
    std::fprintf(stderr, "usage: levelgen --generate DIR [--from N] [--to M] [--threads T] "
                         "[--picks FILE]\n"
                         "       levelgen --remake DIR [--from N] [--to M] [--picks FILE]\n"
                         "       levelgen --verify DIR [--plot FILE.png] [--plays N] [--seed S] "
                         "[--threads T]\n"
                         "       levelgen --playtest DIR [--plot FILE.png] [--plays N] "
                         "[--retries N] [--table-retries N] [--seed S] [--threads T]\n"
                         "       levelgen --render N FILE.png [--dir DIR] [--size WxH]\n"
                         "       levelgen --solve N [--dir DIR]\n");
    return 2;
}

bool writeLevel(const std::string& dir, const levelgen::CurriculumLevel& made) {
    const std::string path =
        dir + "/level_a_" + std::to_string(made.generated.level.level) + ".json";
    std::ofstream out(path, std::ios::binary);
    out << levelgen::levelToJson(made.generated.level);
    // Flushing first pushes buffered text out, so a failed write shows in the stream's state. A
    // file that could not be opened ends up false here as well.
    return static_cast<bool>(out.flush());
}

// Searches levels from..to on threads, writing each file and the picks as it goes, so that a
// run cut short keeps what it made.
int generate(const std::string& dir, int from, int to, int threads, const std::string& picksPath) {
    // Starting from the recorded picks keeps those of levels outside from..to, since the whole map
    // is written back each time.
    levelgen::CurriculumPicks picks = levelgen::readPicks(picksPath);
    std::mutex lock;
    // The shared counter hands each number to exactly one thread, and a thread that finishes early
    // simply takes the next. With from = 5, two threads start on 5 and 6. An empty range does
    // nothing and counts as success.
    std::atomic<int> next{from}, failures{0};
    auto work = [&] {
        for (int n = next++; n <= to; n = next++) {
            const std::optional<levelgen::CurriculumLevel> made =
                levelgen::searchCurriculumLevel(n);
            // Held to the end of the turn: it guards the picks, the picks file and the printed
            // lines. Only the search above runs in parallel, so it must stay outside the lock.
            const std::lock_guard<std::mutex> hold(lock);
            // On failure the map is left alone, so an earlier pick for this level survives.
            if (!made || !writeLevel(dir, *made)) {
                std::fprintf(stderr, "level %d: no level met its plan\n", n);
                ++failures;
                continue;
            }
            picks[n] = made->candidate;
            // Written after every level rather than at the end, to match the files already made.
            // If this fails the level file stays and its figures are still printed, but the run
            // returns 1.
            if (!levelgen::writePicks(picksPath, picks)) {
                std::fprintf(stderr, "could not write %s\n", picksPath.c_str());
                ++failures;
            }
            const levelgen::LevelPlaytest& f = made->figures;
            std::printf("level %3d: %-22s cards %2zu, deck %2zu, candidate %3d, target %2.0f %%, "
                        "players %2.0f %% (greedy %.0f, cautious %.0f, random %.0f)\n",
                        n, made->generated.layoutName.c_str(), made->generated.level.cards.size(),
                        made->generated.level.deck.size(), made->candidate,
                        levelgen::planLevel(n).targetClear * 100, f.players() * 100,
                        f.of(levelgen::PlayerKind::Greedy).clear() * 100,
                        f.of(levelgen::PlayerKind::Cautious).clear() * 100,
                        f.of(levelgen::PlayerKind::Random).clear() * 100);
            // Shows progress at once even when the output goes to a pipe or a file.
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 6 threads means 5 in the pool, and 1
    // starts none.
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    // The workers use this function's locals by reference, so they must all end before it returns
    // and before the failures are read.
    for (std::thread& t : pool) {
        t.join();
    }
    return failures ? 1 : 0;
}

// The files again from the recorded picks.
int remake(const std::string& dir, int from, int to, const std::string& picksPath) {
    const levelgen::CurriculumPicks picks = levelgen::readPicks(picksPath);
    int failures = 0;
    for (int n = from; n <= to; ++n) {
        const auto pick = picks.find(n);
        // A level with no recorded pick becomes an empty result and takes the same failure path as
        // a pick that made no level; the loop then goes on with the next level.
        const std::optional<levelgen::CurriculumLevel> made =
            pick == picks.end() ? std::nullopt : levelgen::remakeCurriculumLevel(n, pick->second);
        if (!made || !writeLevel(dir, *made)) {
            std::fprintf(stderr, "level %d: no pick in %s, or it made no level\n", n,
                         picksPath.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

// The plot reads entry i as level i + 1, so the figures must come in level order from 1. The
// target is looked up by each figure's own number, which addPlaytest fills in.
levelgen::StaircaseSeries seriesOf(const std::vector<levelgen::LevelPlaytest>& figures) {
    levelgen::StaircaseSeries series;
    for (const levelgen::LevelPlaytest& f : figures) {
        series.greedy.push_back(f.of(levelgen::PlayerKind::Greedy).clear());
        series.cautious.push_back(f.of(levelgen::PlayerKind::Cautious).clear());
        series.random.push_back(f.of(levelgen::PlayerKind::Random).clear());
        series.players.push_back(f.players());
        series.target.push_back(levelgen::planLevel(f.number).targetClear);
    }
    return series;
}

bool plot(const std::vector<levelgen::LevelPlaytest>& figures, const std::string& path) {
    // No path means no plot was asked for, which counts as success, so callers need not test for
    // it.
    if (path.empty() || levelgen::plotStaircase(seriesOf(figures), path)) {
        return true;
    }
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
}

// Every file read and checked in turn (the loader's log is one), then played on threads.
std::vector<levelgen::LevelReport>
inspectAndPlay(const std::string& dir, const levelgen::PlaytestOptions& options, int threads) {
    std::vector<levelgen::LevelReport> reports;
    // One slot per level, made in advance. A missing file leaves an empty level in its slot, so
    // reports, levels and figures keep the same index.
    std::vector<CLevel> levels(levelgen::kLevelCount);
    for (int n = 1; n <= levelgen::kLevelCount; ++n) {
        reports.push_back(levelgen::inspectLevelFile(dir, n, levels[static_cast<size_t>(n - 1)]));
    }
    const std::vector<levelgen::LevelPlaytest> figures =
        levelgen::playtestLevels(levels, options, threads);
    for (size_t i = 0; i < reports.size(); ++i) {
        // Pairs by position, so the figures have to be in the order of the levels passed in.
        levelgen::addPlaytest(reports[i], figures[i]);
    }
    return reports;
}

int verify(const std::string& dir, const std::string& plotPath,
           const levelgen::PlaytestOptions& options, int threads) {
    int winnable = 0, levels = 0, problems = 0;
    // Works on a copy with both kinds of retries off, whatever the command line gave; they belong
    // to --playtest.
    levelgen::PlaytestOptions verifyOptions = options;
    verifyOptions.retries = 0;
    verifyOptions.dealtRetries = 0;
    const std::vector<levelgen::LevelReport> reports = inspectAndPlay(dir, verifyOptions, threads);
    std::vector<levelgen::LevelPlaytest> figures;
    for (const levelgen::LevelReport& report : reports) {
        levels += report.loaded ? 1 : 0;
        winnable += report.players.verdict == levelgen::Verdict::Winnable ? 1 : 0;
        std::printf("%s\n", levelgen::formatReportLine(report).c_str());
        for (const std::string& p : report.problems) {
            std::printf("  problem: %s\n", p.c_str());
            ++problems;
        }
        figures.push_back(report.players);
    }
    // A plot that could not be written counts as one more problem, so it also turns the exit code
    // to 1.
    problems += plot(figures, plotPath) ? 0 : 1;
    std::printf("levels: %d, winnable: %d\n", levels, winnable);
    // Success needs every level of the full set winnable, not just those that loaded, so one
    // missing file is enough to fail. --from and --to have no effect here.
    return problems == 0 && winnable == levelgen::kLevelCount ? 0 : 1;
}

int playtest(const std::string& dir, const std::string& plotPath,
             const levelgen::PlaytestOptions& options, int threads) {
    levelgen::PlaytestOptions playOptions = options;
    // Only the player models' figures are wanted, so the solver is skipped. The reports' problem
    // lists are not printed or counted in this mode, as they include the verdict.
    playOptions.solve = false;
    std::vector<levelgen::LevelPlaytest> figures;
    int missing = 0;
    for (const levelgen::LevelReport& report : inspectAndPlay(dir, playOptions, threads)) {
        figures.push_back(report.players);
        missing += report.loaded ? 0 : 1;
    }
    std::fputs(levelgen::playtestReport(figures).c_str(), stdout);
    // With a file missing the && stops early: the report has been printed, but no plot is drawn
    // and the exit code is 1.
    return missing == 0 && plot(figures, plotPath) ? 0 : 1;
}

CLevel readLevel(int n, const std::string& dir) {
    std::ifstream in(dir + "/level_a_" + std::to_string(n) + ".json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CLevel level;
    // Set before parsing, in the same order as inspectLevelFile. No log sink is installed here, so
    // the loader's messages go their usual way.
    level.level = n;
    level.ParseLevelText(text, "level_a_" + std::to_string(n) + ".json");
    return level;
}

int render(int n, const std::string& out, const std::string& dir, levelgen::DesignSize size) {
    return levelgen::renderLevel(readLevel(n, dir), size, out) ? 0 : 1;
}

// Solves for the first design size only; --size matters to --render alone. Returns 0 only when a
// winning line was found, so an undecided search gives 1 like an unwinnable level.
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
    for (const levelgen::SolverMove& move : result.line) {
        // Each move brings its own leading blank, which is why the format below has none after the
        // colon. A draw followed by card 12 prints as "moves: draw 12".
        line +=
            move.kind == levelgen::SolverMove::Draw ? " draw" : " " + std::to_string(move.index);
    }
    std::printf("level %d: winnable after %llu states, %zu moves:%s\n", n,
                static_cast<unsigned long long>(result.nodes), result.line.size(), line.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode, dir = "assets/level", plotPath, out,
                      picksPath = "tools/levelgen/curriculum-picks.txt";
    int from = 1, to = levelgen::kLevelCount, number = 0, threads = 6;
    levelgen::PlaytestOptions options;
    levelgen::DesignSize size = levelgen::kDesignSizes[0];
    // All options are read before anything runs, so their order matters only where two set the
    // same thing; then the later one wins.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, whatever it looks like. At the end of the
        // line it gives an empty string, which atoi turns into 0 and the checks below then handle.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--generate" || arg == "--remake" || arg == "--verify" || arg == "--playtest") {
            mode = arg;
            // Shares its variable with --dir, so whichever of the two comes last decides the
            // directory.
            dir = value();
        } else if (arg == "--plot") {
            plotPath = value();
            // --plot alone means --verify on the default directory. A mode given earlier is kept,
            // and one given later replaces this choice.
            if (mode.empty()) {
                mode = "--verify";
            }
        } else if (arg == "--render") {
            mode = arg;
            // Text that is not a number gives 0, which the number > 0 test at the end turns into
            // the usage text.
            number = std::atoi(value().c_str());
            out = value();
        } else if (arg == "--solve") {
            mode = arg;
            number = std::atoi(value().c_str());
        } else if (arg == "--from") {
            from = std::atoi(value().c_str());
        } else if (arg == "--to") {
            to = std::atoi(value().c_str());
        } else if (arg == "--plays") {
            // At least one game per model; the retry counts below may be 0, which switches them
            // off.
            options.plays = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--retries") {
            options.retries = std::max(0, std::atoi(value().c_str()));
        } else if (arg == "--table-retries") {
            options.dealtRetries = std::max(0, std::atoi(value().c_str()));
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--threads") {
            // Zero or unreadable text becomes 1, so there is always the calling thread to do the
            // work.
            threads = std::clamp(std::atoi(value().c_str()), 1, 64);
        } else if (arg == "--picks") {
            picksPath = value();
        } else if (arg == "--dir") {
            dir = value();
        } else if (arg == "--size") {
            // "1024x768" sets both sides. What does not match keeps its earlier value, so "1024"
            // changes the width only.
            std::sscanf(value().c_str(), "%fx%f", &size.width, &size.height);
        } else {
            return usage();
        }
    }
    // Happens when a mode or --dir was the last argument, or was given an empty one.
    if (dir.empty()) {
        return usage();
    }
    if (mode == "--generate") {
        // Cuts the range to levels that exist, so --from 0 starts at 1 and a --to past the end
        // stops at the last level.
        return generate(dir, std::max(1, from), std::min(levelgen::kLevelCount, to), threads,
                        picksPath);
    }
    if (mode == "--remake") {
        return remake(dir, std::max(1, from), std::min(levelgen::kLevelCount, to), picksPath);
    }
    if (mode == "--verify") {
        return verify(dir, plotPath, options, threads);
    }
    if (mode == "--playtest") {
        return playtest(dir, plotPath, options, threads);
    }
    if (mode == "--render" && number > 0 && !out.empty()) {
        return render(number, out, dir, size);
    }
    if (mode == "--solve" && number > 0) {
        return solveOne(number, dir);
    }
    // Reached with no mode at all, or with --render or --solve lacking a positive number or, for
    // --render, an output file.
    return usage();
}

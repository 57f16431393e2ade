// Times the solver, each deal's time its fastest of three runs (the machine is shared).
// Usage: build/bench/solver [LEVEL_DIR]        every level file's first attempt (default: the
//                                              level files on the asset search path)
//        build/bench/solver --random N --seed S   N shuffled classic three-peak deals
#include "Solver.h"
#include "ClassicDeal.h"
#include "LevelFiles.h"

#include "data/CLevel.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Highest level number tried. Numbers run from 1 and those that fail to load are skipped, so gaps
// do no harm.
constexpr int kLevels = 600;
constexpr int kRuns = 3;

struct Timed {
    levelgen::SolveResult result;
    double ms = 0;
};

// Calls solveOnce kRuns times and keeps the smallest time. The result is overwritten on each run,
// so it comes from the last one, which need not be the fastest.
template <typename Solve> Timed fastestOf(Solve&& solveOnce) {
    Timed timed;
    // Larger than a real run could take, so the first run's time replaces it.
    timed.ms = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        timed.result = solveOnce();
        const auto end = std::chrono::steady_clock::now();
        timed.ms =
            std::min(timed.ms, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return timed;
}

int shippedLevels(const char* dir) {
    // Stays off for the whole loop and is turned back on before either return.
    engine::setLogToStderr(false);
    double total = 0, worst = 0;
    int worstLevel = 0, solved = 0, winnable = 0;
    unsigned long long states = 0;
    for (int n = 1; n <= kLevels; ++n) {
        CLevel level;
        if (!loadLevel(n, dir, level)) {
            continue;
        }
        // Loading is done before this call, so only the solve is timed.
        const Timed timed = fastestOf([&] {
            return levelgen::solve(level, levelgen::DesignSize{1136, 640});
        });
        // Counts levels loaded and timed, whatever the verdict.
        ++solved;
        winnable += timed.result.verdict == levelgen::Verdict::Winnable ? 1 : 0;
        states += timed.result.nodes;
        total += timed.ms;
        // Strictly greater, so on a tie the lowest level number is kept.
        if (timed.ms > worst) {
            worst = timed.ms;
            worstLevel = n;
        }
    }
    engine::setLogToStderr(true);
    // Returns before the means below, which divide by this count.
    if (solved == 0) {
        std::printf("solver_levels: 0\n");
        return 1;
    }
    std::printf("solver_levels: %d\n", solved);
    std::printf("solver_winnable: %d\n", winnable);
    std::printf("solver_states_mean: %.0f\n", static_cast<double>(states) / solved);
    std::printf("solver_worst_level: %d\n", worstLevel);
    std::printf("solver_worst_ms: %.3f\n", worst);
    std::printf("solver_mean_ms: %.3f\n", total / solved);
    return 0;
}

// Needs deals to be at least 1, which main checks: with none, the percentile index would wrap
// below zero and the mean would divide by zero.
int randomDeals(int deals, unsigned long long seed) {
    std::vector<double> times;
    int winnable = 0, undecided = 0;
    unsigned long long states = 0;
    for (int d = 0; d < deals; ++d) {
        // Deal d of seed S is the same deal whatever N is.
        const levelgen::TableModel model =
            levelgen::dealClassicPeaks(seed * 1000003ull + static_cast<unsigned>(d));
        const Timed timed = fastestOf([&] { return levelgen::solve(model); });
        winnable += timed.result.verdict == levelgen::Verdict::Winnable ? 1 : 0;
        undecided += timed.result.verdict == levelgen::Verdict::Unknown ? 1 : 0;
        states += timed.result.nodes;
        times.push_back(timed.ms);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double t : times) {
        total += t;
    }
    // Index of the 99th percentile by nearest rank, rounded up: 100 deals give 9999 / 100 - 1 =
    // 98, the 99th smallest, and a single deal gives 198 / 100 - 1 = 0.
    const size_t p99 = (sorted.size() * 99 + 99) / 100 - 1;
    std::printf("deals: %d\n", deals);
    std::printf("winnable: %d\n", winnable);
    std::printf("undecided: %d\n", undecided);
    std::printf("states: %llu\n", states);
    std::printf("p99 ms: %.3f\n", sorted[p99]);
    std::printf("worst ms: %.3f\n", sorted.back());
    std::printf("mean ms: %.3f\n", total / deals);
    // An unwinnable deal still counts as success; one Unknown verdict makes the exit status 1.
    return undecided == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr, "usage: solver [LEVEL_DIR]\n       solver --random N --seed S\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Random mode is entered only when --random comes first; --seed may follow it.
    if (argc > 1 && std::strcmp(argv[1], "--random") == 0) {
        long deals = 0;
        unsigned long long seed = 1;
        for (int i = 1; i + 1 < argc; i += 2) {
            char* end = nullptr;
            if (std::strcmp(argv[i], "--random") == 0) {
                deals = std::strtol(argv[i + 1], &end, 10);
            } else if (std::strcmp(argv[i], "--seed") == 0) {
                seed = std::strtoull(argv[i + 1], &end, 10);
            }
            // end is still null when the option matched neither name, and points at leftover text
            // when the value is not a whole number, as in "12x".
            if (!end || *end != '\0') {
                return usage();
            }
        }
        // An even argc means an option without its value, which the loop above skips: "--random 10
        // --seed" gives 4. The upper bound also keeps the cast to int below lossless.
        if (argc % 2 == 0 || deals <= 0 || deals > 1000000) {
            return usage();
        }
        return randomDeals(static_cast<int>(deals), seed);
    }
    if (argc > 2) {
        return usage();
    }
    return shippedLevels(argc > 1 ? argv[1] : nullptr);
}

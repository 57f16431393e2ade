// Solves every level file's first attempt and prints the time per level.
// Usage: build/bench/solver [LEVEL_DIR]   (default: the level files on the asset search path)
#include "Solver.h"

#include "data/CLevel.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kLevels = 600;
constexpr int kRuns = 3; // each level's time is its fastest run: the machine is shared

bool loadLevel(int n, const char* dir, CLevel& level) {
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

} // namespace

int main(int argc, char** argv) {
    const char* dir = argc > 1 ? argv[1] : nullptr;
    engine::setLogToStderr(false);
    double total = 0, worst = 0;
    int worstLevel = 0, solved = 0, winnable = 0;
    unsigned long long states = 0;
    for (int n = 1; n <= kLevels; ++n) {
        CLevel level;
        if (!loadLevel(n, dir, level))
            continue;
        double best = 1e30;
        SolveResult result;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            result = solve(level, DesignSize{1136, 640});
            const auto end = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
        }
        ++solved;
        winnable += result.verdict == Verdict::Winnable ? 1 : 0;
        states += result.nodes;
        total += best;
        if (best > worst) {
            worst = best;
            worstLevel = n;
        }
    }
    engine::setLogToStderr(true);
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

/*
 * Condenses the figures of a list of levels into a text report. One pass compares neighbouring
 * levels, a second gathers the levels with a verdict and the retry totals, and a third looks at
 * the shape of each ten; the report prints group averages first and these results after them. A
 * level is known by its place in the list, not by its number field, so the list has to start at
 * level 1 and have no gaps.
 */
#include "PlaytestReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace levelgen {

namespace {

constexpr int kPerChapter = 100;

// Averages the levels from `from` up to but not including `to`, cut off at the end of the list.
// With 110 levels, the second chapter is the mean of 10.
std::string groupLine(const char* label, const std::vector<LevelPlaytest>& figures, size_t from,
                      size_t to) {
    double clear[3] = {}, pass[3] = {}, players = 0;
    int n = 0;
    for (size_t i = from; i < to && i < figures.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            clear[k] += figures[i].models[k].clear();
            pass[k] += figures[i].models[k].pass();
        }
        players += figures[i].players();
        ++n;
    }
    // Turns a sum of shares into a mean in percent: shares adding up to 12.5 over 25 levels give
    // 12.5 * 4 = 50. An empty group prints zeros instead of dividing by zero.
    const double scale = n ? 100.0 / n : 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: greedy %.1f/%.1f, cautious %.1f/%.1f, random %.1f/%.1f, players %.1f "
                  "(clear/pass %%)\n",
                  label, clear[0] * scale, pass[0] * scale, clear[1] * scale, pass[1] * scale,
                  clear[2] * scale, pass[2] * scale, players * scale);
    return line;
}

std::string listLine(const char* label, const std::vector<int>& levels) {
    std::string line = std::string(label) + ":";
    for (int n : levels) {
        line += " " + std::to_string(n);
    }
    return line + (levels.empty() ? " none\n" : "\n");
}

} // namespace

Staircase measureStaircase(const std::vector<LevelPlaytest>& figures) {
    Staircase s;
    auto rate = [&](size_t i) { return figures[i].players() * 100; };
    double gaps = 0;
    int pairs = 0;
    // Adding 1 to i, rather than taking 1 from the size, keeps an empty list from wrapping round
    // to a huge unsigned limit.
    for (size_t i = 0; i + 1 < figures.size(); ++i) {
        // At i = 99 the pair is levels 100 and 101, which lie in different chapters. Their step
        // goes into the chapter rise alone and leaves the neighbour gap and the big steps
        // untouched. The worst rise starts at 0, so drops between chapters never show as a
        // negative figure.
        if ((i + 1) % kPerChapter == 0) {
            const double rise = rate(i + 1) - rate(i);
            s.worstChapterRise = std::max(s.worstChapterRise, rise);
            continue;
        }
        const double gap = std::fabs(rate(i + 1) - rate(i));
        gaps += gap;
        ++pairs;
        s.bigSteps += gap >= 50 ? 1 : 0;
    }
    s.neighbourGap = pairs ? gaps / pairs : 0;
    long wins = 0, plainWins = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        const LevelPlaytest& f = figures[i];
        const int n = static_cast<int>(i) + 1;
        if (f.blind()) {
            s.blindLevels.push_back(n);
        }
        if (f.blindAtAnyTie()) {
            s.blindAtAnyTieLevels.push_back(n);
        }
        if (f.hopeless()) {
            s.hopelessLevels.push_back(n);
        }
        if (f.trap()) {
            s.trapLevels.push_back(n);
        }
        // Judging starts at level 6, and rates of exactly 30 or 95 are still inside the band.
        if (n > 5 && (rate(i) < 30 || rate(i) > 95)) {
            s.outsideLevels.push_back(n);
        }
        s.plainRetryDeals += f.retryDeals;
        plainWins += f.retryWins;
        s.retryDeals += f.dealtRetries;
        wins += f.dealtRetryWins;
    }
    s.blind = static_cast<int>(s.blindLevels.size());
    s.hopeless = static_cast<int>(s.hopelessLevels.size());
    s.traps = static_cast<int>(s.trapLevels.size());
    s.outsideBand = static_cast<int>(s.outsideLevels.size());
    s.blindAtAnyTie = static_cast<int>(s.blindAtAnyTieLevels.size());
    // The shares are taken over all deals of all levels together, so a level with more deals
    // weighs more. Without deals the figure is 0.
    s.retryWinnable = s.retryDeals ? 100.0 * static_cast<double>(wins) / s.retryDeals : 0;
    s.plainRetryWinnable =
        s.plainRetryDeals ? 100.0 * static_cast<double>(plainWins) / s.plainRetryDeals : 0;
    // A ten falls when its first eight levels go down (a least-squares slope below zero) and
    // its last two clear more than its eighth.
    for (size_t t = 0; t + 10 <= figures.size(); t += 10) {
        double sx = 0, sy = 0, sxy = 0, sxx = 0;
        for (int k = 0; k < 8; ++k) {
            const double y = rate(t + static_cast<size_t>(k));
            sx += k, sy += y, sxy += k * y, sxx += k * k;
        }
        // With x running from 0 to 7, sx is 28 and sxx 140, so the divisor is always 8 * 140 - 28
        // * 28 = 336. Rates falling from 80 to 45 in steps of 5 give sy = 500 and sxy = 1540,
        // hence (12320 - 14000) / 336 = -5 points a level.
        const double slope = (8 * sxy - sx * sy) / (8 * sxx - sx * sx);
        ++s.tens;
        // Offset 7 is the eighth level of the ten, offsets 8 and 9 the last two. In that example
        // both would have to lie above 45.
        s.tensFalling +=
            slope < 0 && rate(t + 8) > rate(t + 7) && rate(t + 9) > rate(t + 7) ? 1 : 0;
    }
    return s;
}

std::string playtestReport(const std::vector<LevelPlaytest>& figures) {
    std::string out;
    for (size_t c = 0; c * kPerChapter < figures.size(); ++c) {
        const std::string label = "chapter " + std::to_string(c + 1);
        out += groupLine(label.c_str(), figures, c * kPerChapter, (c + 1) * kPerChapter);
    }
    // Four blocks of 25 fill a chapter, so no block mixes levels of two chapters.
    for (size_t from = 0; from < figures.size(); from += 25) {
        const std::string label =
            "levels " + std::to_string(from + 1) + "-" + std::to_string(from + 25);
        out += groupLine(label.c_str(), figures, from, from + 25);
    }
    const Staircase s = measureStaircase(figures);
    // Both helpers append to the report at once, so the order of the calls below is the order of
    // the lines.
    const auto count = [&](const char* name, int value) {
        out += std::string(name) + ": " + std::to_string(value) + "\n";
    };
    const auto share = [&](const char* name, double value) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", value);
        out += std::string(name) + ": " + figure + "\n";
    };
    out +=
        "tens falling: " + std::to_string(s.tensFalling) + " of " + std::to_string(s.tens) + "\n";
    share("worst chapter start rise", s.worstChapterRise);
    count("steps of 50 or more", s.bigSteps);
    out += listLine("outside 30-95", s.outsideLevels);
    out += listLine("blind", s.blindLevels);
    out += listLine("blind at any tie", s.blindAtAnyTieLevels);
    out += listLine("hopeless", s.hopelessLevels);
    out += listLine("trap", s.trapLevels);
    count("blind levels at any tie", s.blindAtAnyTie);
    share("plain shuffles winnable", s.plainRetryWinnable);
    share("neighbour gap", s.neighbourGap);
    count("blind levels", s.blind);
    count("hopeless levels", s.hopeless);
    count("traps", s.traps);
    share("retry winnable", s.retryWinnable);
    return out;
}

} // namespace levelgen

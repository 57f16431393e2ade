/*
 * Turns one level file into a report and a printable line. Reading, parsing and the shape check
 * come first, on one thread, because the loader's messages are caught through a log sink shared by
 * the whole process. The play figures are added in a second step, so a caller can inspect many
 * files in turn and play them elsewhere; verifyLevelFile simply runs both steps for one level.
 * Problems pile up in the report in the order found: loader messages, shape, then the verdict.
 */
#include "Verifier.h"

#include "LayoutCheck.h"
#include "Solver.h"

#include "data/CLevel.h"
#include "data/CardType.h"
#include "engine/base/Log.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace levelgen {

std::vector<std::string> checkLevelShape(const CLevel& level) {
    std::vector<std::string> problems;
    if (level.cards.empty()) {
        problems.push_back("no table cards");
    }
    if (level.deck.empty()) {
        problems.push_back("no deck");
    }
    // The table models keep one bit per card in 64-bit masks, so a bigger table cannot be compared
    // below.
    if (level.cards.size() > TableModel::kMaxCards) {
        problems.push_back("more than 64 table cards");
    }
    std::set<int> seen;
    // Table and deck share one set. An id on the table and again in the deck is reported once,
    // with "deck" as the place; three uses give two problems. Ids that are not standard cards may
    // repeat.
    auto use = [&](int id, const char* where) {
        if (IsStandardCardId(id) && !seen.insert(id).second) {
            problems.push_back(std::string("card id ") + std::to_string(id) + " used twice (" +
                               where + ")");
        }
    };
    for (const CCardInfo& c : level.cards) {
        use(c.id, "table");
    }
    for (int id : level.deck) {
        use(id, "deck");
    }
    // The geometry checks need a table with cards that fits the masks, so they run only when
    // nothing was found so far.
    if (!problems.empty()) {
        return problems;
    }

    // The first design size is the reference for covering; its own turn in the loop still matters
    // for the on-table check.
    const TableModel reference = buildTableModel(level, kDesignSizes[0]);
    for (DesignSize size : kDesignSizes) {
        const TableModel model = buildTableModel(level, size);
        for (size_t i = 0; i < model.cards.size(); ++i) {
            if (model.cards[i].coveredBy != reference.cards[i].coveredBy) {
                char line[120];
                std::snprintf(line, sizeof line, "card %d is covered differently at %.0fx%.0f",
                              level.cards[i].index, size.width, size.height);
                problems.push_back(line);
                // One card per size is enough to show the layout is off, so a size adds at most
                // one problem of each kind. The message gives the card's own index, not its
                // position in the list.
                break;
            }
        }
        for (const CCardInfo& c : level.cards) {
            if (!slotOnScreen(Slot{c.x, c.y, c.r}, size)) {
                char line[120];
                std::snprintf(line, sizeof line, "card %d is not fully on the table at %.0fx%.0f",
                              c.index, size.width, size.height);
                problems.push_back(line);
                break;
            }
        }
    }
    // Looking at the reference alone is enough: a size that covers cards differently has already
    // added a problem.
    for (size_t i = 0; i < level.cards.size(); ++i) {
        if (level.cards[i].id == kHammerCardId && reference.cards[i].coveredBy == 0) {
            problems.push_back("hammer card " + std::to_string(level.cards[i].index) +
                               " is uncovered at the deal and never breaks the rocks");
        }
    }
    return problems;
}

std::string describeObstacles(const CLevel& level) {
    static const std::map<int, const char*> names = {
        {PROP_ROCK, "rock"},        {PROP_ICE, "ice"},   {PROP_SNOW, "snow"},
        {PROP_IVY, "ivy"},          {PROP_OPEN, "open"}, {PROP_RED_ICE, "red ice"},
        {PROP_RED_SNOW, "red snow"}};
    // Ordered by prop value, so equal levels always give equal text. Two ice cards and one hammer
    // read "ice 2 hammer 1", with the hammer last.
    std::map<int, int> counts;
    int hammers = 0;
    for (const CCardInfo& c : level.cards) {
        // A hammer card counts as a hammer only, whatever its prop.
        if (c.id == kHammerCardId) {
            ++hammers;
        } else if (c.prop != PROP_NONE) {
            ++counts[c.prop];
        }
    }
    std::string out;
    for (const auto& [prop, count] : counts) {
        // at() throws for a prop missing from the table above, so a new prop needs a name there.
        out += (out.empty() ? "" : " ") + std::string(names.at(prop)) + " " + std::to_string(count);
    }
    if (hammers) {
        out += (out.empty() ? "" : " ") + std::string("hammer ") + std::to_string(hammers);
    }
    return out.empty() ? "none" : out;
}

LevelReport inspectLevelFile(const std::string& directory, int number, CLevel& level) {
    LevelReport report;
    report.number = number;
    report.players.number = number;
    // Drops whatever a reused level held, so a missing file leaves an empty level behind.
    level = CLevel();
    level.level = number;
    const std::string name = "level_a_" + std::to_string(number) + ".json";
    std::ifstream in(directory + "/" + name, std::ios::binary);
    if (!in) {
        report.problems.push_back("file missing");
        return report;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    engine::setLogToStderr(false);
    report.loaded = level.ParseLevelText(text, name);
    // The sink writes to the local `logged`, so it must be removed before this function returns.
    engine::setLogSink({});
    engine::setLogToStderr(true);
    for (const std::string& line : logged) {
        report.problems.push_back(line);
    }
    // Counts and shape are taken even after a failed load, from whatever the loader left in the
    // level.
    report.cards = static_cast<int>(level.cards.size());
    report.deck = static_cast<int>(level.deck.size());
    report.obstacles = describeObstacles(level);
    for (const std::string& p : checkLevelShape(level)) {
        report.problems.push_back(p);
    }
    return report;
}

void addPlaytest(LevelReport& report, const LevelPlaytest& players) {
    report.players = players;
    // The figures replace the whole struct, and an empty one carries no useful number, so the
    // report's own number is put back.
    report.players.number = report.number;
    // An undecided verdict counts as a problem too, not just an unwinnable one.
    if (players.verdict != Verdict::Winnable) {
        report.problems.push_back("not winnable in a first attempt");
    }
}

LevelReport verifyLevelFile(const std::string& directory, int number,
                            const PlaytestOptions& options) {
    CLevel level;
    LevelReport report = inspectLevelFile(directory, number, level);
    // A level that failed to load or has no cards is not played and gets empty figures.
    addPlaytest(report, report.loaded && report.cards > 0 ? playtestLevel(level, options)
                                                          : LevelPlaytest{});
    return report;
}

std::string formatReportLine(const LevelReport& r) {
    const LevelPlaytest& p = r.players;
    const char* verdict = p.verdict == Verdict::Winnable     ? "yes"
                          : p.verdict == Verdict::Unwinnable ? "no"
                                                             : "unknown";
    // Rounds a share to the nearest whole percent: 0.666 becomes 67.
    auto pct = [](double share) { return static_cast<int>(std::lround(share * 100)); };
    char line[320];
    std::snprintf(line, sizeof line,
                  "level %3d: cards %2d, deck %2d, obstacles %s, winnable %s, effort %llu, "
                  "players %d %% (clear/pass: greedy %d/%d, cautious %d/%d, random %d/%d)%s%s%s",
                  r.number, r.cards, r.deck, r.obstacles.c_str(), verdict,
                  static_cast<unsigned long long>(p.effort), pct(p.players()),
                  pct(p.of(PlayerKind::Greedy).clear()), pct(p.of(PlayerKind::Greedy).pass()),
                  pct(p.of(PlayerKind::Cautious).clear()), pct(p.of(PlayerKind::Cautious).pass()),
                  pct(p.of(PlayerKind::Random).clear()), pct(p.of(PlayerKind::Random).pass()),
                  p.blind() ? ", blind" : "", p.hopeless() ? ", hopeless" : "",
                  p.trap() ? ", trap" : "");
    return line;
}

} // namespace levelgen

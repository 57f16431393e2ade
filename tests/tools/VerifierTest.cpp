/*
 * Writes small level files into a scratch folder, runs verifyLevelFile on each and looks for the
 * expected complaint in the report. The level number links the two steps: a case is saved as
 * level_a_N.json and then verified as level N of that folder. One table entry is a good level that
 * must give no problems, which shows the verifier does not complain about everything. A missing
 * file and an overfull table are checked separately after the table.
 */
#include "Verifier.h"

#include "data/CLevel.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace levelgen {

namespace fs = std::filesystem;

namespace {

// A substring is enough, so a message may carry further detail around the fragment. An empty list
// never matches.
bool mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

TEST(VerifierTest, FindsWhatWouldMakeALevelPlayWrong) {
    const ScratchDir scratch("verifier");
    const fs::path& dir = scratch.path();
    struct Case {
        const char* what;
        const char* json;
        const char* problem; // nullptr: a sound level
    } cases[] = {
        {"sound", R"({"cards":[{"x":400,"y":300,"id":2},{"x":400,"y":340,"id":16}],"deck":[4]})",
         nullptr},
        {"a card twice",
         R"({"cards":[{"x":400,"y":300,"id":2},{"x":600,"y":300,"id":3}],"deck":[2]})",
         "card id 2 used twice"},
        {"covers only at scale 1",
         R"({"cards":[{"x":400,"y":300,"id":2},{"x":400,"y":425,"id":16}],"deck":[1]})",
         "covered differently"},
        {"under the deck", R"({"cards":[{"x":400,"y":520,"id":2}],"deck":[1]})",
         "not fully on the table"},
        {"an uncovered hammer",
         R"({"cards":[{"x":400,"y":300,"id":105},{"x":600,"y":300,"id":2}],"deck":[1]})",
         "never breaks the rocks"},
        {"snow that never thaws", R"({"cards":[{"x":400,"y":300,"id":2,"prop":31}],"deck":[1]})",
         "not winnable"},
        {"a bad entry", R"({"cards":[{"x":400,"y":300,"id":2},{"x":"a"}],"deck":[1]})",
         "is not an integer"},
        {"not JSON", R"({"cards":[)", "failed because of"},
        {"coordinates at the ends of the integers",
         R"({"cards":[{"x":-2147483648,"y":2147483647,"r":-2147483648,"id":2},
                      {"x":2147483647,"y":-2147483648,"r":2147483647,"id":3}],"deck":[1]})",
         "\"x\" -2147483648 is off the table"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the verifier opens it.
        std::ofstream(dir / ("level_a_" + std::to_string(n) + ".json")) << c.json;
        LevelReport report = verifyLevelFile(dir.string(), n);
        if (c.problem) {
            EXPECT_TRUE(mentions(report.problems, c.problem)) << c.what;
        } else {
            // front() is evaluated only when the expectation fails, and then the list has at least
            // one entry.
            EXPECT_TRUE(report.problems.empty()) << c.what << ": " << report.problems.front();
        }
    }
    // No case writes number 99, so this file does not exist.
    EXPECT_TRUE(mentions(verifyLevelFile(dir.string(), 99).problems, "file missing"));

    std::string crowded = R"({"cards":[)";
    // 65 cards is one past the limit. Ids run from 1 to 52 and start over, so the last card, i =
    // 64, has id 13.
    for (int i = 0; i < 65; ++i) {
        crowded += R"({"x":500,"y":300,"id":)" + std::to_string(i % 52 + 1) + "},";
    }
    // Turns the comma after the last card into the bracket that closes the array.
    crowded.back() = ']';
    std::ofstream(dir / "level_a_98.json") << crowded + R"(,"deck":[1]})";
    LevelReport report = verifyLevelFile(dir.string(), 98);
    EXPECT_TRUE(mentions(report.problems, "more than 64 table cards"));
    // An overfull table must leave the question of winning open, not count as unwinnable.
    EXPECT_EQ(report.players.verdict, Verdict::Unknown);
}

} // namespace

} // namespace levelgen

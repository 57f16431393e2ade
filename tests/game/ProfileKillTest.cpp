#include "support/GameProcess.h"
#include "support/ScratchDir.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

namespace {

struct WonLevel {
    int stars = 0;
    int score = 0;
};

// The levels a run reported won, by global index; each line is printed after the result
// screen saved the level.
std::map<int, WonLevel> reportedWins(const std::string& output) {
    static const std::regex line("autoplay: level (\\d+) \\(chapter \\d+, level \\d+\\) won, stars "
                                 "(\\d+), score (\\d+)");
    std::map<int, WonLevel> wins;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        wins[std::stoi((*it)[1]) - 1] = WonLevel{std::stoi((*it)[2]), std::stoi((*it)[3])};
    }
    return wins;
}

bool brokenCopyExists(const std::filesystem::path& profile) {
    for (const auto& entry : std::filesystem::directory_iterator(profile.parent_path())) {
        if (entry.path().filename().string().rfind(profile.filename().string() + ".broken", 0) ==
            0) {
            return true;
        }
    }
    return false;
}

} // namespace

// SIGKILL at random moments of autoplay, twenty times on one profile, each run resuming from
// it: the profile opens cleanly every time, the unlock value never goes back and every level a
// run reported won keeps its stars and score. A run killed mid-level resumes with a shuffled
// retry, which autoplay wins with more cards, so every run goes on from where the last stopped;
// afterwards the profile plays on without a fault.
TEST(ProfileKillTest, TwentyKillsDuringAutoplayLoseNoFlushedValue) {
    const ScratchDir dir("kill");
    const std::filesystem::path profile = dir.file("profile.db");
    const std::filesystem::path scratch = dir.file("reader.db");
    std::mt19937 random(20);
    std::uniform_int_distribution<int> moment(0, 400);
    std::map<int, WonLevel> won;
    int unlock = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        GameProcess game({"--headless", "--autoplay", "all", "--profile", profile.string()});
        ASSERT_TRUE(game.start());
        // Past the loading screen and into the levels, then a random moment more.
        game.waitForOutput("autoplay: level", 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        game.kill(SIGKILL);
        ASSERT_TRUE(game.waitExit(30.0));
        for (const auto& [index, level] : reportedWins(game.output())) {
            won[index] = level;
        }

        engine::KeyValueStore::resetForTests(profile.string());
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        const int now = store->getIntegerForKey("unlock", -1);
        EXPECT_GE(now, unlock);
        unlock = now;
        for (const auto& [index, level] : won) {
            const std::string n = std::to_string(index);
            EXPECT_EQ(store->getIntegerForKey(("stars" + n).c_str(), -1), level.stars) << n;
            EXPECT_EQ(store->getIntegerForKey(("totalscore" + n).c_str(), -1), level.score) << n;
            EXPECT_GT(unlock, index);
        }
        engine::KeyValueStore::resetForTests(scratch.string());
        ASSERT_FALSE(brokenCopyExists(profile)) << "the profile was found damaged";
    }
    EXPECT_GT(won.size(), 0u) << "the kills came too early to test anything";
    RecordProperty("levels_won_before_kills", static_cast<int>(won.size()));

    GameProcess after({"--headless", "--autoplay", "5", "--profile", profile.string()});
    ASSERT_TRUE(after.start());
    ASSERT_TRUE(after.waitExit(120.0));
    EXPECT_EQ(after.status(), 0) << after.output();
    EXPECT_NE(after.output().find("autoplay: 5 levels, 5 won"), std::string::npos)
        << after.output();
    for (const auto& [index, level] : reportedWins(after.output())) {
        EXPECT_EQ(won.count(index), 0u) << "level " << index + 1 << " was played again";
        EXPECT_GE(index, unlock - 1) << "the run did not go on where the kills left off";
    }
}

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <unistd.h>

namespace {

std::string freshProfile(const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("gloamdeck-" + name + "-" + std::to_string(::getpid()) + ".db"))
                                 .string();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path + suffix);
    }
    return path;
}

} // namespace

// The game plays itself from the title screen through the menus, the table and the result
// screen, on a fresh profile.
TEST(AutoplayRunTest, OneLevelIsWonAndReported) {
    const std::string profile = freshProfile("autoplay-one");
    GameProcess game({"--headless", "--autoplay", "1", "--profile", profile});
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitExit(120.0));
    EXPECT_EQ(game.status(), 0) << game.output();
    EXPECT_TRUE(std::regex_search(game.output(),
                                  std::regex("autoplay: level 1 \\(chapter 1, level 1\\) won")))
        << game.output();
    EXPECT_TRUE(std::regex_match(game.lastLine(),
                                 std::regex("autoplay: 1 levels, 1 won, stars [1-3], gold \\d+")))
        << game.lastLine();
}

TEST(AutoplayRunTest, EveryLevelIsWon) {
    const std::string profile = freshProfile("autoplay-all");
    GameProcess game({"--headless", "--autoplay", "all", "--profile", profile});
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitExit(900.0));
    EXPECT_EQ(game.status(), 0) << game.lastLine();
    std::smatch totals;
    const std::string last = game.lastLine();
    ASSERT_TRUE(std::regex_match(
        last, totals, std::regex("autoplay: 600 levels, 600 won, stars (\\d+), gold (\\d+)")))
        << last;
    // Every level is cleared to the last card, so every level earns its three stars.
    EXPECT_EQ(std::stoi(totals[1]), 1800);
    RecordProperty("autoplay", last);
}

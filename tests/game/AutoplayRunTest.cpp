#include "support/GameProcess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <regex>

// The game plays itself from the title screen through the menus, the table and the result
// screen, on a fresh profile.
TEST(AutoplayRunTest, OneLevelIsWonAndReported) {
    const ScratchDir dir("autoplay-one");
    const std::string profile = dir.file("profile.db");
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
    const ScratchDir dir("autoplay-all");
    const std::string profile = dir.file("profile.db");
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

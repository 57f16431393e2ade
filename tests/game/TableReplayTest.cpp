#include "support/GameHarness.h"

#include "Solver.h"
#include "app/TableLinePlayer.h"

#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "table/CMainGameLayer.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Every level, played from its winning line through real taps on a fresh profile, ends with
// nothing left on the table. One chapter a test, so they run side by side.
class TableReplayTest : public ::testing::TestWithParam<int> {};

TEST_P(TableReplayTest, EveryLevelOfTheChapterIsClearedFromItsWinningLine) {
    const int theme = GetParam();
    const levelgen::DesignSize size{1136, 640};
    int swords = 0;
    for (int level = 1; level <= 100; ++level) {
        const int n = theme * 100 + level;
        SCOPED_TRACE(testing::Message() << "level " << n);
        CLevel file;
        file.level = n;
        file.ParseLevelData();
        const levelgen::SolveResult solved = levelgen::solve(file, size);
        ASSERT_EQ(solved.verdict, levelgen::Verdict::Winnable);

        std::srand(static_cast<unsigned>(n));
        GameHarness harness(1136, 640); // a deck in sorted order, a fresh configuration
        harness.runScene(engine::Scene::create(), engine::Size(size.width, size.height));
        harness.runScene(CMainGameLayer::createScene(level, theme, false));
        auto* table = harness.find<CMainGameLayer>();
        ASSERT_NE(table, nullptr);
        harness.advance(1.1f);

        const std::vector<LineMove> line = lineMovesOf(solved.line);
        // Autoplay's own player, through the harness's driver.
        TableLinePlayer player(harness.driver(), table);
        EXPECT_EQ(player.play(line), "");
        EXPECT_TRUE(table->tableCards.empty());
        EXPECT_TRUE(harness.logged("CMainGameLayer::showGameScore cards left = 0"));
        swords += player.swordsSpent();
    }
    RecordProperty("swords_spent", swords);
}

INSTANTIATE_TEST_SUITE_P(Chapters, TableReplayTest, ::testing::Range(0, 6));

#include "TableFixture.h"

#include "effects/XpComboNumber.h"

#include <filesystem>

// Frames to look at: a dealt table of a chapter-4 level at both aspect ratios, a combo in full
// swing and a level with every obstacle kind.

TEST_F(TableTest, SavesADealtChapterFourTable) {
    for (engine::Size size : {engine::Size(1136, 640), engine::Size(1024, 768)}) {
        ASSERT_NE(start(42, 3, {2, 7, 11}, size, 3.5f), nullptr);
        EXPECT_GT(table->tableCards.size(), 10u);
        const std::string file = "table-chapter4-" + std::to_string(int(size.width)) + "x" +
                                 std::to_string(int(size.height)) + ".png";
        EXPECT_TRUE(std::filesystem::exists(harness->saveFrame(file)));
    }
}

TEST_F(TableTest, SavesACombowithItsCaptionAndSparksInFlight) {
    std::vector<FixtureCard> cards;
    for (int i = 0; i < 16; ++i) {
        cards.push_back({150 + 100 * (i % 8), 200 + 160 * (i / 8), i % 13 + 1});
    }
    ASSERT_NE(deal(cards, {13, 30, 31, 32}, 1, 0, {}, engine::Size(1136, 640)), nullptr);
    for (int play = 1; play <= 8; ++play) {
        tapCard(play);
        harness->advance(0.12f);
    }
    harness->advance(0.2f);
    EXPECT_NE(harness->find<XpComboNumber>(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(harness->saveFrame("table-combo.png")));
}

TEST_F(TableTest, SavesALevelWithEveryObstacleKind) {
    ASSERT_NE(deal({{200, 250, 5, 32},  // rock
                    {340, 250, 18, 41}, // ice
                    {480, 250, 31, 31}, // snow
                    {620, 250, 44, 22}, // ivy
                    {760, 250, 9, 33},  // red ice
                    {900, 250, 23, 43}, // red snow
                    {270, 450, 36},     // under the open card
                    {270, 480, 12, 42}, // open card
                    {550, 450, 201},    // a sword under a card
                    {550, 480, 7},      //
                    {800, 450, 105}},   // the hammer, uncovered
                   {1, 2, 3, 4, 5, 6}, 1, 0, {3, 9}, engine::Size(1136, 640), 1.8f),
              nullptr);
    EXPECT_TRUE(std::filesystem::exists(harness->saveFrame("table-obstacles.png")));
}

#include "Generator.h"
#include "Curriculum.h"
#include "CurriculumPicks.h"
#include "LayoutCheck.h"
#include "LevelWriter.h"
#include "Solver.h"
#include "Verifier.h"

#include "data/CardType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace levelgen {

namespace {

TEST(GeneratorTest, SameSeedSameLevelOtherSeedOtherLevel) {
    LevelRecipe recipe;
    recipe.ice = 2;
    recipe.snow = 1;
    auto a = generateLevel(recipe, 42);
    auto b = generateLevel(recipe, 42);
    auto c = generateLevel(recipe, 43);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(levelToJson(a->level), levelToJson(b->level));
    EXPECT_NE(levelToJson(a->level), levelToJson(c->level));
}

// Every family, with each kind of obstacle somewhere: the level is sound at all four design
// sizes, winnable, and carries what the recipe asked for.
TEST(GeneratorTest, LevelsAreSoundWinnableAndCarryTheirObstacles) {
    struct Case {
        LayoutFamily family;
        int cards, open, ice, snow, ivy, rocks, redIce, redSnow;
    } cases[] = {
        {LayoutFamily::Peaks, 28, 2, 0, 0, 0, 0, 0, 0},
        {LayoutFamily::Pyramid, 21, 0, 2, 2, 0, 0, 0, 0},
        {LayoutFamily::Wall, 26, 0, 0, 0, 3, 0, 0, 0},
        {LayoutFamily::Diamonds, 27, 0, 0, 0, 0, 3, 0, 0},
        {LayoutFamily::Fans, 28, 0, 0, 0, 0, 0, 2, 2},
        {LayoutFamily::Columns, 30, 1, 1, 1, 1, 1, 1, 1},
        {LayoutFamily::Piles, 24, 1, 2, 1, 0, 2, 0, 0},
        {LayoutFamily::Flowers, 21, 0, 1, 2, 1, 0, 0, 0},
        {LayoutFamily::Chevrons, 21, 1, 0, 0, 2, 0, 1, 1},
        {LayoutFamily::Arch, 23, 0, 1, 1, 0, 2, 0, 0},
        {LayoutFamily::Honeycomb, 24, 2, 0, 0, 0, 2, 1, 1},
        {LayoutFamily::Stairs, 24, 0, 2, 2, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LevelRecipe recipe;
        recipe.family = c.family;
        recipe.wantedCards = c.cards;
        recipe.open = c.open, recipe.ice = c.ice, recipe.snow = c.snow, recipe.ivy = c.ivy;
        recipe.rocks = c.rocks, recipe.redIce = c.redIce, recipe.redSnow = c.redSnow;
        for (uint64_t seed : {1u, 2u, 3u}) {
            auto made = generateLevel(recipe, seed);
            ASSERT_TRUE(made) << layoutFamilyName(c.family) << " seed " << seed;
            const CLevel& level = made->level;
            EXPECT_EQ(checkLevelShape(level), std::vector<std::string>{})
                << layoutFamilyName(c.family) << " seed " << seed;
            for (DesignSize size : kDesignSizes) {
                EXPECT_EQ(solve(level, size).verdict, Verdict::Winnable)
                    << layoutFamilyName(c.family) << " seed " << seed;
            }
            std::map<int, int> props;
            int hammers = 0;
            for (const CCardInfo& card : level.cards) {
                if (card.id == kHammerCardId) {
                    ++hammers;
                } else {
                    ++props[card.prop];
                }
            }
            EXPECT_EQ(props[PROP_OPEN], c.open);
            EXPECT_EQ(props[PROP_ICE], c.ice);
            EXPECT_EQ(props[PROP_SNOW], c.snow);
            EXPECT_EQ(props[PROP_IVY], c.ivy);
            EXPECT_EQ(props[PROP_ROCK], c.rocks);
            EXPECT_EQ(hammers, c.rocks > 0 ? 1 : 0);
            EXPECT_EQ(props[PROP_RED_ICE], c.redIce);
            EXPECT_EQ(props[PROP_RED_SNOW], c.redSnow);
        }
    }
}

TEST(GeneratorTest, PairsNearTheRectangleTestsEdgesAreNotClear) {
    struct Case {
        int dx, dy, r;
        bool clear;
    } cases[] = {
        {94, 0, 0, true},   // side by side with a gap
        {88, 0, 0, false},  // apart only by a point
        {47, 60, 0, true},  // the classic half overlap
        {0, 112, 0, true},  // two rows of peaks apart
        {0, 120, 0, false}, // within 5% of the height
        {0, 170, 0, true},  // beyond the reach
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pairIsClear(Slot{500 + c.dx, 300 + c.dy, c.r}, Slot{500, 300, 0}), c.clear)
            << c.dx << "," << c.dy;
    }
}

} // namespace

namespace {

std::string sourceDir() {
    const char* source = std::getenv("GLOAMDECK_SOURCE_DIR");
    return source ? source : ".";
}

// The files in the repo are what the curriculum makes: anyone can remake them from the recorded
// picks, and a change to the generator that would change the levels shows here until the files
// are made again.
TEST(CurriculumTest, RemakesTheLevelFilesKeptInTheRepo) {
    const CurriculumPicks picks = readPicks(sourceDir() + "/tools/levelgen/curriculum-picks.txt");
    ASSERT_EQ(picks.size(), static_cast<size_t>(kLevelCount));
    for (int n : {1, 2, 207, 455, 600}) {
        std::ifstream in(sourceDir() + "/assets/level/level_a_" + std::to_string(n) + ".json",
                         std::ios::binary);
        ASSERT_TRUE(in) << "level " << n;
        const std::string kept((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::optional<CurriculumLevel> made = remakeCurriculumLevel(n, picks.at(n));
        ASSERT_TRUE(made) << "level " << n;
        EXPECT_EQ(levelToJson(made->generated.level), kept) << "level " << n;
    }
}

// The search is the same wherever it runs: it chooses the recorded candidate again.
TEST(CurriculumTest, TheSearchChoosesTheRecordedCandidate) {
    const CurriculumPicks picks = readPicks(sourceDir() + "/tools/levelgen/curriculum-picks.txt");
    const std::optional<CurriculumLevel> made = searchCurriculumLevel(1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->candidate, picks.at(1));
}

} // namespace

} // namespace levelgen

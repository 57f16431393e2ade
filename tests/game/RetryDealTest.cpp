#include "support/GameHarness.h"

#include "app/TableLinePlayer.h"
#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "engine/base/Log.h"
#include "solver/RetryDeal.h"
#include "solver/Solver.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

const solver::DesignSize kSize{1136, 640};

CLevel levelFile(int n) {
    CLevel file;
    file.level = n;
    file.ParseLevelData();
    return file;
}

// Table cards whose rank is the one the level file names (swords the deal made aside), and the
// standard cards compared.
struct FileMatch {
    int same = 0;
    int standard = 0;
};

FileMatch matchFile(const CMainGameLayer& table, const CLevel& file) {
    FileMatch match;
    for (const CCardNode* card : table.tableCards) {
        const int id = file.cards[static_cast<size_t>(card->index - 1)].id;
        if (IsStandardCardId(id) && card->type != CARD_TYPE_SWORD) {
            ++match.standard;
            match.same += card->value == CCardInfoManager::SortedCard(id).value ? 1 : 0;
        }
    }
    return match;
}

// The solver's line for the cards the manager deals now.
std::vector<LineMove> lineForDeal(const CLevel& file) {
    CLevel dealt = file;
    Singleton<CCardInfoManager>::instance()->RenumberAsDealt(dealt);
    const solver::SolveResult solved = solver::solve(dealt, kSize);
    return solved.verdict == solver::Verdict::Winnable ? lineMovesOf(solved.line)
                                                       : std::vector<LineMove>{};
}

// A retry shuffles the card manager, which lives as long as the process; the next new level's
// first attempt still deals the cards its file names.
TEST(RetryDealTest, AFirstAttemptAfterAWonRetryDealsTheFilesCards) {
    GameHarness harness(1136, 640);
    CUserData* user = Singleton<CUserData>::instance();
    user->SetUnlockLevels(2); // levels 1 and 2 won
    user->SetActiveLevel(3);  // level 3 started before: this is a retry
    harness.runScene(engine::Scene::create());
    harness.runScene(CMainGameLayer::createScene(3, 0, false));
    auto* table = harness.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    const FileMatch retry = matchFile(*table, levelFile(3));
    ASSERT_GT(retry.standard, 10);
    EXPECT_LT(retry.same, retry.standard);

    const std::vector<LineMove> line = lineForDeal(levelFile(3));
    ASSERT_FALSE(line.empty()) << "the retry's deal cannot be won";
    harness.advance(1.1f);
    TableLinePlayer player(harness.driver(), table);
    ASSERT_EQ(player.play(line), "");
    ASSERT_EQ(user->GetUnlockLevels(), 3) << "the result screen saved the win";

    harness.runScene(CMainGameLayer::createScene(4, 0, false));
    table = harness.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    const FileMatch first = matchFile(*table, levelFile(4));
    ASSERT_GT(first.standard, 10);
    EXPECT_EQ(first.same, first.standard);
    EXPECT_EQ(user->GetActiveLevel(), 4);
}

// What the table dealt, card for card, as values.
std::vector<int> dealtValues(const CMainGameLayer& table) {
    std::vector<int> values;
    for (const CCardNode* card : table.tableCards) {
        values.push_back(card->value);
    }
    for (const CCardNode* card : table.deckCards) {
        values.push_back(card->value);
    }
    return values;
}

// Retries one after another, as fast as a player can press retry: each deal can be won and
// none repeats the deal before it, though the shuffle seeds itself with the same second.
TEST(RetryDealTest, RetriesInOneSecondAreEachWinnableAndUnlikeTheOneBefore) {
    GameHarness harness(1136, 640);
    Singleton<CUserData>::instance()->SetActiveLevel(207);
    harness.runScene(engine::Scene::create());
    const CLevel file = levelFile(207);
    std::vector<int> before;
    for (int retry = 0; retry < 4; ++retry) {
        SCOPED_TRACE(testing::Message() << "retry " << retry);
        harness.runScene(CMainGameLayer::createScene(7, 2, false));
        auto* table = harness.find<CMainGameLayer>();
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(lineForDeal(file).empty());
        const std::vector<int> dealt = dealtValues(*table);
        EXPECT_NE(dealt, before);
        before = dealt;
    }
}

class RetrySearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<CCardInfoManager>::destroyForTests();
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        Singleton<CCardInfoManager>::destroyForTests();
        engine::setLogToStderr(true);
    }
    CCardInfoManager& manager() { return *Singleton<CCardInfoManager>::instance(); }
};

// The levels that use the most of the 52 cards leave a shuffle least room, and plain shuffles
// almost never win them; a few ordinary ones beside them.
TEST_F(RetrySearchTest, EveryRetryIsAShuffleTheSolverWinsAndUnlikeTheOneBefore) {
    std::vector<std::pair<int, int>> used; // cards used, level
    for (int n = 1; n <= 600; ++n) {
        const CLevel file = levelFile(n);
        used.push_back({static_cast<int>(file.cards.size() + file.deck.size()), n});
    }
    std::sort(used.rbegin(), used.rend());
    std::vector<int> levels = {1, 250, 455};
    for (int k = 0; k < 4; ++k) {
        levels.push_back(used[static_cast<size_t>(k)].second);
    }
    std::srand(5);
    int mended = 0;
    for (int n : levels) {
        const CLevel file = levelFile(n);
        manager().Sort();
        for (int retry = 0; retry < 8; ++retry) {
            SCOPED_TRACE(testing::Message() << "level " << n << " retry " << retry);
            const std::vector<tagCardItem> before = manager().Order();
            const solver::RetryDealResult result =
                solver::shuffleWinnable(manager(), file, kSize, solver::RetrySeeding::Continue);
            ASSERT_TRUE(result.winnable);
            EXPECT_TRUE(CCardInfoManager::IsSuitBlockOrder(manager().Order()));
            EXPECT_FALSE(solver::sameDeal(file, before, manager().Order()));
            solver::TableModel model = solver::buildTableModel(file, kSize);
            solver::dealValues(file, manager().Order(), model);
            EXPECT_EQ(solver::solve(model).verdict, solver::Verdict::Winnable);
            mended += result.mended > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(mended, 0) << "no retry needed mending: the sample shows nothing of it";
}

// The shuffle seeds the generator with the second of the clock: a search that seeded it again
// for every order it tried would try the same few orders, and hand the deal that follows a
// stream that had started over. All its orders come from one stream, seeded once, and the
// deal draws on from there.
TEST_F(RetrySearchTest, TheSearchSeedsOnceAndTheDealDrawsOnFromItsStream) {
    CLevel file; // snow that never thaws: the search tries every plain shuffle it may
    file.level = 9;
    file.cards.push_back(CCardInfo(500, 300, 0, 2, PROP_SNOW, 1));
    file.deck = {1, 3};
    for (int attempt = 0; attempt < 3; ++attempt) {
        manager().Sort();
        const std::time_t start = std::time(nullptr);
        const solver::RetryDealResult result = solver::shuffleWinnable(manager(), file, kSize);
        const int next = std::rand();
        if (std::time(nullptr) != start) {
            continue; // the clock ticked: the seed is not known
        }
        ASSERT_GT(result.shuffles, 1);
        const std::vector<tagCardItem> searched = manager().Order();
        manager().Sort();
        std::srand(static_cast<unsigned>(start));
        for (int k = 0; k < result.shuffles; ++k) {
            manager().ShuffleRanks();
        }
        EXPECT_EQ(std::rand(), next);
        EXPECT_TRUE(solver::sameDeal(file, manager().Order(), searched));
        return;
    }
    GTEST_SKIP() << "the clock ticked during every try";
}

TEST_F(RetrySearchTest, ALevelNoDealWinsKeepsAShuffleAndSaysSo) {
    CLevel file; // snow that never thaws: no ice on the table
    file.level = 9;
    file.cards.push_back(CCardInfo(500, 300, 0, 2, PROP_SNOW, 1));
    file.deck = {1, 3};
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const solver::RetryDealResult result = solver::shuffleWinnable(manager(), file, kSize);
    engine::setLogSink({});
    EXPECT_FALSE(result.winnable);
    EXPECT_TRUE(CCardInfoManager::IsSuitBlockOrder(manager().Order()));
    EXPECT_FALSE(manager().IsSorted());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("level 9"), std::string::npos) << lines.back();
}

} // namespace

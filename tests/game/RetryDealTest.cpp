#include "support/GameHarness.h"

#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

// Table cards whose rank is the one the level file names (swords the deal made aside), and the
// standard cards compared.
struct FileMatch {
    int same = 0;
    int standard = 0;
};

FileMatch matchFile(const CMainGameLayer& table, int n) {
    CLevel file;
    file.level = n;
    file.ParseLevelData();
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

// A retry shuffles the card manager, which lives as long as the process; the next new level's
// first attempt still deals the cards its file names.
TEST(RetryDealTest, AFirstAttemptAfterARetryDealsTheFilesCards) {
    GameHarness harness(1136, 640);
    CUserData* user = Singleton<CUserData>::instance();
    user->SetUnlockLevels(2); // levels 1 and 2 won
    user->SetActiveLevel(3);  // level 3 started before: this is a retry
    harness.runScene(engine::Scene::create());
    harness.runScene(CMainGameLayer::createScene(3, 0, false));
    auto* table = harness.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    const FileMatch retry = matchFile(*table, 3);
    ASSERT_GT(retry.standard, 10);
    EXPECT_LT(retry.same, retry.standard);
    EXPECT_FALSE(Singleton<CCardInfoManager>::instance()->IsSorted());

    // Won, as the result screen records it.
    user->SetLevelData(2, 3, 1500);
    user->SetUnlockLevels(0, 3);

    harness.runScene(CMainGameLayer::createScene(4, 0, false));
    table = harness.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    const FileMatch first = matchFile(*table, 4);
    ASSERT_GT(first.standard, 10);
    EXPECT_EQ(first.same, first.standard);
    EXPECT_EQ(user->GetActiveLevel(), 4);
}

} // namespace

#include "support/GameHarness.h"

#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

// Opening the last level raises the profile's unlock value to the level count, the same value a
// won last level leaves. Its first attempt must still deal the file's cards, which the level
// tools checked can be cleared; only a level with a saved score is a replay and is shuffled.
TEST(LastLevelDealTest, OnlyAWonLastLevelIsDealtShuffled) {
    struct Case {
        int savedScore;
        bool fileOrder;
    };
    for (const Case c : {Case{0, true}, Case{1500, false}}) {
        SCOPED_TRACE(testing::Message() << "saved score " << c.savedScore);
        GameHarness harness(1136, 640);
        harness.profile().store()->setIntegerForKey("unlock", 600);
        harness.profile().store()->setIntegerForKey("totalscore599", c.savedScore);
        harness.profile().store()->flush();
        harness.profile().load();
        harness.runScene(engine::Scene::create());
        harness.runScene(CMainGameLayer::createScene(100, 5, false));
        auto* table = harness.find<CMainGameLayer>();
        ASSERT_NE(table, nullptr);

        CLevel file;
        file.level = 600;
        file.ParseLevelData();
        int sameRank = 0;
        int standard = 0;
        for (const CCardNode* card : table->tableCards) {
            const int id = file.cards[static_cast<size_t>(card->index - 1)].id;
            if (IsStandardCardId(id) && card->type != CARD_TYPE_SWORD) {
                ++standard;
                sameRank += card->value == CCardInfoManager::SortedCard(id).value ? 1 : 0;
            }
        }
        ASSERT_GT(standard, 13);
        if (c.fileOrder) {
            EXPECT_EQ(sameRank, standard);
        } else {
            EXPECT_LT(sameRank, standard);
        }
    }
}

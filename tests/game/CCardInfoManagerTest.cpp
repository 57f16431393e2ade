#include "data/CCardInfoManager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class CCardInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Singleton<CCardInfoManager>::destroyForTests(); }
    void TearDown() override { Singleton<CCardInfoManager>::destroyForTests(); }
};

TEST_F(CCardInfoManagerTest, StartsSortedBySuitThenRank) {
    struct Case {
        int id, suit, rank;
    } cases[] = {{1, 0, 1}, {13, 0, 13}, {14, 1, 1}, {27, 2, 1}, {40, 3, 1}, {52, 3, 13}};
    auto* manager = Singleton<CCardInfoManager>::instance();
    for (const auto& c : cases) {
        EXPECT_EQ(manager->GetCard(c.id).type, c.suit) << c.id;
        EXPECT_EQ(manager->GetCard(c.id).value, c.rank) << c.id;
    }
}

TEST_F(CCardInfoManagerTest, ShuffleKeepsEverySuitInItsBlockWithEachRankOnce) {
    auto* manager = Singleton<CCardInfoManager>::instance();
    manager->Shuffle();
    for (int suit = 0; suit < 4; ++suit) {
        std::set<int> ranks;
        for (int id = suit * 13 + 1; id <= suit * 13 + 13; ++id) {
            EXPECT_EQ(manager->GetCard(id).type, suit);
            ranks.insert(manager->GetCard(id).value);
        }
        EXPECT_EQ(ranks.size(), 13u);
        EXPECT_EQ(*ranks.begin(), 1);
        EXPECT_EQ(*ranks.rbegin(), 13);
    }
}

TEST_F(CCardInfoManagerTest, IdOutsideTheDeckGivesADefaultCard) {
    auto* manager = Singleton<CCardInfoManager>::instance();
    for (int id : {0, -3, 53, 105}) {
        EXPECT_EQ(manager->GetCard(id).type, 0);
        EXPECT_EQ(manager->GetCard(id).value, 1);
    }
}

} // namespace

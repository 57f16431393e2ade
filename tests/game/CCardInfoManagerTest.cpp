/*
 * Checks the table that turns card ids into suits and ranks. Sorted, ids 1 to 52 run through four
 * suit blocks of thirteen; a shuffle moves ranks only within their block, and SetOrder accepts
 * only orders that keep to this. The manager is a singleton that would carry one test's order into
 * the next, so each test starts from a destroyed one.
 */
#include "data/CCardInfoManager.h"

#include "data/CLevel.h"
#include "data/CardType.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

class CCardInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Singleton<CCardInfoManager>::destroyForTests(); }
    void TearDown() override { Singleton<CCardInfoManager>::destroyForTests(); }
};

// In sorted order the suit is (id - 1) / 13 and the rank (id - 1) % 13 + 1. Id 27 gives 26 / 13 =
// 2 and 26 % 13 + 1 = 1, the first card of suit 2.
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
        // Thirteen different whole numbers from 1 to 13 can only be each rank once.
        EXPECT_EQ(ranks.size(), 13u);
        EXPECT_EQ(*ranks.begin(), 1);
        EXPECT_EQ(*ranks.rbegin(), 13);
    }
}

// An id out of range gives suit 0, rank 1, the same as card 1 in sorted order, so a caller cannot
// recognise a bad id from the card it gets.
TEST_F(CCardInfoManagerTest, IdOutsideTheDeckGivesADefaultCard) {
    auto* manager = Singleton<CCardInfoManager>::instance();
    for (int id : {0, -3, 53, 105}) {
        EXPECT_EQ(manager->GetCard(id).type, 0);
        EXPECT_EQ(manager->GetCard(id).value, 1);
    }
}

// The level tools read a deal in sorted-order ids; a level renumbered as dealt names, card for
// card, what the shuffled order deals, and leaves obstacles and swords alone.
TEST_F(CCardInfoManagerTest, ALevelRenumberedAsDealtNamesTheCardsTheShuffledOrderDeals) {
    auto* manager = Singleton<CCardInfoManager>::instance();
    manager->Shuffle();
    CLevel level;
    for (int id = kFirstStandardCardId; id <= kLastStandardCardId; ++id) {
        CCardInfo card;
        card.id = id;
        level.cards.push_back(card);
        // The deck runs backwards through the ids, so a card and the deck entry beside it test
        // different ids.
        level.deck.push_back(kLastStandardCardId + 1 - id);
    }
    CCardInfo sword;
    sword.id = kSwordCardId;
    level.cards.push_back(sword);
    level.deck.push_back(kHammerCardId);
    // A copy is needed because RenumberAsDealt changes the level in place, and the check wants the
    // ids from before.
    const CLevel file = level;

    manager->RenumberAsDealt(level);
    // If the shuffle put rank 9 of suit 0 on id 5, then id 5 in the level has to become 9, which
    // reads as that same card in sorted order. The last entry, the sword or the hammer, is left
    // out and checked below.
    for (size_t i = 0; i + 1 < level.cards.size(); ++i) {
        const tagCardItem dealt = manager->GetCard(file.cards[i].id);
        const tagCardItem read = CCardInfoManager::SortedCard(level.cards[i].id);
        EXPECT_EQ(read.type, dealt.type) << file.cards[i].id;
        EXPECT_EQ(read.value, dealt.value) << file.cards[i].id;
        const tagCardItem deckRead = CCardInfoManager::SortedCard(level.deck[i]);
        EXPECT_EQ(deckRead.value, manager->GetCard(file.deck[i]).value) << file.deck[i];
    }
    EXPECT_EQ(level.cards.back().id, kSwordCardId);
    EXPECT_EQ(level.deck.back(), kHammerCardId);
}

} // namespace

namespace {

// A retry's order comes from a search; the manager takes only orders the shuffle could make.
TEST(CCardInfoManagerOrderTest, TakesOnlyOrdersThatKeepSuitsInTheirBlocks) {
    Singleton<CCardInfoManager>::destroyForTests();
    auto* manager = Singleton<CCardInfoManager>::instance();
    manager->Shuffle();
    std::vector<tagCardItem> order = manager->Order();
    std::swap(order[0], order[5]); // ranks moved within suit 0: still a shuffle's order
    EXPECT_TRUE(manager->SetOrder(order));
    // The order is indexed from 0 and the ids from 1, so id 1 shows entry 0.
    EXPECT_EQ(manager->GetCard(1).value, order[0].value);

    struct Case {
        const char* what;
        int index;
        tagCardItem card;
    } bad[] = {{"a suit 1 card in suit 0's block", 3, {1, 4}},
               {"a rank twice", 3, {0, 0}},
               {"rank 14", 20, {1, 14}}};
    for (const Case& c : bad) {
        std::vector<tagCardItem> broken = manager->Order();
        broken[static_cast<size_t>(c.index)] = c.card;
        // Rank 0 in the table is only a marker: entry 3 is overwritten with a copy of entry 4,
        // giving a repeat that works for whatever order the shuffle made.
        if (c.card.value == 0) {
            broken[3] = broken[4]; // a repeat within the block
        }
        EXPECT_FALSE(manager->SetOrder(broken)) << c.what;
    }
    EXPECT_FALSE(manager->SetOrder({})) << "no cards";
    EXPECT_EQ(manager->GetCard(1).value, order[0].value) << "a refused order changes nothing";

    manager->Sort();
    EXPECT_TRUE(manager->IsSorted());
    Singleton<CCardInfoManager>::destroyForTests();
}

} // namespace

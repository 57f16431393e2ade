#include "TableFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Where the foundation lies at 1024 x 768 in level units (card scale 1): x 500 and y 376 are the
// screen's centre, and the level's y grows downwards.
constexpr int kFoundationLevelX = 500 + 69;
constexpr int kFoundationLevelY = 376 - (86 - 384);

void expectFlatOnTheFoundation(const CMainGameLayer& table, const CCardNode* card) {
    EXPECT_EQ(table.foundationCard, card);
    EXPECT_EQ(card->getPosition(), table.foundationPos);
    EXPECT_EQ(card->getRotation3D(), engine::Vec3(0.f, 0.f, 0.f));
}

} // namespace

TEST_F(TableTest, ACardPlayedWhileTheDealFliesInEndsFlatOnTheFoundation) {
    // The seed decides where the deal flies in from; every way in must end the same.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::srand(seed);
        ASSERT_NE(deal({{300, 300, 4, 0, 25}, {700, 300, 9, 0, -20}}, {5}, 1, 0, {},
                       engine::Size(1024, 768), 0.f),
                  nullptr);
        // Nine tenths of the way in and still turning towards its 25 degrees.
        harness->advance(0.9f);
        CCardNode* four = card(1);
        ASSERT_NE(four, nullptr);
        ASSERT_NE(four->getNumberOfRunningActions(), 0);
        harness->tap(four->getPosition());
        ASSERT_EQ(card(1), nullptr) << "the 4 was not played";
        harness->advance(1.5f);
        expectFlatOnTheFoundation(*table, four);
    }
}

TEST_F(TableTest, ACardCloseToTheFoundationEndsExactlyOnIt) {
    // The tap's hop lasts 0.2 s; a flight of a few points is over long before.
    for (int offset : {3, 6, 20, 45}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        ASSERT_NE(deal({{kFoundationLevelX + offset, kFoundationLevelY, 4}}, {5}), nullptr);
        CCardNode* four = card(1);
        ASSERT_NE(four, nullptr);
        harness->tap(four->getPosition());
        ASSERT_EQ(card(1), nullptr) << "the 4 was not played";
        harness->advance(0.5f);
        expectFlatOnTheFoundation(*table, four);
    }
}

#include "TableFixture.h"

#include "common/RandomFraction.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// After srand(7), glibc's 33,032,299th value is 2147483626: the first of the stream that
// rounds to 1.0f when divided by 2^31 in double and turned into float.
constexpr long kWorstDrawAfterSeed7 = 33032299;
constexpr int kWorstValueAfterSeed7 = 2147483626;

void skipTo(long draw) {
    std::srand(7);
    for (long i = 1; i < draw; ++i) {
        std::rand();
    }
}

} // namespace

TEST(RandomFractionTest, StaysBelowOneAtTheTopOfTheGeneratorsRange) {
    // A float keeps 24 bits: every value from 2^31 - 64 up would round up to 1.
    for (int value : {2147483647, 2147483647 - 63, kWorstValueAfterSeed7}) {
        EXPECT_LT(fractionOf<float>(value), 1.f) << value;
        EXPECT_LT(fractionOf<double>(value), 1.0) << value;
        EXPECT_EQ(static_cast<int>(fractionOf<float>(value) * 4.f), 3) << value;
        EXPECT_EQ(static_cast<int>(fractionOf<float>(value) * 13.f + 1.f), 13) << value;
    }
    // Below the top the quotient is what it always was.
    for (int value : {0, 1, 1 << 30, 2147483647 - 64, 123456789}) {
        EXPECT_EQ(fractionOf<float>(value),
                  static_cast<float>(static_cast<double>(value) / 2147483648.0))
            << value;
        EXPECT_EQ(fractionOf<double>(value), static_cast<double>(value) / 2147483648.0) << value;
    }
}

TEST(RandomFractionTest, TakesOneValueOfTheStreamACall) {
    std::srand(3);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(3);
    EXPECT_EQ(randomFraction(), fractionOf<float>(first));
    EXPECT_EQ(randomFraction<double>(), fractionOf<double>(second));
}

TEST_F(TableTest, ABatBringsARealCardWhenItDrawsTheWorstValue) {
    ASSERT_NE(deal({{200, 300, 4}, {800, 300, 9}}, {5}), nullptr);
    table->flyCard();
    // Nothing else draws while the bats fly: the first to land takes its suit from the worst
    // value of the stream.
    skipTo(kWorstDrawAfterSeed7);
    ASSERT_EQ(std::rand(), kWorstValueAfterSeed7) << "not glibc's stream";
    skipTo(kWorstDrawAfterSeed7);
    harness->advance(2.6f);
    ASSERT_FALSE(table->deckCards.empty());
    CCardNode* brought = table->deckCards.front();
    EXPECT_GE(brought->type, CARD_TYPE_SUIT_0);
    EXPECT_LE(brought->type, CARD_TYPE_SUIT_3);
    EXPECT_GE(brought->value, 1);
    EXPECT_LE(brought->value, 13);
    EXPECT_FALSE(CCardNode::GetCardFileName(brought->type, brought->value).empty());
}

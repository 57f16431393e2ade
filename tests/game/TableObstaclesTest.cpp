#include "TableFixture.h"

#include "data/CardType.h"

TEST_F(TableTest, RocksWaitForTheHammerAndBreakOnceAboutPointSevenSecondsAfterIt) {
    ASSERT_NE(deal({{200, 300, 5, 32}, // 1: a rock that nothing covers
                    {500, 300, 6, 32}, // 2: a rock right under the hammer
                    {500, 330, 105},   // 3: the hammer
                    {500, 360, 2},     // 4: on the hammer (and on rock 2)
                    {800, 300, 8, 32}, // 5: a rock under card 6
                    {800, 330, 3}},    // 6
                   {1}),
              nullptr);
    harness->advance(1.f);
    EXPECT_FALSE(card(1)->isFront) << "uncovered, but held until the hammer is found";
    EXPECT_NE(card(1)->propSprite, nullptr);

    tapCard(4);
    EXPECT_TRUE(table->hammerFound);
    EXPECT_EQ(card(3), nullptr) << "the hammer left the table as it was uncovered";
    EXPECT_EQ(effectsPlayed("sound/rocks-uncovered.mp3"), 1);
    harness->advance(0.6f);
    EXPECT_FALSE(card(1)->isFront);
    EXPECT_EQ(effectsPlayed("sound/stone.mp3"), 0);

    // The strike lands at 0.7 s: it uncovers rock 2 (which starts its turn) and then breaks
    // every uncovered rock, rock 2 among them; each breaks once and both end face up.
    harness->advance(0.8f);
    for (int rock : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "rock " << rock);
        EXPECT_TRUE(card(rock)->isFront);
        EXPECT_EQ(card(rock)->propSprite, nullptr);
        EXPECT_EQ(card(rock)->prop, PROP_ROCK) << "the kind stays, only the picture goes";
    }
    // Two rocks breaking in one strike are heard as one.
    EXPECT_EQ(effectsPlayed("sound/stone.mp3"), 1);
    harness->advance(2.f);
    EXPECT_TRUE(card(2)->isFront);

    // With the hammer found, a rock breaks as soon as it is uncovered.
    tapCard(6);
    harness->advance(0.4f);
    EXPECT_TRUE(card(5)->isFront);
    EXPECT_EQ(effectsPlayed("sound/stone.mp3"), 2);
}

TEST_F(TableTest, AHammerThatNothingCoversIsPlayedLikeAnAce) {
    ASSERT_NE(deal({{500, 300, 105}, {200, 300, 9}}, {2}), nullptr);
    EXPECT_TRUE(card(1)->isFront);
    tapCard(1);
    EXPECT_EQ(foundation(), 1);
    EXPECT_FALSE(table->hammerFound);
}

TEST_F(TableTest, SnowThawsOnlyAfterTheLastIceOfItsColour) {
    struct Case {
        int ice, snow;
        bool notice;
    };
    for (const Case& c : {Case{41, 31, true}, Case{33, 43, false}}) {
        SCOPED_TRACE(testing::Message() << "ice code " << c.ice);
        ASSERT_NE(deal({{500, 300, 5, c.snow}, {200, 300, 2, c.ice}, {800, 300, 3, c.ice}}, {1}),
                  nullptr);
        CCardNode* snow = card(1);
        EXPECT_FALSE(snow->isFront) << "snow lies face down even uncovered";

        tapCard(2);
        harness->advance(1.f);
        EXPECT_FALSE(snow->isFront);
        EXPECT_NE(snow->propSprite, nullptr);
        EXPECT_EQ(effectsPlayed("sound/water.mp3"), 1);

        tapCard(3);
        EXPECT_EQ(effectsPlayed("sound/water.mp3"), 2);
        // The thaw is heard in the last ice's crack: covers breaking together are one voice.
        EXPECT_EQ(effectsPlayed("sound/snow.mp3"), 0);
        EXPECT_EQ(effectsPlayed("sound/ice-clear.mp3"), 1);
        EXPECT_EQ(spritesOf("effect/ice-cleared.png"), c.notice ? 1 : 0);
        harness->advance(0.4f);
        EXPECT_TRUE(snow->isFront);
        EXPECT_EQ(snow->propSprite, nullptr);
        harness->advance(1.f);
        EXPECT_EQ(spritesOf("effect/ice-cleared.png"), 0) << "the notice removes itself";
    }
}

TEST_F(TableTest, IvySendsACopyToTheFoundationAndStaysToBePlayedAgain) {
    ASSERT_NE(deal({{500, 300, 6, 22}, {200, 300, 7}, {800, 300, 12}}, {5}), nullptr);
    CCardNode* ivy = card(1);
    ASSERT_NE(ivy->propSprite, nullptr);

    tapCard(1);
    EXPECT_EQ(foundation(), 6);
    EXPECT_NE(table->foundationCard, ivy);
    EXPECT_EQ(table->foundationCard->prop, PROP_IVY_COPY);
    EXPECT_EQ(card(1), ivy);
    EXPECT_EQ(ivy->prop, PROP_NONE);
    EXPECT_EQ(ivy->propSprite, nullptr);
    EXPECT_EQ(effectsPlayed("sound/grass.mp3"), 1);

    tapCard(2);
    EXPECT_EQ(foundation(), 7);
    tapCard(1);
    EXPECT_EQ(table->foundationCard, ivy);
    EXPECT_EQ(card(1), nullptr);
}

TEST_F(TableTest, BatsBringFiveCardsTheLastOneAboveTheFirstUncoveredCard) {
    // A King lies uncovered, so the fifth card is an Ace.
    ASSERT_NE(deal({{200, 300, 4}, {200, 330, 13}, {800, 300, 9}}, {5}), nullptr);
    ASSERT_TRUE(table->deckCards.empty());
    table->flyCard();
    EXPECT_FALSE(table->endButton->isVisible());
    EXPECT_EQ(table->incomingCards, 5);

    // 0.3 s apart, 2.5 s each: two have landed at 3.0 s. The deck ignores touches meanwhile.
    harness->advance(3.f);
    EXPECT_EQ(table->deckCards.size(), 2u);
    tapDeck();
    EXPECT_EQ(table->deckCards.size(), 2u);
    EXPECT_EQ(foundation(), 5);

    harness->advance(1.f);
    ASSERT_EQ(table->deckCards.size(), 5u);
    EXPECT_EQ(table->incomingCards, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table->deckCards[i]->getPosition(), table->GetDeckCardPosi(i));
        EXPECT_FALSE(table->deckCards[i]->isFront);
    }
    tapDeck();
    EXPECT_EQ(foundation(), 1);
    tapCard(2);
    EXPECT_EQ(foundation(), 13);
}

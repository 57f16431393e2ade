/*
 * Deals tables from small made-up levels and checks which cards are covered or face up, where
 * cards and deck lie, when swords appear, and what a broken or oversized level leaves. Most tests
 * begin with deal(), since table and harness are usable only after it; one sets both up by hand to
 * damage the stored sword list before the profile is loaded. Cards are numbered from 1 in the
 * order of the level's entries, and an entry that is not dealt leaves a gap in the numbers.
 */
#include "TableFixture.h"

#include "data/CLevel.h"
#include "engine/scene/Label.h"

#include "data/CardType.h"

#include <climits>
#include <cstdlib>

using engine::Vec2;

TEST_F(TableTest, LaterCardsCoverEarlierOnesAndObstaclesDecideTheSideUp) {
    // An entry is x, y, value and, if given, the obstacle's number. The first three cards are only
    // 30 apart and so overlap; the others lie clear of everything, so only their obstacles can
    // keep them face down.
    ASSERT_NE(deal({{500, 300, 5},       // 1: under 2 and 3
                    {500, 330, 6, 42},   // 2: an open card, under 3
                    {500, 360, 7},       // 3
                    {200, 300, 8, 32},   // 4: rock
                    {800, 300, 9, 31},   // 5: snow
                    {350, 520, 10, 43}}, // 6: red snow
                   {1}),
              nullptr);
    EXPECT_EQ(card(1)->coverCount, 2);
    EXPECT_EQ(card(2)->coverCount, 1);
    EXPECT_EQ(card(3)->coverCount, 0);
    EXPECT_TRUE(card(1)->coveredIndices.empty());
    // The same relation seen from above: card 3 lists the two cards it lies on, and each of those
    // has counted it in its coverCount.
    EXPECT_EQ(card(3)->coveredIndices, (std::vector<int32_t>{1, 2}));

    EXPECT_FALSE(card(1)->isFront);
    EXPECT_TRUE(card(2)->isFront) << "an open card lies face up although covered";
    EXPECT_TRUE(card(3)->isFront);
    for (int held : {4, 5, 6}) {
        EXPECT_FALSE(card(held)->isFront) << "card " << held << " lies face down uncovered";
        EXPECT_NE(card(held)->propSprite, nullptr);
    }
    EXPECT_EQ(table->iceCount, 0);
}

TEST_F(TableTest, TheDeckFansOutFromItsDeepestCardAndDealsTheFileFirstEntryFirst) {
    std::vector<int> deck;
    for (int id = 1; id <= 12; ++id) {
        deck.push_back(id);
    }
    ASSERT_NE(deal({{500, 300, 9}}, deck, 1, 0, {}, engine::Size(1024, 768), 0.f), nullptr);
    // Before the first draw has landed: the file's first entry flies from the top of the fan.
    EXPECT_EQ(foundation(), 1);
    ASSERT_EQ(table->deckCards.size(), 11u);
    // The back of deckCards is the top of the deck and is dealt next; the front is the deepest
    // card. Entry 1 has already left for the foundation, so 2 is on top.
    EXPECT_EQ(table->deckCards.back()->value, 2);
    EXPECT_EQ(table->deckCards.front()->value, 12);

    // The base is cut to a whole number. The steps between cards then shrink by two, 18, 16, 14
    // and so on to 2 and 0, so everything from position 9 on shares the offset 110.
    const float base = static_cast<float>(static_cast<int>(table->deckPos.x - 67.f));
    const int offsets[] = {20, 38, 54, 68, 80, 90, 98, 104, 108, 110, 110, 110};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(table->GetDeckCardPosi(i), Vec2(base + static_cast<float>(offsets[i]), 84.f))
            << "fan position " << i;
    }
    // Past the fan's places the cards lie on one another, each lifting the pile.
    for (size_t i = 0; i < table->deckCards.size(); ++i) {
        // Index 10 is the first to be lifted, by 0.5. The test on i also keeps the unsigned i - 9
        // from wrapping round.
        const float lift = i >= 10 ? 0.5f * static_cast<float>(i - 9) : 0.f;
        EXPECT_EQ(table->deckCards[i]->getPosition(),
                  table->GetDeckCardPosi(static_cast<int>(i)) + Vec2(0.f, lift));
        EXPECT_FALSE(table->deckCards[i]->isFront);
    }
    harness->advance(1.2f);
    EXPECT_EQ(table->foundationCard->getPosition(), table->foundationPos);
    EXPECT_TRUE(table->foundationCard->isFront);
}

TEST_F(TableTest, OnAScreen640HighCardsAndLevelCoordinatesShrinkByATenth) {
    ASSERT_NE(deal({{600, 276, 9}}, {1}, 1, 0, {4}, engine::Size(1136, 640)), nullptr);
    EXPECT_FLOAT_EQ(table->cardScale(), 0.9f);
    // The 90s are 100 points shrunk to 0.9 and measured from the screen's middle at 568, 320.
    EXPECT_EQ(card(1)->getPosition(), Vec2(568.f + 90.f, 320.f + 90.f));
    EXPECT_FLOAT_EQ(card(1)->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(table->swordRow.at(0)->getScale(), 0.9f);
    // The fan's steps do not shrink with the cards: 68 - 20 is still 48.
    EXPECT_EQ(table->GetDeckCardPosi(3).x - table->GetDeckCardPosi(0).x, 48.f);
}

TEST_F(TableTest, SwordsAreDealtFromLevelThreeOnAtMostOnceAndNeverAHeldNumber) {
    // Ten covered cards without obstacle (values 1 to 10, each under the next), an iced one and
    // the player holding 2 and 5.
    std::vector<FixtureCard> cards;
    // Neighbours are 70 apart and overlap. Values equal the card numbers here, which is what lets
    // the check on value and index below work.
    for (int i = 0; i < 10; ++i) {
        cards.push_back({150 + 70 * i, 300, i + 1});
    }
    cards.push_back({850, 300, 11, 41});
    cards.push_back({850, 330, 12});
    int dealtSomewhere = 0;
    for (int level : {1, 2, 3}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            // A fixed seed makes each deal repeatable, and twelve of them give the random choice
            // room to vary.
            std::srand(seed);
            ASSERT_NE(deal(cards, {13}, level, 0, {2, 5}, engine::Size(1024, 768), 0.f), nullptr);
            int swords = 0;
            for (CCardNode* c : table->tableCards) {
                if (c->type != CARD_TYPE_SWORD) {
                    continue;
                }
                ++swords;
                EXPECT_GT(c->coverCount, 0);
                // The iced card is covered too, so this shows that a card with an obstacle is
                // passed over.
                EXPECT_EQ(c->prop, PROP_NONE);
                EXPECT_TRUE(c->isFront);
                EXPECT_NE(c->value, 2);
                EXPECT_NE(c->value, 5);
                EXPECT_EQ(c->value, c->index) << "the sword keeps the card's number";
            }
            EXPECT_LE(swords, level >= 3 ? 1 : 0);
            dealtSomewhere += swords;
        }
    }
    // Without this the checks above would also pass if no sword were ever dealt.
    EXPECT_GT(dealtSomewhere, 0) << "twelve level-3 deals dealt no sword at all";
}

TEST_F(TableTest, ABrokenLevelFileOrSwordListGivesASafeTable) {
    // A level file that is not JSON: an empty table and deck, and nothing a touch can end.
    writeRawLevel(477, "{\"cards\": [{\"x\": 1,");
    // Level 77 of theme 4 reads the file numbered 4 * 100 + 77 = 477.
    ASSERT_NE(start(77, 4), nullptr);
    EXPECT_TRUE(table->tableCards.empty());
    EXPECT_TRUE(table->deckCards.empty());
    EXPECT_EQ(table->foundationCard, nullptr);
    harness->tap(TablePointFinder::deckPoint(*table));
    harness->tap(500, 400);
    harness->advance(1.f);
    EXPECT_FALSE(table->gameOver);

    // A damaged sword list: out-of-range numbers and repeats take no place, the rest sort.
    harness.reset();
    writeLevel(1, {{500, 300, 9}}, {1});
    harness = std::make_unique<GameHarness>(1024, 768);
    // Has to be in the store before load() reads it. 0 and 99 are out of range and the second 5 is
    // a repeat, which leaves 3, 5, 7 and 12.
    harness->profile().store()->setStringForKey("sword", "0,5,5,99,7,12,3");
    harness->profile().load();
    harness->runScene(engine::Scene::create(), engine::Size(1024, 768));
    harness->runScene(CMainGameLayer::createScene(1, 0, false));
    table = harness->find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    std::vector<int> row;
    for (CCardNode* sword : table->swordRow) {
        row.push_back(sword->value);
    }
    EXPECT_EQ(row, (std::vector<int>{3, 5, 7, 12}));
}

TEST_F(TableTest, CardsFarOffTheTableAreNotDealtAndAHugeLevelIsCutShort) {
    // The extreme numbers would overflow plain int arithmetic. Entries 1 and 3 are dropped with a
    // log line each, and the middle card keeps its number 2.
    ASSERT_NE(deal({{INT_MIN, INT_MAX, 1, 0, INT_MIN}, {500, 300, 2}, {INT_MAX, INT_MIN, 3}}, {4}),
              nullptr);
    ASSERT_EQ(table->tableCards.size(), 1u);
    EXPECT_EQ(table->tableCards.front()->index, 2);
    EXPECT_EQ(logCount("is off the table"), 2);

    // A pile far larger than any level: the deal stops at the cap, and the covering pairs, all
    // of them, are logged only up to a point.
    std::vector<FixtureCard> pile(2000, FixtureCard{500, 300, 1});
    // All cards share one place, so every pair collides: 500 dealt cards make 500 * 499 / 2 =
    // 124750 pairs. The deck ends one below its cap because its first card goes to the foundation.
    ASSERT_NE(deal(pile, std::vector<int>(2000, 1)), nullptr);
    EXPECT_EQ(table->tableCards.size(), CLevel::kMaxTableCards);
    EXPECT_EQ(table->deckCards.size(), CLevel::kMaxDeckCards - 1);
    EXPECT_EQ(logCount("collision "), 500);
    EXPECT_EQ(logCount("CMainGameLayer::initCards() 124750 collisions, the first 500 logged"), 1);
}

TEST_F(TableTest, TheDeckShowsHowManyCardsItHoldsAndItsPileThinsAsItDeals) {
    std::vector<int> deck;
    for (int id = 1; id <= 31; ++id) {
        deck.push_back(id);
    }
    ASSERT_NE(deal({{500, 300, 40}}, deck), nullptr);
    ASSERT_NE(table->deckCountLabel, nullptr);
    // Needs a card in the deck, so it is not called after the last tap.
    auto pileTop = [&] { return table->deckCards.back()->getPositionY(); };
    EXPECT_EQ(table->deckCountLabel->getString(), "30");
    float top = pileTop();
    // The top card has index 29 and is lifted by 0.5 * (29 - 9) = 10.
    EXPECT_GT(top, table->deckPos.y + 9.f) << "thirty cards make a thick pile";
    for (int left = 29; left >= 1; --left) {
        tapDeck();
        harness->frames(1);
        ASSERT_EQ(table->deckCountLabel->getString(), std::to_string(left));
        EXPECT_TRUE(GameHarness::isShown(table->deckCount));
        // Not strictly lower, because the last ten cards are not lifted at all.
        EXPECT_LE(pileTop(), top);
        top = pileTop();
    }
    EXPECT_EQ(top, table->deckPos.y) << "a few cards lie flat in the fan";
    tapDeck();
    EXPECT_FALSE(GameHarness::isShown(table->deckCount)) << "no count on an empty deck";
}

TEST_F(TableTest, TheLevelCaptionIsCentredOnItsTurnedPlaque) {
    // Theme 1 is shown as chapter 2, hence the caption "2-15".
    ASSERT_NE(deal({{500, 300, 9}}, {1}, 15, 1), nullptr);
    harness->advance(1.f); // the head-up display has dropped in
    auto* caption = harness->find<engine::Label>("levelCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "2-15");
    EXPECT_FLOAT_EQ(caption->getRotation(), -8.f);
    // Its middle, not its corner, is where the plaque's board is centred.
    const engine::Vec2 middle = caption->convertToWorldSpace(engine::Vec2(
        caption->getContentSize().width / 2.f, caption->getContentSize().height / 2.f));
    // The middle is taken through the label's own transform, so the turn of -8 degrees is
    // included; a wrong anchor would shift it. The plaque's centre is 78 below the top, at 690.
    EXPECT_NEAR(middle.x, 140.f, 0.01f);
    EXPECT_NEAR(middle.y, 768.f - 78.f, 0.01f);
    EXPECT_EQ(spritesOf("ui/level_plate.png"), 1);
}

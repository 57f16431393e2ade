#include "TableFixture.h"

#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/MainGameMoreLayer.h"
#include "dialogs/MainGamePauseLayer.h"
#include "effects/XpBonusSprite.h"
#include "effects/XpComboNumber.h"
#include "effects/XpScoreSprite.h"

#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

// A grid of cards that lie on nothing: 8 columns 100 apart, rows 140 apart.
std::vector<FixtureCard> looseCards(const std::vector<int>& ids) {
    std::vector<FixtureCard> cards;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Indexes run along the rows: the ninth card (i = 8) starts the second row at 150, 240,
        // and a 32nd would end the fourth at 850, 520. No two cards overlap, so each one is
        // uncovered from the start.
        cards.push_back(
            {150 + 100 * static_cast<int>(i % 8), 100 + 140 * static_cast<int>(i / 8), ids[i]});
    }
    return cards;
}

} // namespace

TEST_F(TableTest, PlaysOnlyCardsOneAboveOrBelowTheFoundationWithAceAndKingAdjacent) {
    struct Case {
        int foundation, card;
        bool fits;
    };
    const Case cases[] = {{13, 1, true}, {13, 12, true}, {13, 11, false}, {1, 2, true},
                          {1, 13, true}, {1, 12, false}, {7, 6, true},    {7, 8, true},
                          {7, 5, false}, {7, 9, false},  {7, 7, false},   {7, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card << " on " << c.foundation);
        ASSERT_NE(deal({{500, 300, c.card}}, {c.foundation}), nullptr);
        ASSERT_EQ(foundation(), c.foundation);
        // The centre is tapped because tapCard fails the test for a card that cannot be played,
        // and the refused cases need a tap that changes nothing.
        tapCentre(1);
        EXPECT_EQ(table->tableCards.empty(), c.fits);
        EXPECT_EQ(foundation(), c.fits ? c.card : c.foundation);
    }
}

// A click that plays nothing is answered: the card under it shakes its head with its tap sound
// and ends where it was. A covered 2, a 2 under a rock's cover and a 5 that does not fit the Ace.
TEST_F(TableTest, ACoveredOrUnfittingCardShakesWithItsTapSoundAndIsNotPlayed) {
    ASSERT_NE(deal({{500, 300, 2}, {500, 330, 9}, {200, 300, 5}, {800, 300, 15, 32}}, {1, 12}),
              nullptr);
    struct Case {
        const char* what;
        int index;
        Vec2 offset; // from the card's centre: a covered card shows only its top
    } cases[] = {{"covered", 1, Vec2(0.f, 50.f)},
                 {"face down under its rock", 4, Vec2(0.f, 0.f)},
                 {"uncovered but not fitting", 3, Vec2(0.f, 0.f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCardNode* target = card(c.index);
        ASSERT_NE(target, nullptr);
        const Vec2 rest = target->getPosition();
        harness->audio().clear();
        harness->tap(rest + c.offset);
        harness->advance(0.1f);
        EXPECT_NE(target->getPosition().x, rest.x) << "it shakes";
        harness->advance(0.4f);
        EXPECT_EQ(target->getPosition(), rest);
        EXPECT_EQ(effectsPlayed("sound/ButtonClick.mp3"), 1) << "one tap sound, no more";
        EXPECT_EQ(foundation(), 1);
        EXPECT_EQ(table->tableCards.size(), 4u);
    }
}

TEST_F(TableTest, ScoresTenAPlayAndTwentyMoreWithOneGoldForACardOnNothing) {
    // Card 2 lies on card 1 and hides it.
    ASSERT_NE(deal({{500, 300, 3}, {500, 330, 2}}, {1}), nullptr);
    CCardNode* under = card(1);
    EXPECT_EQ(under->coverCount, 1);
    EXPECT_FALSE(under->isFront);

    tapCard(2);
    EXPECT_EQ(table->scoreSprite->GetScore(), 10);
    // 0.2 s is still short of the half-way point at 0.25 s; the next advance brings the total to
    // 0.6 s, past the end of the turn.
    harness->advance(0.2f);
    EXPECT_FALSE(under->isFront) << "turns over in 0.5 s, the face shows from half-way";
    harness->advance(0.4f);
    EXPECT_TRUE(under->isFront);
    EXPECT_EQ(under->coverCount, 0);

    const int gold = Singleton<CUserData>::instance()->GetGolds();
    tapCard(1);
    // 10 from the first play, 10 for this one and 20 more because card 1 lay on nothing. Card 2
    // earned no extra, as it lay on card 1.
    EXPECT_EQ(table->scoreSprite->GetScore(), 40);
    harness->advance(1.0f);
    EXPECT_EQ(Singleton<CUserData>::instance()->GetGolds(), gold + 1);
    EXPECT_EQ(effectsPlayed("sound/coin-1.mp3"), 1);
}

TEST_F(TableTest, CombosRaiseTheMultiplierFromTheSixthPlayAndADrawRecordsTheTopCombo) {
    std::vector<int> ids;
    for (int i = 0; i < 30; ++i) {
        ids.push_back(i % 13 + 1); // 1, 2 ... 13, 1 ... on a King
    }
    ids.push_back(7); // played after the first draw
    ids.push_back(2); // keeps the level going
    ASSERT_NE(deal(looseCards(ids), {13, 6, 9}), nullptr);

    for (int play = 1; play <= 30; ++play) {
        SCOPED_TRACE(testing::Message() << "play " << play);
        // Read before the tap, so each pass measures only what its own play adds, once the 1.1 s
        // below have gone by.
        const float before = table->bonusSprite->GetBonus();
        tapCard(play);
        EXPECT_EQ(table->comboCount, play);
        const bool caption = harness->find<XpComboNumber>() != nullptr;
        EXPECT_EQ(caption, play >= 6);
        harness->advance(1.1f);
        // The step is 0 for plays 1 to 5, 0.1 for 6 to 14, 0.2 for 15 to 29 and 0.3 for play 30.
        const float step = play < 6 ? 0.f : play < 15 ? 0.1f : play < 30 ? 0.2f : 0.3f;
        EXPECT_NEAR(table->bonusSprite->GetBonus() - before, step, 1e-4);
    }
    EXPECT_EQ(effectsPlayed("sound/s1.mp3"), 1);
    EXPECT_EQ(effectsPlayed("sound/s5.mp3"), 21); // plays 10 to 30
    EXPECT_EQ(effectsPlayed("sound/combo-start.mp3"), 0);

    // Play 30 left a 4 on the foundation, which neither the 7 nor the 2 fits. The draw ends the
    // run, and the 6 it brings lets the 7 be played as a new run of one.
    tapDeck();
    EXPECT_EQ(foundation(), 6);
    EXPECT_EQ(table->comboCount, 0);
    EXPECT_EQ(effectsPlayed("sound/combo-start.mp3"), 1);
    EXPECT_EQ(Singleton<CUserData>::instance()->GetTopCombo(), 30);

    // A run of one ends without the sound.
    tapCard(31);
    tapDeck();
    EXPECT_EQ(foundation(), 9);
    EXPECT_EQ(effectsPlayed("sound/combo-start.mp3"), 1);
}

TEST_F(TableTest, HintsShowOnAFreshProfileOnlyAndFallBackToTheDeck) {
    ASSERT_NE(deal(looseCards({2, 5}), {1, 9}), nullptr);
    harness->advance(0.4f);
    // Of the 2 and the 5 only the 2 fits the Ace, so the hint goes to card 1 and the deck gets
    // none.
    EXPECT_NE(card(1)->hintSprite, nullptr);
    EXPECT_EQ(card(2)->hintSprite, nullptr);
    EXPECT_EQ(table->deckCards.back()->hintSprite, nullptr);

    tapCard(1); // nothing fits the 2 now
    harness->advance(0.4f);
    EXPECT_EQ(card(2)->hintSprite, nullptr);
    EXPECT_NE(table->deckCards.back()->hintSprite, nullptr);

    // A player who has won a level sees none.
    harness.reset();
    ASSERT_NE(deal(looseCards({2, 5}), {1, 9}, 1, 0, {}, engine::Size(1024, 768), 0.f), nullptr);
    // Dealing starts a fresh profile, so the won level can only be recorded afterwards. The deal
    // was left unsettled to get this in before play starts at 1.0 s.
    Singleton<CUserData>::instance()->SetUnlockLevels(1);
    harness->advance(2.f);
    EXPECT_EQ(card(1)->hintSprite, nullptr);
    tapCard(1);
    harness->advance(1.f);
    EXPECT_EQ(table->deckCards.back()->hintSprite, nullptr);
}

// Each card that lay on nothing sends one gold to the chest; the result tells the level's sum.
TEST_F(TableTest, TheResultShowsTheGoldTheLevelBroughtIn) {
    ASSERT_NE(deal(looseCards({2, 3, 4}), {1, 9}), nullptr);
    for (int index = 1; index <= 3; ++index) {
        tapCard(index);
        harness->advance(0.8f);
    }
    harness->advance(4.5f);
    auto* result = harness->find<CMainGameScoreLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getGoldEarned(), 3);
    EXPECT_EQ(Singleton<CUserData>::instance()->GetGolds(), 203);
    auto* figure = harness->find<engine::ui::Text>("resultGold");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getString(), "+3");
}

TEST_F(TableTest, ClearingTheTableFliesTheDeckAwayAndEndsTheLevelOnce) {
    // The last table card is the hammer, which leaves by itself as the play uncovers it. The
    // level ends once, after its strike has landed and scored the 20 points of a card that lay
    // on nothing.
    ASSERT_NE(deal({{500, 300, 105}, {500, 330, 2}}, {1, 20, 21, 22, 23}), nullptr);
    // Copied before the end empties deckCards, and reversed because the cards leave from the back,
    // the end that is drawn from.
    std::vector<CCardNode*> deck(table->deckCards.rbegin(), table->deckCards.rend());
    ASSERT_EQ(deck.size(), 4u);
    std::vector<Vec2> resting;
    for (CCardNode* c : deck) {
        resting.push_back(c->getPosition());
    }

    tapCard(2);
    // The hammer is off the table at once but its strike lands 0.7 s later, so an empty table
    // alone does not end the level. The checks at 0.6 s and 0.8 s lie on either side of the
    // strike.
    EXPECT_TRUE(table->tableCards.empty());
    EXPECT_FALSE(table->gameOver);
    harness->advance(0.6f);
    EXPECT_FALSE(table->gameOver);
    EXPECT_EQ(table->deckCards.size(), 4u);
    harness->advance(0.2f);
    EXPECT_TRUE(table->gameOver);
    EXPECT_TRUE(table->deckCards.empty());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "deck card " << k);
        // The k-th sets off 0.3 k s after the end.
        harness->advance(k == 0 ? 0.1f : 0.3f);
        // The level ended at about 0.7 s and the first look comes at 0.9 s, so card k is checked
        // some 0.2 s after it sets off and the next one 0.1 s before its turn.
        EXPECT_NE(deck[k]->getPosition(), resting[k]);
        if (k + 1 < 4) {
            EXPECT_EQ(deck[k + 1]->getPosition(), resting[k + 1]);
        }
    }
    harness->advance(3.f);
    table->showGameScore(); // the offer's decline, too late: nothing happens
    EXPECT_EQ(logCount("CMainGameLayer::showGameScore"), 1);
    const auto results = harness->findAll<CMainGameScoreLayer>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->getCardsLeft(), 0);
    EXPECT_EQ(results[0]->getLevelScore(), table->scoreSprite->GetScore());
    EXPECT_EQ(results[0]->getLocalZOrder(), CMainGameLayer::kDialogZ);
}

TEST_F(TableTest, TheEndButtonOverTheEmptyDeckOpensTheOfferForMoreCardsOrTheEnd) {
    ASSERT_NE(deal(looseCards({5, 6, 7, 8, 9}), {1}), nullptr);
    EXPECT_TRUE(table->endButton->isVisible()) << "the deck ran out with the first card";

    // Yes: the bats bring five cards, the end button waits for the deck to run out again.
    tapDeck();
    auto* offer = harness->find<MainGameMoreLayer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getParent(), table);
    EXPECT_EQ(offer->getLocalZOrder(), CMainGameLayer::kDialogZ);
    harness->advance(1.2f);
    harness->tapNode(offer->getYesButton());
    EXPECT_EQ(table->incomingCards, 5);
    // The fifth card sets off at 1.2 s and flies for 2.5 s, so all have landed by 3.7 s.
    harness->advance(4.f);
    ASSERT_EQ(table->deckCards.size(), 5u);
    EXPECT_EQ(foundation(), 1);
    for (int draw = 0; draw < 5; ++draw) {
        // Checked before each draw, so the button must stay hidden even with one card left and
        // appear only after the fifth.
        EXPECT_FALSE(table->endButton->isVisible());
        tapDeck();
    }
    EXPECT_TRUE(table->endButton->isVisible());

    // No: the level ends with the five cards still on the table.
    tapDeck();
    offer = harness->find<MainGameMoreLayer>();
    ASSERT_NE(offer, nullptr);
    harness->advance(1.2f);
    harness->tapNode(offer->getNoButton());
    harness->frames(2);
    auto* result = harness->find<CMainGameScoreLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getCardsLeft(), 5);
    EXPECT_FALSE(result->isWon());
    EXPECT_FALSE(table->endButton->isVisible());
}

// D draws while the deck holds cards and, once it is spent, does what the end button over it does.
TEST_F(TableTest, TheDrawKeyOnAnEmptyDeckOpensTheOfferAsTheEndButtonDoes) {
    ASSERT_NE(deal({{500, 300, 9}}, {1, 5}), nullptr);
    harness->pressKey(engine::KeyCode::KEY_D);
    harness->advance(0.6f);
    EXPECT_EQ(foundation(), 5);
    ASSERT_TRUE(table->deckCards.empty());
    EXPECT_TRUE(table->endButton->isVisible());
    harness->audio().clear();
    harness->pressKey(engine::KeyCode::KEY_D);
    harness->advance(1.1f);
    EXPECT_NE(harness->find<MainGameMoreLayer>(), nullptr);
    EXPECT_EQ(effectsPlayed("sound/ButtonClick.mp3"), 1) << "the end button's click";
}

TEST_F(TableTest, ThePauseButtonWakesWithThePlayAndOpensThePauseDialog) {
    ASSERT_NE(deal(looseCards({5, 6}), {1, 9}, 2, 1, {}, engine::Size(1024, 768), 0.f), nullptr);
    const engine::Vec2 button = GameHarness::centreOf(table->pauseButton);
    harness->tap(button);
    EXPECT_EQ(harness->find<MainGamePauseLayer>(), nullptr) << "switched off until play starts";

    harness->advance(1.2f);
    harness->tap(button);
    auto* pause = harness->find<MainGamePauseLayer>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getParent(), table);
    EXPECT_EQ(pause->getLocalZOrder(), CMainGameLayer::kDialogZ);
    EXPECT_EQ(pause->theme, 1);
    EXPECT_EQ(pause->level, 2);
    // The Ace went to the foundation and the 9 stayed; a tap that also reached the deck would have
    // left it empty.
    EXPECT_EQ(table->deckCards.size(), 1u) << "the tap reached no card and no deck";
}

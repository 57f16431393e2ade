#include "TableFixture.h"

// A touched card answers with one sound: the flight to the pile when it plays, the nudge's click
// when it does not fit.
TEST_F(TableTest, ATappedCardThatPlaysFliesToThePileWithoutTheNudgesClick) {
    ASSERT_NE(deal({{300, 300, 2}, {700, 300, 9}}, {1, 5}), nullptr);
    harness->audio().clear();

    tapCentre(2); // a 9 on an Ace
    EXPECT_EQ(effectsPlayed("sound/ButtonClick.mp3"), 1);
    EXPECT_EQ(effectsPlayed("sound/card-to-holder.mp3"), 0);

    harness->advance(0.3f);
    tapCard(1); // a 2 on an Ace
    EXPECT_EQ(foundation(), 2);
    EXPECT_EQ(effectsPlayed("sound/card-to-holder.mp3"), 1);
    EXPECT_EQ(effectsPlayed("sound/ButtonClick.mp3"), 1) << "no click for the card that played";
}

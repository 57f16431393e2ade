/*
 * Exercises the offer made when the deck has run out: buying cards with gold, watching a video for
 * them, or declining and ending the level. startTable() builds a new game and deals a level, and
 * openOn() does the same and then puts the offer on the table, so loops get a fresh game for each
 * case. table_ and offer_ are plain pointers into the current game's scene and die with it. After
 * a tap that may close the offer, the tests look it up again through offerShown() and do not touch
 * offer_.
 */
#include "app/AdmobListener.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/MainGameMoreLayer.h"
#include "menus/CShopLayer.h"
#include "menus/PpButton.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/ui/Text.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Kind = engine::RecordingAudioBackend::Kind;
using engine::Vec2;

namespace {

// A real table with the offer put on it the way its end button does (the last test goes
// through the button itself).
class OfferTest : public ::testing::Test {
protected:
    // A negative cardsOnTable means the number of cards really dealt; zero or more is handed to
    // the offer as it stands, whatever lies on the table.
    void openOn(int width, int gold, bool videoReady, int cardsOnTable = -1) {
        startTable(width, gold, videoReady);
        const int count =
            cardsOnTable >= 0 ? cardsOnTable : static_cast<int>(table_->tableCards.size());
        offer_ = MainGameMoreLayer::create(table_, count);
        ASSERT_NE(offer_, nullptr);
        table_->addChild(offer_, 1000);
        h_->advance(1.1f); // the window has popped in
    }
    // Level 3 of the first chapter, dealt and playing.
    void startTable(int width, int gold, bool videoReady) {
        // Without this reset, the assignment below would build the new harness while the old one
        // was still alive, because make_unique runs before the old value is released.
        h_.reset(); // one harness at a time
        h_ = std::make_unique<GameHarness>(width, 640);
        h_->profile().load()->SetGolds(gold);
        h_->ads().setAvailable("video", videoReady);
        // As at start-up: the listener hears the ad network.
        h_->ads().setListener(Singleton<AdmobListener>::instance());
        // The blank scene is run first to bring in the window size under test; the call for the
        // table passes none.
        h_->runScene(engine::Scene::create(), engine::Size(static_cast<float>(width), 640));
        h_->runScene(CMainGameLayer::createScene(3, 0, false));
        table_ = h_->find<CMainGameLayer>();
        ASSERT_NE(table_, nullptr);
        h_->advance(1.2f);
        // Sounds from dealing are dropped, so that later counts cover just what the test does.
        h_->audio().clear();
    }
    bool offerShown() const { return h_->find<MainGameMoreLayer>() != nullptr; }
    // Bat flights are counted by their sound. Preloading the same file is recorded as another kind
    // of call and is not counted.
    int batFlights() const {
        const auto files = h_->audio().filesOf(Kind::PlayEffect);
        return static_cast<int>(std::count(files.begin(), files.end(), "sound/batfly.mp3"));
    }
    CMainGameScoreLayer* result() const { return h_->find<CMainGameScoreLayer>(); }
    int gold() const { return Singleton<CUserData>::instance()->GetGolds(); }

    std::unique_ptr<GameHarness> h_;
    CMainGameLayer* table_ = nullptr;
    MainGameMoreLayer* offer_ = nullptr;
};

// Exactly the price: 50 - 50 leaves 0, and the purchase must still go through. The next test takes
// the other side of the limit with 49.
TEST_F(OfferTest, FiftyGoldBuysFiveCardsAndLeavesNone) {
    openOn(1136, 50, false);
    h_->tapNode(offer_->getYesButton());
    EXPECT_EQ(gold(), 0);
    // The amount must also hold after the profile is reloaded, not just in the running user data.
    EXPECT_EQ(h_->profile().reload()->GetGolds(), 0);
    EXPECT_EQ(table_->incomingCards, 5);
    EXPECT_EQ(batFlights(), 1);
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(result(), nullptr);
}

TEST_F(OfferTest, FortyNineGoldOpensTheShopInsteadAndTheOfferCloses) {
    openOn(1136, 49, false);
    h_->tapNode(offer_->getYesButton());
    h_->frames(1);
    auto* shop = h_->find<CShopLayer>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), table_);
    EXPECT_EQ(shop->getLocalZOrder(), 1000);
    EXPECT_EQ(gold(), 49);
    EXPECT_EQ(table_->incomingCards, 0);
    EXPECT_EQ(batFlights(), 0);
    // The offer gives way to the shop, but no result screen appears: being short of gold is not a
    // refusal, and the level is still open.
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(result(), nullptr);
}

// Outside the 540 × 340 centre rectangle a tap declines, just as no does; inside it, away from
// the buttons, nothing happens. The edges count as inside.
TEST_F(OfferTest, DeclineByNoOrByATapOutsideEndsTheLevelWithTheTablesCount) {
    struct Case {
        const char* name;
        Vec2 offset; // from the window centre; zero: the no button
        bool ends;
    };
    // The window is 1386 by 640, so its centre is (693, 320) and the rectangle spans x 423 to 963
    // and y 150 to 490. The offset (271, 0) taps at x 964 and (0, -171) at y 149, each one unit
    // outside, while (270, 170) taps the corner (963, 490) itself.
    const Case cases[] = {
        {"no", Vec2::kZero, true},
        {"right of the rectangle", Vec2(271, 0), true},
        {"below the rectangle", Vec2(0, -171), true},
        {"corner, inside", Vec2(270, 170), false},
        {"title, inside", Vec2(0, 120), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(1386, 200, false);
        // Counted before the tap, so the result screen is compared with the table as it stood when
        // the player declined.
        const int onTable = static_cast<int>(table_->tableCards.size());
        ASSERT_GT(onTable, 3);
        // The zero offset is a marker for the no button, so a row of this table cannot ask for a
        // tap on the exact centre.
        if (c.offset == Vec2::kZero) {
            h_->tapNode(offer_->getNoButton());
        } else {
            h_->tap(Vec2(693, 320) + c.offset);
        }
        h_->frames(1);
        EXPECT_EQ(offerShown(), !c.ends);
        // An ASSERT, because the block below uses the result screen when the level is meant to
        // end.
        ASSERT_EQ(result() != nullptr, c.ends);
        if (c.ends) {
            EXPECT_EQ(result()->getCardsLeft(), onTable);
            EXPECT_FALSE(result()->isWon());
        }
        // Holds for the rows that end the level and for those that do not: neither costs gold or
        // brings cards.
        EXPECT_EQ(gold(), 200);
        EXPECT_EQ(table_->incomingCards, 0);
    }
}

// The whole way from the last deck card: the end button opens the offer and a tap on the
// dimmed area ends the level with what the table still holds.
TEST_F(OfferTest, TheEndButtonOpensTheOfferAndATapOutsideEndsTheLevel) {
    startTable(1136, 200, false);
    // The limit of 100 draws keeps the test from hanging if a tap stops drawing cards; the ASSERT
    // after the loop then fails instead.
    for (int draws = 0; !table_->deckCards.empty() && draws < 100; ++draws) {
        h_->tap(table_->deckPos);
        h_->advance(0.1f);
    }
    ASSERT_TRUE(table_->deckCards.empty());
    ASSERT_TRUE(GameHarness::isShown(table_->endButton));
    h_->tapNode(table_->endButton);
    auto* offer = h_->find<MainGameMoreLayer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getParent(), table_);
    h_->advance(1.1f);
    // Taken after the last draw, since this is the number the result screen has to show.
    const int onTable = static_cast<int>(table_->tableCards.size());
    // The point is x 1106. The centre is 568, so the rectangle ends at 568 + 270 = 838 and the tap
    // falls well outside it.
    h_->tap(1136 - 30, 320);
    h_->frames(1);
    EXPECT_FALSE(offerShown());
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getCardsLeft(), onTable);
}

TEST_F(OfferTest, TheVideoButtonShowsOnlyWhenAVideoIsReady) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        openOn(1136, 200, ready);
        EXPECT_EQ(GameHarness::isShown(offer_->getVideoButton()), ready);
        if (ready) {
            // Yes and no leave the video button room on either side.
            const engine::Rect video = offer_->getVideoButton()->getBoundingBox();
            // From left to right the buttons are no, video and yes. Gaps of at least 15 also rule
            // out any overlap, which would give a negative number here.
            EXPECT_GE(offer_->getYesButton()->getBoundingBox().getMinX() - video.getMaxX(), 15.f);
            EXPECT_GE(video.getMinX() - offer_->getNoButton()->getBoundingBox().getMaxX(), 15.f);
        }
    }
}

// With 10 gold the player could not buy the cards, so the five that arrive must come from the
// video.
TEST_F(OfferTest, AWatchedVideoBringsCardsForNoGoldAndALateRewardReachesNobody) {
    openOn(1136, 10, true);
    h_->ads().clearCalls();
    h_->tapNode(offer_->getVideoButton());
    EXPECT_EQ(h_->ads().callLog(), std::vector<std::string>{"show video"});
    EXPECT_TRUE(offerShown()); // open until the reward comes

    // The test plays the ad network's part here. Tapping the button just showed the video; the
    // cards come with the reward, and its "gold" and 1 add nothing to the player's gold, which
    // stays at 10.
    h_->ads().fireReward("video", "gold", 1);
    h_->frames(1);
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(table_->incomingCards, 5);
    EXPECT_EQ(gold(), 10);
    EXPECT_EQ(batFlights(), 1);

    // The offer has closed by now, so a second reward must not start another flight: the count
    // stays at 1.
    h_->ads().fireReward("video", "gold", 1);
    h_->frames(1);
    EXPECT_EQ(batFlights(), 1);
}

TEST_F(OfferTest, ARewardAfterDecliningReachesNobody) {
    openOn(1136, 10, true);
    h_->tapNode(offer_->getNoButton());
    h_->frames(1);
    ASSERT_NE(result(), nullptr);
    // The offer was declined and the result screen is up. The reward must find no listener that
    // would still send cards to a finished level.
    h_->ads().fireReward("video", "gold", 1);
    h_->frames(1);
    EXPECT_EQ(batFlights(), 0);
    EXPECT_EQ(table_->incomingCards, 0);
}

TEST_F(OfferTest, FramesWithAndWithoutTheVideo) {
    for (int width : {1136, 1386}) {
        for (bool ready : {true, false}) {
            // The count is fixed at 7 so that the title can be compared exactly, whatever was
            // dealt.
            openOn(width, 200, ready, 7);
            auto* title = h_->find<engine::ui::Text>("moreTitle");
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getString(),
                      "7 " + Singleton<LanguageCfg>::instance()->getLocalizationString("cardleft"));
            // At width 1136 the centre is 568, so yes sits at x 568 + 165 = 733 with the video
            // button and at 568 + 140 = 708 without it: it moves 25 outwards to make room.
            EXPECT_EQ(GameHarness::centreOf(offer_->getYesButton()),
                      Vec2(width / 2.f + (ready ? 165 : 140), 180));
            // The name carries both loop values, as in offer-video-1136.png, so the four pictures
            // do not overwrite each other.
            const std::string name = std::string("offer-") + (ready ? "video-" : "gold-only-") +
                                     std::to_string(width) + ".png";
            EXPECT_FALSE(h_->saveFrame(name).empty());
        }
    }
}

} // namespace

#include "TableFixture.h"

#include "app/AppDelegate.h"
#include "app/TableLinePlayer.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/MainGameMoreLayer.h"
#include "dialogs/MainGamePauseLayer.h"
#include "menus/PpButton.h"
#include "menus/StorePresenter.h"

#include "engine/services/AdNetwork.h"
#include "engine/services/NoFillAdNetwork.h"
#include "engine/services/Purchases.h"

#include <gtest/gtest.h>

namespace {

int linesWith(const GameHarness& h, const std::string& part) {
    int n = 0;
    for (const std::string& line : h.logLines()) {
        n += line.find(part) != std::string::npos;
    }
    return n;
}

// Nothing a stand-in ad is made of is on the scene.
void expectNoAdOnScreen(const GameHarness& h) {
    EXPECT_EQ(h.findByName("adBanner"), nullptr);
    EXPECT_EQ(h.findByName("adOverlay"), nullptr);
}

} // namespace

TEST(NoAdsTest, TheDesktopsAdServiceHasNoFillAndSaysSoOncePerPlacement) {
    GameHarness h;
    engine::AdNetwork::set(nullptr); // the desktop's own, as the game runs without --demo-ads
    ASSERT_NE(dynamic_cast<engine::NoFillAdNetwork*>(engine::AdNetwork::get()), nullptr);
    h.start<AppDelegate>();
    h.advance(3.f);
    EXPECT_EQ(linesWith(h, "adViewDidFailToReceiveAdWithError name=banner, msg=no fill"), 1);
    EXPECT_EQ(linesWith(h, "adViewDidFailToReceiveAdWithError name=interstitial, msg=no fill"), 1);
    // The listener asks for a video again at once after each failure; it hears no more.
    engine::AdNetwork::get()->load("video");
    h.advance(1.f);
    engine::AdNetwork::get()->load("video");
    h.advance(1.f);
    EXPECT_EQ(linesWith(h, "adViewDidFailToReceiveAdWithError name=video"), 1);
    for (const char* placement : {"banner", "interstitial", "video"}) {
        EXPECT_FALSE(engine::AdNetwork::get()->isAvailable(placement)) << placement;
    }
    expectNoAdOnScreen(h);
}

TEST_F(TableTest, WithoutAnAdNetworkThePauseOfferAndResultShowNoAdAndStillWork) {
    ASSERT_NE(deal({{200, 300, 4}, {800, 300, 9}}, {5}), nullptr);
    engine::AdNetwork::set(nullptr);

    harness->tapNode(table->pauseButton);
    auto* pause = harness->find<MainGamePauseLayer>();
    ASSERT_NE(pause, nullptr);
    harness->advance(1.5f);
    expectNoAdOnScreen(*harness);
    harness->tapNode(pause->getChildByName("btn_continue"));
    harness->frames(2);
    EXPECT_EQ(harness->find<MainGamePauseLayer>(), nullptr);

    // The deck ran out with the first card: the offer has no video to show.
    tapDeck();
    auto* offer = harness->find<MainGameMoreLayer>();
    ASSERT_NE(offer, nullptr);
    harness->advance(1.2f);
    EXPECT_FALSE(GameHarness::isShown(offer->getVideoButton()));
    harness->tapNode(offer->getNoButton());

    // The result screen's breakdown and buttons come with nothing over them.
    harness->advance(4.f);
    auto* result = harness->find<CMainGameScoreLayer>();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->getNextButton(), nullptr);
    expectNoAdOnScreen(*harness);
    harness->tapNode(result->getRetryButton());
    harness->advance(1.f);
    EXPECT_EQ(harness->find<CMainGameScoreLayer>(), nullptr) << "retry answered at once";
}

TEST_F(TableTest, AutoplayWithoutGoldOrVideoTakesGoldFromTheShopAndWins) {
    // Nothing on the table fits the deck's one card: more cards are needed, and there is no
    // gold and no video to pay for them.
    ASSERT_NE(deal({{500, 300, 9}}, {1}), nullptr);
    engine::AdNetwork::set(nullptr);
    engine::PurchaseService::set(makeDesktopStore());
    Singleton<CUserData>::instance()->SetGolds(0);
    TableLinePlayer player(harness->driver(), table);
    EXPECT_EQ(player.playWithoutPlan(5), "");
    EXPECT_TRUE(table->gameOver);
    EXPECT_GT(Singleton<CUserData>::instance()->GetGolds(), 0) << "the shop gave gold";
}

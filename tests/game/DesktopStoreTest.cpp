/*
 * Runs the shop against the desktop store instead of a scripted one, in English and in Chinese.
 * Tapping a package brings up the store's own panel over the shop, and its confirm or cancel
 * button decides the outcome. The tests follow that outcome into the user's gold, the coin label,
 * the flying coins and the recorded sounds, and check that no price is shown along the way.
 */
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "menus/CShopLayer.h"
#include "menus/ShieldLayer.h"
#include "menus/StorePresenter.h"
#include "menus/WelcomeLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/ui/Text.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The shop over the title screen with the desktop's own store, as the game runs it.
class DesktopStoreTest : public ::testing::TestWithParam<const char*> {
protected:
    // The order matters: the language is forced before any screen is built, and the store is
    // installed before the shop opens and asks for it. The starting gold of 120 is the base of the
    // totals the tests expect.
    void SetUp() override {
        engine::setLanguageOverride(GetParam());
        auto store = makeDesktopStore();
        // Keeps a plain pointer for the tests before ownership moves to PurchaseService; it is
        // valid only while that store stays installed.
        store_ = dynamic_cast<engine::DesktopPurchaseService*>(store.get());
        engine::PurchaseService::set(std::move(store));
        user_ = h_.profile().load();
        user_->SetRate(true);
        user_->SetGolds(120);
        h_.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
        h_.runScene(WelcomeLayer::scene());
        h_.advance(1.f);
        h_.tapNode(h_.findByName("btn_shop"));
        // Lets the store finish its deliveries before time moves on, so the outcome does not
        // depend on thread timing.
        store_->waitForDeliveries();
        h_.advance(1.1f);
        shop_ = h_.find<CShopLayer>();
    }
    void TearDown() override { engine::setLanguageOverride(""); }

    std::string say(const std::string& key) const {
        return Singleton<LanguageCfg>::instance()->getLocalizationString(key);
    }
    // A missing node reads as "(none)", which a failed comparison can tell apart from a text that
    // is present but empty.
    std::string shown(const std::string& name) const {
        auto* text = h_.find<engine::ui::Text>(name);
        return text != nullptr ? text->getString() : "(none)";
    }
    bool shielded() const { return h_.scene()->getChildByTag(ShieldLayer::kTag) != nullptr; }
    // Counts the plays recorded since the audio log was last cleared, so a test clears it before
    // the step it measures.
    int coinSounds() const {
        const auto files = h_.audio().filesOf(engine::RecordingAudioBackend::Kind::PlayEffect);
        return static_cast<int>(std::count(files.begin(), files.end(), "sound/coin-1.mp3"));
    }
    // Every text the running scene shows.
    std::string allTexts() const {
        std::string all;
        h_.walk([&](engine::Node* node) {
            if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
                all += text->getString() + "\n";
            }
        });
        return all;
    }

    GameHarness h_{1136, 640};
    engine::DesktopPurchaseService* store_ = nullptr;
    CUserData* user_ = nullptr;
    CShopLayer* shop_ = nullptr;
};

// This edition's store gives every package for nothing: the shop shows them as a gift of gold,
// the amounts without a price column, and says so in one line.
TEST_P(DesktopStoreTest, TheShopShowsTheGiftWithoutAPriceColumn) {
    ASSERT_NE(shop_, nullptr);
    ASSERT_TRUE(shop_->isBuilt());
    EXPECT_TRUE(shop_->isGift());
    for (int i = 0; i < CShopLayer::kPackages; ++i) {
        // The labels still exist in gift mode and are only hidden, which is why they can be asked
        // for here.
        EXPECT_FALSE(GameHarness::isShown(shop_->getPriceLabel(i))) << i;
    }
    EXPECT_EQ(shown("shop_title"), say("storeTitle"));
    EXPECT_EQ(shown("shop_gift_note"), say("shopGiftNote"));
    EXPECT_TRUE(GameHarness::isShown(h_.findByName("shop_gift_note")));
    // Searches the whole scene for the price heading by its text; a hidden one is allowed, a
    // visible one is not.
    h_.walk([&](engine::Node* node) {
        auto* text = dynamic_cast<engine::ui::Text*>(node);
        EXPECT_FALSE(text != nullptr && GameHarness::isShown(text) &&
                     text->getString() == say("storePrice"))
            << "a price shown: " << node->getName();
    });
    h_.saveFrame(std::string("shop-gift-") + GetParam() + ".png");
}

TEST_P(DesktopStoreTest, ThePanelClaimsNoPriceAndTheCoinsFlyToTheCounter) {
    ASSERT_NE(shop_, nullptr);
    ASSERT_TRUE(shop_->isBuilt());

    h_.tapNode(h_.findByName("package7"));
    h_.advance(0.4f);
    ASSERT_NE(h_.findByName(StorePresenter::kPanelName), nullptr);
    EXPECT_TRUE(shielded());
    EXPECT_EQ(shown("store_title"), say("storeTitle"));
    EXPECT_EQ(shown("store_amount"), "28000");
    EXPECT_EQ(shown("store_note"), say("storeNote"));
    // In the game's words and without a price anywhere.
    EXPECT_EQ(allTexts().find('$'), std::string::npos) << allTexts();
    // Both sides of the store_note check use the same lookup, so they would also match if it
    // merely handed back the key. This rules that out.
    EXPECT_NE(say("storeNote"), "storeNote");

    h_.audio().clear();
    h_.tapNode(h_.findByName("store_confirm"));
    h_.frames(2);
    EXPECT_EQ(h_.findByName(StorePresenter::kPanelName), nullptr);
    EXPECT_FALSE(shielded());
    // 120 + 28000 = 28120. Gold and label are already final while the coins are still in the air,
    // so the flight is only for show.
    EXPECT_EQ(user_->GetGolds(), 28120);
    EXPECT_EQ(shop_->getCoinLabel()->getString(), "28120");
    EXPECT_NE(h_.findByName("shop_flying_coin"), nullptr) << "the coins are on their way";
    EXPECT_EQ(coinSounds(), 0);
    h_.advance(1.5f);
    EXPECT_EQ(h_.findByName("shop_flying_coin"), nullptr) << "every coin has landed";
    // One sound for the whole flight, played after the first two frames, not one for each coin.
    EXPECT_EQ(coinSounds(), 1);
}

TEST_P(DesktopStoreTest, CancellingGivesNothingAndTheShopAnswersAgain) {
    ASSERT_NE(shop_, nullptr);
    h_.tapNode(h_.findByName("package1"));
    h_.advance(0.4f);
    // Nothing under the panel answers while it is up.
    h_.tapNode(h_.findByName("shop_back"));
    h_.frames(1);
    EXPECT_NE(h_.find<CShopLayer>(), nullptr);
    h_.tapNode(h_.findByName("store_cancel"));
    h_.frames(2);
    EXPECT_EQ(h_.findByName(StorePresenter::kPanelName), nullptr);
    EXPECT_FALSE(shielded());
    EXPECT_EQ(user_->GetGolds(), 120);
    EXPECT_EQ(h_.findByName("shop_flying_coin"), nullptr);

    h_.tapNode(h_.findByName("package2"));
    h_.advance(0.4f);
    h_.tapNode(h_.findByName("store_confirm"));
    h_.frames(2);
    // 120 + 1000 = 1120: the cancelled package1 has added nothing, and the shop still sells after
    // a cancel.
    EXPECT_EQ(user_->GetGolds(), 1120);
}

INSTANTIATE_TEST_SUITE_P(Languages, DesktopStoreTest, ::testing::Values("en", "zh"));

} // namespace

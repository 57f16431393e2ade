/*
 * Drives the coin shop through its screens: the fixture loads a profile and shows the welcome
 * screen, and the tests open the shop by tapping its button there. A scripted store records the
 * calls it receives and lets a test complete, cancel or fail a purchase, or deliver a product
 * list, whenever it chooses. The results are read from the user's gold, the shop's labels, the log
 * and the shield layer in the running scene. Product events sent "from thread" show only after a
 * frame, so tests step the harness before looking.
 */
#include "menus/CShopLayer.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "menus/ShieldLayer.h"
#include "menus/ShopPurchaseForwarder.h"
#include "menus/WelcomeLayer.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingPlatformBridge.h"
#include "engine/services/ScriptedPurchaseService.h"
#include "engine/ui/Text.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names come from CShopLayer::productName, so the list and the shop agree on them. Numbering
// starts at 1: products(3, "€") ends with a product priced "€3.99" with a priceValue of 3.99.
std::vector<engine::Product> products(int count, const std::string& currency = "$") {
    std::vector<engine::Product> list;
    for (int i = 1; i <= count; ++i) {
        engine::Product p;
        p.name = CShopLayer::productName(i);
        p.id = "store.coins." + std::to_string(i);
        p.price = currency + std::to_string(i) + ".99";
        p.priceValue = i + 0.99;
        list.push_back(p);
    }
    return list;
}

// The shop opened from the welcome screen with its button.
class CShopLayerTest : public ::testing::Test {
protected:
    // The empty scene comes first to set the 1136 by 640 design size; the welcome scene is then
    // run without naming one.
    void SetUp() override {
        user_ = h_.profile().load();
        user_->SetRate(true);
        h_.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
        h_.runScene(WelcomeLayer::scene());
        h_.advance(1.f);
    }
    // Gives null when the scene holds no shop. A test that needs the shop before its contents are
    // built must tap the button itself, since this waits past that point.
    CShopLayer* openShop() {
        h_.tapNode(h_.findByName("btn_shop"));
        h_.advance(1.1f); // the panel pops up, then the contents are built
        return h_.find<CShopLayer>();
    }
    // A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
    // carries on.
    void tap(const std::string& name) {
        engine::Node* node = h_.findByName(name);
        ASSERT_NE(node, nullptr) << name;
        h_.tapNode(node);
    }
    bool shielded() const { return h_.scene()->getChildByTag(ShieldLayer::kTag) != nullptr; }
    std::string coins(CShopLayer* shop) const { return shop->getCoinLabel()->getString(); }
    engine::ScriptedPurchaseService& store() { return h_.purchases(); }

    GameHarness h_{1136, 640};
    CUserData* user_ = nullptr;
};

TEST_F(CShopLayerTest, EveryShopInitialisesTheStoreAndShowsThePackages) {
    CShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->isBuilt());
    // The whole log is compared, so the order counts (the listener is set before init) and one
    // extra call would fail the test.
    EXPECT_EQ(store().callLog(), (std::vector<std::string>{"setDebug 1", "setListener", "init"}));
    EXPECT_EQ(store().getListener(), ShopPurchaseForwarder::instance());
    EXPECT_EQ(coins(shop), std::to_string(user_->GetGolds()));
    for (int i = 0; i < CShopLayer::kPackages; ++i) {
        EXPECT_TRUE(GameHarness::isShown(shop->getPriceLabel(i)));
        // No product list has arrived yet, so the price labels are visible but empty.
        EXPECT_EQ(shop->getPriceLabel(i)->getString(), "");
    }

    // Closed with its back button and opened again: a second initialisation.
    tap("shop_back");
    h_.frames(1);
    EXPECT_EQ(h_.find<CShopLayer>(), nullptr);
    // Without this the log would still hold the first opening's three calls and the comparison
    // below would see six.
    store().clearCalls();
    ASSERT_NE(openShop(), nullptr);
    EXPECT_EQ(store().callLog(), (std::vector<std::string>{"setDebug 1", "setListener", "init"}));
}

TEST_F(CShopLayerTest, BuyingAPackageCreditsItsGoldAndTheLabelFollows) {
    struct Case {
        int package;
        int gold;
    } cases[] = {{1, 500}, {4, 3000}, {7, 28000}, {8, 80000}};
    CShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    for (const Case& c : cases) {
        const int before = user_->GetGolds();
        tap("package" + std::to_string(c.package));
        EXPECT_TRUE(shielded());
        // Exactly one purchase may be open, so the one completed in the previous round must have
        // left the list.
        ASSERT_EQ(store().pendingPurchases(),
                  std::vector<std::string>{CShopLayer::productName(c.package)});
        EXPECT_TRUE(h_.logged("CShopLayer::menuTie index = " + std::to_string(c.package)));
        store().completePurchase(CShopLayer::productName(c.package));
        EXPECT_EQ(user_->GetGolds(), before + c.gold) << c.package;
        // The label has to follow inside completePurchase itself, while the shield is only checked
        // after a frame has run.
        EXPECT_EQ(coins(shop), std::to_string(before + c.gold)) << "at once, before a frame";
        h_.frames(1);
        EXPECT_FALSE(shielded());
    }
    // The rounds add up to 500 + 3000 + 28000 + 80000 = 111500 above the starting gold. The total
    // is taken before the reload, so the saved value is compared with the one held in memory.
    const int total = user_->GetGolds();
    EXPECT_EQ(h_.profile().reload()->GetGolds(), total) << "saved";
}

TEST_F(CShopLayerTest, OtherOutcomesTakeTheShieldDownAndCreditNothing) {
    CShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    const int gold = user_->GetGolds();

    tap("package3");
    // The store is addressed by product name, but the cancel line in the log carries the product's
    // id.
    store().cancelPurchase("coin_package3");
    h_.frames(1);
    EXPECT_FALSE(shielded());
    EXPECT_TRUE(h_.logged("Purchase Canceled: gloamdeck.coins.3"));

    tap("package5");
    store().failPurchase("coin_package5", "card declined");
    h_.frames(1);
    EXPECT_FALSE(shielded());
    EXPECT_TRUE(h_.logged("Purchase Failed: card declined"));

    // A product the shop does not sell, and a restore: logged, nothing credited.
    tap("package2");
    // The product completed is not the one tapped: package2 is open and coin_package9 succeeds.
    // The shield must still come down, and the missing "Purchase complete" line shows that the
    // crediting path was not taken.
    store().completePurchase("coin_package9");
    h_.frames(1);
    EXPECT_FALSE(shielded());
    EXPECT_TRUE(h_.logged("Purchase Success: coin_package9"));
    EXPECT_FALSE(h_.loggedContaining("Purchase complete"));
    // Package 8 is on sale and worth 80000 when bought, so unchanged gold below shows that a
    // restore by itself pays nothing.
    store().fireRestored("coin_package8");
    EXPECT_TRUE(h_.logged("Purchase Restored: coin_package8"));

    EXPECT_EQ(user_->GetGolds(), gold);
    EXPECT_EQ(coins(shop), std::to_string(gold));
    // The player may try again.
    tap("package3");
    EXPECT_TRUE(shielded());
}

TEST_F(CShopLayerTest, TheShieldBlocksEveryTouch) {
    CShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    tap("package1");
    ASSERT_TRUE(shielded());
    // Drops the calls made for package1, so anything in the list afterwards would come from the
    // taps made under the shield.
    store().clearCalls();
    tap("package2");
    tap("shop_back");
    h_.frames(2);
    EXPECT_TRUE(store().calls().empty());
    EXPECT_EQ(h_.find<CShopLayer>(), shop);
    EXPECT_TRUE(shielded());
    EXPECT_FALSE(h_.saveFrame("shop-spinner.png").empty());
}

TEST_F(CShopLayerTest, TheShopTakesTheTouchesOfTheScreenUnderIt) {
    ASSERT_NE(openShop(), nullptr);
    tap("btn_start"); // under the shop's panel
    h_.advance(1.f);
    EXPECT_NE(h_.find<WelcomeLayer>(), nullptr);
    EXPECT_EQ(h_.bridge().calledMethods().size(), 1u) << "only EnterWelcome";
}

TEST_F(CShopLayerTest, PricesFollowTheListByPosition) {
    // A list that arrives before the contents exist is shown once they do.
    h_.tapNode(h_.findByName("btn_shop"));
    // Looked up without the usual 1.1 second wait, so the shop exists while its contents do not.
    CShopLayer* shop = h_.find<CShopLayer>();
    ASSERT_NE(shop, nullptr);
    store().deliverProductsFromThread(products(8));
    h_.frames(2);
    EXPECT_FALSE(GameHarness::isShown(shop->getPriceLabel(0)));
    h_.advance(1.1f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(GameHarness::isShown(shop->getPriceLabel(i)));
        EXPECT_EQ(shop->getPriceLabel(i)->getString(), "$" + std::to_string(i + 1) + ".99");
    }
    EXPECT_FALSE(shop->isGift()) << "a store that charges shows its prices";
    EXPECT_FALSE(GameHarness::isShown(h_.findByName("shop_gift_note")));

    // A later, shorter list replaces only the labels it has a product for.
    store().deliverProductsFromThread(products(3, "€"));
    EXPECT_EQ(shop->getPriceLabel(0)->getString(), "$1.99") << "not before the next frame";
    h_.frames(1);
    EXPECT_EQ(shop->getPriceLabel(2)->getString(), "€3.99");
    EXPECT_EQ(shop->getPriceLabel(3)->getString(), "$4.99");

    store().failProductsFromThread("offline");
    h_.frames(1);
    EXPECT_TRUE(h_.logged("Fail to load products"));
    // A failed load leaves the last delivered prices standing.
    EXPECT_EQ(shop->getPriceLabel(0)->getString(), "€1.99");
}

TEST_F(CShopLayerTest, AShortListOnAFreshShopFillsOnlyItsLabels) {
    CShopLayer* shop = openShop();
    store().deliverProductsFromThread(products(5));
    h_.frames(1);
    for (int i = 0; i < 8; ++i) {
        // Comparing two booleans checks both directions: labels 0 to 4 must have text and labels 5
        // to 7 must not.
        EXPECT_EQ(shop->getPriceLabel(i)->getString().empty(), i >= 5) << i;
    }
    EXPECT_FALSE(h_.saveFrame("shop-en.png").empty());
}

TEST_F(CShopLayerTest, NoEventReachesAShopThatHasGone) {
    ASSERT_NE(openShop(), nullptr);
    tap("package6");
    // The purchase is still open when the shop goes (here: the whole screen is replaced).
    h_.runScene(WelcomeLayer::scene());
    h_.frames(2);
    ASSERT_EQ(h_.find<CShopLayer>(), nullptr);
    EXPECT_EQ(ShopPurchaseForwarder::instance()->attached(), nullptr);

    const int gold = user_->GetGolds();
    // With nothing attached, these events must not touch the destroyed shop. The credit below
    // therefore cannot depend on a shop being open.
    store().deliverProductsFromThread(products(8));
    store().fireInitialized(true);
    store().completePurchase("coin_package6");
    h_.frames(1);
    EXPECT_EQ(user_->GetGolds(), gold + 10000) << "paid for: still credited";

    // Two shops: the older going away leaves the newer one listening.
    CShopLayer* first = openShop();
    ASSERT_NE(first, nullptr);
    // Created while the first shop is still attached, so the first one's departure must not clear
    // an attachment that now belongs to the second.
    CShopLayer* second = CShopLayer::create();
    h_.scene()->addChild(second, 200);
    first->menuBack();
    h_.frames(1);
    EXPECT_EQ(ShopPurchaseForwarder::instance()->attached(), second);
}

TEST_F(CShopLayerTest, SavesItsFramesInChinese) {
    engine::setLanguageOverride("zh");
    // Must follow the override, so that the next instance is built for the new language. The
    // welcome scene is then run again because SetUp built the earlier one before the switch.
    Singleton<LanguageCfg>::destroyForTests(); // texts and fonts of the new language
    h_.runScene(WelcomeLayer::scene());
    h_.advance(1.f);
    CShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    store().deliverProductsFromThread(products(8, "¥"));
    h_.frames(1);
    EXPECT_FALSE(h_.saveFrame("shop-zh.png").empty());
    tap("package2");
    h_.advance(0.3f);
    EXPECT_FALSE(h_.saveFrame("shop-spinner-zh.png").empty());
    engine::setLanguageOverride("");
}

} // namespace

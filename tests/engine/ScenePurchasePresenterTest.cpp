/*
 * Drives the desktop store through the dialogue drawn over the scene. A purchase opens the panel,
 * a tap on one of its buttons calls back into the store, and the store reports the outcome to the
 * recording listener. The tests compare that record with whether the panel and the pending
 * purchase are gone, also when the scene is replaced under the dialogue.
 */
#include "support/GameHarness.h"

#include "engine/scene/Scene.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/ScenePurchasePresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::DesktopPurchaseService;
using engine::Product;
using engine::ScenePurchasePresenter;

struct Results : engine::PurchaseListener {
    void onSuccess(const Product& p) override { events.push_back("success " + p.name); }
    void onCanceled(const Product& p) override { events.push_back("cancel " + p.name); }
    void onFailure(const Product& p, const std::string& msg) override {
        events.push_back("failure " + p.name + ": " + msg);
    }
    std::vector<std::string> events;
};

// The desktop store with its dialogue drawn over the running scene, as the desktop game has it.
class ScenePurchasePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
        store_ = std::make_unique<DesktopPurchaseService>();
        DesktopPurchaseService* store = store_.get();
        // The callbacks hold a plain pointer to the store, which works because the store owns the
        // presenter that keeps them.
        store_->setPresenter(std::make_unique<ScenePurchasePresenter>(
            [store] { store->confirm(); }, [store] { store->cancel(); }));
        store_->setListener(&results_);
        store_->init();
        // Lets whatever init started be delivered before a test buys anything.
        store_->waitForDeliveries();
        h_.frames(1);
    }
    // The results are declared after the store and so destroyed before it; the listener is cleared
    // while both still exist.
    void TearDown() override { store_->setListener(nullptr); }
    engine::Node* panel() const { return h_.findByName(ScenePurchasePresenter::kPanelName); }
    // A failed assertion here leaves only this helper, not the calling test. The extra frame lets
    // the tap take effect before the caller looks.
    void tap(const char* name) {
        engine::Node* node = h_.findByName(name);
        ASSERT_NE(node, nullptr) << name;
        h_.tapNode(node);
        h_.frames(1);
    }

    GameHarness h_{1136, 640};
    std::unique_ptr<DesktopPurchaseService> store_;
    Results results_;
};

TEST_F(ScenePurchasePresenterTest, ThePlayerBuysOrCancelsWithTheButtons) {
    store_->purchase("coin_package3");
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(h_.saveFrame("store-panel.png").empty());
    h_.tap(568.f, 600.f); // the shade: nothing happens
    EXPECT_TRUE(store_->purchasePending());
    tap("store_confirm");
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(results_.events, std::vector<std::string>{"success coin_package3"});

    store_->purchase("coin_package5");
    tap("store_cancel");
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(results_.events.back(), "cancel coin_package5");
}

TEST_F(ScenePurchasePresenterTest, ADialogueWhoseSceneGoesAwayCountsAsCancelled) {
    store_->purchase("coin_package2");
    ASSERT_NE(panel(), nullptr);
    // Nobody taps a button: replacing the scene alone must end the purchase, with one cancel
    // reported and no more.
    h_.runScene(engine::Scene::create());
    h_.frames(2);
    EXPECT_FALSE(store_->purchasePending());
    EXPECT_EQ(results_.events, std::vector<std::string>{"cancel coin_package2"});
    store_->purchase("coin_package4"); // not refused as "in progress"
    EXPECT_NE(panel(), nullptr);
}

} // namespace

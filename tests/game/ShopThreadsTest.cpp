// Also built and run under ThreadSanitizer (GLOAMDECK_TSAN, see .ci/run).
#include "data/CUserData.h"
#include "menus/CShopLayer.h"
#include "menus/WelcomeLayer.h"

#include "engine/scene/Scene.h"
#include "engine/services/ScriptedPurchaseService.h"
#include "engine/ui/Text.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<engine::Product> priceList(const std::string& tag) {
    std::vector<engine::Product> list;
    for (int i = 1; i <= CShopLayer::kPackages; ++i) {
        engine::Product p;
        p.name = CShopLayer::productName(i);
        p.id = p.name;
        p.price = tag + std::to_string(i);
        list.push_back(p);
    }
    return list;
}

// The store keeps delivering price lists from its own threads while shops are built, shown,
// closed and destroyed on the main thread.
TEST(ShopThreads, ProductListsFromAnotherThreadWhileShopsAreBuiltAndClosed) {
    GameHarness h(1136, 640);
    h.profile().load()->SetRate(true);
    h.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
    h.runScene(WelcomeLayer::scene());
    h.advance(1.f);
    engine::ScriptedPurchaseService& store = h.purchases();

    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0};
    std::thread storeThread([&] {
        for (int n = 0; !stop.load(); ++n) {
            store.deliverProductsFromThread(priceList(n % 2 ? "odd" : "even"));
            delivered.fetch_add(1);
        }
    });
    for (int round = 0; round < 4; ++round) {
        h.tapNode(h.findByName("btn_shop"));
        h.frames(3); // built, prices polled, while the lists keep coming
        h.advance(1.1f);
        auto* shop = h.find<CShopLayer>();
        ASSERT_NE(shop, nullptr);
        shop->menuBack();
        h.frames(1); // destroyed here
    }
    // At least one list landed on some shop while it was being built or shown.
    while (delivered.load() < 20) {
        std::this_thread::yield();
    }
    stop.store(true);
    storeThread.join();
    EXPECT_EQ(h.find<CShopLayer>(), nullptr);

    h.tapNode(h.findByName("btn_shop"));
    h.advance(1.1f);
    auto* shop = h.find<CShopLayer>();
    ASSERT_NE(shop, nullptr);
    store.deliverProductsFromThread(priceList("last"));
    h.frames(1);
    for (int i = 0; i < CShopLayer::kPackages; ++i) {
        EXPECT_EQ(shop->getPriceLabel(i)->getString(), "last" + std::to_string(i + 1));
    }
}

} // namespace

/*
 * Tests purchase services through a listener that writes down events together with the thread they
 * arrived on. The desktop service hands product lists over on a worker thread, while its other
 * events go through MainThreadQueue and arrive when that is drained. Tests therefore wait for the
 * worker, drain the queue and then take the events, in that order. The scripted service needs no
 * queue: a test fires its results directly and reads back the log of calls made to it.
 */
#include "engine/core/MainThreadQueue.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/ScriptedPurchaseService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace engine;

namespace {

// Notes each event with whether it came on the test's (main) thread.
struct RecordingListener : PurchaseListener {
    // Taken at construction, so a listener has to be created on the thread that the test regards
    // as the main one.
    std::thread::id mainThread = std::this_thread::get_id();
    // Guards both events and products, since callbacks may come from the worker while the test is
    // running.
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<Product> products;
    std::atomic<bool> listOffMain{false};

    void note(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event + (std::this_thread::get_id() == mainThread ? "" : " (worker)"));
    }
    void onInitialized(bool ok) override { note(ok ? "initialized" : "not initialized"); }
    void onSuccess(const Product& p) override { note("success " + p.name); }
    void onFailure(const Product& p, const std::string& m) override {
        note("failure " + p.name + ": " + m);
    }
    void onCanceled(const Product& p) override { note("canceled " + p.name); }
    void onRestored(const Product& p) override { note("restored " + p.name); }
    void onProductRequestSuccess(const std::vector<Product>& list) override {
        note("products " + std::to_string(list.size()));
        // Locked only after note() has returned: note() takes the same mutex, which is not
        // recursive, so calling it with the lock held would deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        products = list;
    }
    void onProductRequestFailure(const std::string& m) override { note("no products: " + m); }
    // The message follows the digit without a space, so a failure with message "x" reads "restore
    // complete 0x".
    void onRestoreComplete(bool ok, const std::string& m) override {
        note(std::string("restore complete ") + (ok ? "1" : "0") + m);
    }
    // Hands over the events and leaves the list empty, so successive checks see only what is new
    // since the last one.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(events, {});
    }
};

using Events = std::vector<std::string>;

class DesktopPurchaseTest : public ::testing::Test {
protected:
    DesktopPurchaseTest() {
        // The queue is a singleton shared by the tests, so leftovers of an earlier one are dropped
        // before this store starts posting.
        MainThreadQueue::getInstance()->clear();
        auto presenter = std::make_unique<HeadlessPurchasePresenter>();
        // Taken before the presenter is moved into the store, which then owns it; the pointer is
        // valid only as long as the store lives.
        panel = presenter.get();
        store = std::make_unique<DesktopPurchaseService>(std::move(presenter));
        store->setListener(&listener);
    }
    ~DesktopPurchaseTest() override { MainThreadQueue::getInstance()->clear(); }
    // Waiting comes first, so that anything the worker has queued by then is included in the
    // drain.
    Events settle() {
        store->waitForDeliveries();
        MainThreadQueue::getInstance()->drain();
        return listener.take();
    }

    // Declared before the store and so destroyed after it: the store never outlives the listener
    // it points to.
    RecordingListener listener;
    HeadlessPurchasePresenter* panel = nullptr;
    std::unique_ptr<DesktopPurchaseService> store;
};

} // namespace

TEST_F(DesktopPurchaseTest, InitDeliversTheEightProductsInOrderFromAnotherThread) {
    store->setDebug(true);
    store->init();
    EXPECT_EQ(settle(), (Events{"products 8 (worker)", "initialized"}));
    ASSERT_EQ(listener.products.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const Product& p = listener.products[i];
        EXPECT_EQ(p.name, "coin_package" + std::to_string(i + 1));
        EXPECT_FALSE(p.id.empty());
        // The coins are given: no product claims a price.
        EXPECT_EQ(p.price, "Free");
        EXPECT_EQ(p.priceValue, 0.0);
    }
    // A refresh sends the list again without a second "initialized".
    store->refresh();
    EXPECT_EQ(settle(), (Events{"products 8 (worker)"}));
}

TEST_F(DesktopPurchaseTest, APurchaseAsksThePlayerAndReportsOnTheMainThread) {
    store->init();
    settle();
    store->purchase("coin_package7");
    ASSERT_TRUE(panel->shown.has_value());
    EXPECT_EQ(panel->shown->name, "coin_package7");
    EXPECT_TRUE(store->purchasePending());
    // The refusal must leave the open dialogue alone: the confirm below still buys coin_package7.
    store->purchase("coin_package1"); // one dialogue at a time
    EXPECT_EQ(settle(), (Events{"failure coin_package1: another purchase is in progress"}));
    store->confirm();
    EXPECT_FALSE(panel->shown.has_value());
    EXPECT_EQ(listener.take(), Events{}) << "results wait for the main thread's drain";
    EXPECT_EQ(settle(), (Events{"success coin_package7"}));

    store->purchase("coin_package2");
    store->cancel();
    // The cancel has already settled the purchase, so this must add no success after the
    // "canceled" event.
    store->confirm(); // nothing pending any more
    EXPECT_EQ(settle(), (Events{"canceled coin_package2"}));

    // An unknown name is turned down without opening a dialogue, so nothing stays pending.
    store->purchase("gems");
    EXPECT_FALSE(store->purchasePending());
    store->restore();
    EXPECT_EQ(settle(), (Events{"failure gems: unknown product gems", "restore complete 1"}));
}

// Without init the purchase is not shown to the player, and the refusal still arrives through the
// queue like other results.
TEST_F(DesktopPurchaseTest, APurchaseBeforeInitFails) {
    store->purchase("coin_package1");
    EXPECT_FALSE(panel->shown.has_value());
    EXPECT_EQ(settle(), (Events{"failure coin_package1: the store is not initialised"}));
}

TEST_F(DesktopPurchaseTest, AReplacedListenerHearsNothingMore) {
    store->init();
    settle(); // the list and the initialisation reach the first shop
    store->purchase("coin_package3");
    store->confirm();
    // The shop goes away before the frame that would deliver: results must not reach it.
    store->setListener(nullptr);
    EXPECT_EQ(settle(), Events{});
    RecordingListener next;
    store->setListener(&next);
    EXPECT_EQ(store->getListener(), &next);
    store->init(); // a second shop initialises again
    // settle() is not used here because it takes events from the fixture's listener, not from this
    // one.
    store->waitForDeliveries();
    MainThreadQueue::getInstance()->drain();
    EXPECT_EQ(next.take(), (Events{"products 8 (worker)", "initialized"}));
    // The local listener is destroyed before the fixture's store, so it is detached while it still
    // exists.
    store->setListener(nullptr);
}

// A shop may be destroyed right after replacing itself as listener, while the list is still
// on its way on the worker thread; under AddressSanitizer a late delivery would show.
TEST_F(DesktopPurchaseTest, ClearingTheListenerWaitsForAListBeingDelivered) {
    struct SlowListener : PurchaseListener {
        std::atomic<bool>* entered;
        void onProductRequestSuccess(const std::vector<Product>&) override {
            *entered = true;
            // Keeps the worker inside the callback long enough for the main thread to reach
            // setListener(nullptr) in the meantime.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            delivered = true;
        }
        // A plain bool, unlike the entered flag: it is read only after setListener(nullptr) has
        // returned, by which time the delivery must be over.
        bool delivered = false;
    };
    std::atomic<bool> entered{false};
    auto slow = std::make_unique<SlowListener>();
    slow->entered = &entered;
    store->setListener(slow.get());
    store->init();
    // Until the worker is inside the callback there is no delivery to wait for, and the test would
    // prove nothing.
    while (!entered) {
        std::this_thread::yield();
    }
    // Has to block until the running callback returns; otherwise delivered would still be false,
    // and the reset below would free an object in use.
    store->setListener(nullptr);
    EXPECT_TRUE(slow->delivered);
    slow.reset();
    settle();
}

TEST(ScriptedPurchaseService, ScriptsListsFromAnotherThreadAndEveryResult) {
    ScriptedPurchaseService store;
    RecordingListener listener;
    store.setDebug(true);
    store.setListener(&listener);
    // The double only logs this call. The single "initialized" in the events comes from
    // fireInitialized further down.
    store.init();
    store.purchase("coin_package7");
    store.purchase("coin_package2");
    EXPECT_EQ(store.callLog(), (Events{"setDebug 1", "setListener", "init",
                                       "purchase coin_package7", "purchase coin_package2"}));
    // Unlike the desktop service, the double lets several purchases wait at once, so a test can
    // settle them in the order it likes.
    EXPECT_EQ(store.pendingPurchases(), (Events{"coin_package7", "coin_package2"}));

    std::vector<Product> three(3);
    three[0].name = "coin_package1";
    store.deliverProductsFromThread(three);
    store.failProductsFromThread("offline");
    store.fireInitialized(true);
    store.completePurchase("coin_package7");
    store.cancelPurchase("coin_package2");
    // A result can be fired for a product that was never purchased or listed.
    store.failPurchase("pearls", "unknown");
    store.fireRestored("coin_package1");
    store.fireRestoreComplete(false, "x");
    // There is no waiting or draining before this: the list calls must have finished their
    // thread's delivery on return, and the other events arrive directly on the calling thread.
    EXPECT_EQ(listener.take(),
              (Events{"products 3 (worker)", "no products: offline (worker)", "initialized",
                      "success coin_package7", "canceled coin_package2", "failure pearls: unknown",
                      "restored coin_package1", "restore complete 0x"}));
    EXPECT_TRUE(store.pendingPurchases().empty());
    // The catalogue counts from 0, so coin_package7 is at index 6.
    EXPECT_EQ(store.product("coin_package7").price, DesktopPurchaseService::catalogue()[6].price);
    // A name outside the catalogue still yields a product, with the name as its id. Once the
    // catalogue is emptied, coin_package7 has no price either.
    EXPECT_EQ(store.product("pearls").id, "pearls");
    store.setCatalogue({});
    EXPECT_TRUE(store.product("coin_package7").price.empty());
}

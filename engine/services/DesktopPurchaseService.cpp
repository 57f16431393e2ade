/*
 * Simulates a store whose purchases are settled by a confirm panel. purchase() checks the request
 * and parks the product in pending_, then confirm() or cancel() takes it out and queues the
 * outcome for the main thread. Product lists take another path: a worker thread builds them and
 * calls the listener directly while holding the shared mutex. Because of those two paths, the
 * listener pointer and its mutex live in a Shared block that outlasts the service if queued events
 * still refer to it.
 */
#include "engine/services/DesktopPurchaseService.h"

#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

DesktopPurchaseService::DesktopPurchaseService(std::unique_ptr<PurchasePresenter> presenter)
    : presenter_(presenter ? std::move(presenter) : std::make_unique<HeadlessPurchasePresenter>()) {
}

DesktopPurchaseService::~DesktopPurchaseService() {
    // Joining comes before locking: a worker needs this mutex to deliver, so waiting for it with
    // the mutex held would deadlock.
    waitForDeliveries();
    std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
    // Results still in the queue will find null and be dropped.
    shared_->listener = nullptr;
}

std::vector<Product> DesktopPurchaseService::catalogue(const std::string& priceText) {
    // This edition sells nothing: the coins are given, and no product claims a price.
    static const int coins[] = {500, 1000, 1500, 3000, 4500, 10000, 28000, 80000};
    std::vector<Product> products;
    for (int i = 0; i < 8; ++i) {
        Product p;
        // Names count from 1 while the array counts from 0: coin_package1 gives 500 gold and
        // coin_package8 gives 80000.
        p.name = "coin_package" + std::to_string(i + 1);
        p.id = "gloamdeck.coins." + std::to_string(i + 1);
        p.title = std::to_string(coins[i]) + " gold";
        p.description = std::to_string(coins[i]) + " gold coins, given freely";
        p.price = priceText;
        p.priceValue = 0;
        products.push_back(p);
    }
    return products;
}

void DesktopPurchaseService::setPriceText(std::function<std::string()> priceText) {
    priceText_ = std::move(priceText);
}

std::string DesktopPurchaseService::currentPriceText() const {
    return priceText_ ? priceText_() : std::string(kFreeText);
}

void DesktopPurchaseService::setListener(PurchaseListener* listener) {
    // Called from another thread during a product delivery, this waits for that delivery to end.
    std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
    shared_->listener = listener;
}

PurchaseListener* DesktopPurchaseService::getListener() {
    std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
    return shared_->listener;
}

void DesktopPurchaseService::postResult(std::function<void(PurchaseListener&)> event) {
    MainThreadQueue::getInstance()->post([shared = shared_, event = std::move(event)] {
        // This runs on the main thread, the only one that replaces listeners, so the one read
        // here cannot go away during the call.
        PurchaseListener* listener = nullptr;
        {
            // The lock covers only the read, so the callback below runs without the mutex and does
            // not hold up a worker.
            std::lock_guard<std::recursive_mutex> lock(shared->mutex);
            listener = shared->listener;
        }
        if (listener) {
            event(*listener);
        }
    });
}

void DesktopPurchaseService::deliverProductsFromThread() {
    // Finished workers are joined here so a long session does not collect threads.
    waitForDeliveries();
    // The price text is evaluated here, on the calling thread, so the game's callback is not run
    // on a worker. Everything else is captured by value too, which leaves the worker independent
    // of the service's own fields.
    auto deliver = [shared = shared_, debug = debug_, price = currentPriceText()] {
        std::vector<Product> products = catalogue(price);
        // Held while the listener runs, so setListener() cannot pull it away mid-delivery.
        std::lock_guard<std::recursive_mutex> lock(shared->mutex);
        if (debug) {
            log("DesktopPurchaseService: delivering %zu products", products.size());
        }
        if (shared->listener) {
            shared->listener->onProductRequestSuccess(products);
        }
    };
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the list arrives on the main thread's next drain, still
    // after init() has returned, as it does from a worker.
    MainThreadQueue::getInstance()->post(std::move(deliver));
#else
    workers_.emplace_back(std::move(deliver));
#endif
}

void DesktopPurchaseService::waitForDeliveries() {
    // Destroying a thread that is still joinable terminates the program, so each is joined before
    // the vector is cleared.
    for (auto& worker : workers_) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    workers_.clear();
}

void DesktopPurchaseService::init() {
    if (debug_) {
        log("DesktopPurchaseService: init");
    }
    initialized_ = true;
    // This is queued while the product list comes from a worker, so the list may reach the
    // listener before onInitialized does.
    postResult([](PurchaseListener& l) { l.onInitialized(true); });
    deliverProductsFromThread();
}

void DesktopPurchaseService::purchase(const std::string& productName) {
    Product product;
    bool known = false;
    // The catalogue is rebuilt for each purchase, so the product carries the price text current at
    // this moment.
    for (const auto& p : catalogue(currentPriceText())) {
        if (p.name == productName) {
            product = p;
            known = true;
        }
    }
    // onFailure needs a product even for an unknown name, so the requested name stands in for both
    // fields.
    if (!known) {
        product.name = productName;
        product.id = productName;
    }
    std::string error;
    // The first matching reason wins: an unknown product requested before init() reports the store
    // as not initialised. None of these refusals disturbs a purchase already pending.
    if (!initialized_) {
        error = "the store is not initialised";
    } else if (!known) {
        error = "unknown product " + productName;
    } else if (pending_) {
        error = "another purchase is in progress";
    }
    if (!error.empty()) {
        log("DesktopPurchaseService: purchase of \"%s\" refused: %s", productName.c_str(),
            error.c_str());
        postResult([product, error](PurchaseListener& l) { l.onFailure(product, error); });
        return;
    }
    if (debug_) {
        log("DesktopPurchaseService: asking to give %s", product.name.c_str());
    }
    // Set before the panel is shown, so a presenter that answers from within showConfirm() already
    // finds the purchase waiting.
    pending_ = product;
    presenter_->showConfirm(product);
}

std::optional<Product> DesktopPurchaseService::takePending() {
    std::optional<Product> product;
    // The swap empties pending_ before the panel is hidden, so a second press of either button
    // gets nothing and one purchase yields one outcome.
    product.swap(pending_);
    if (product) {
        presenter_->hideConfirm();
    }
    return product;
}

void DesktopPurchaseService::confirm() {
    const std::optional<Product> product = takePending();
    if (!product) {
        return;
    }
    if (debug_) {
        log("DesktopPurchaseService: bought %s", product->name.c_str());
    }
    // Copies the product into the event, because the local is gone by the time the queue runs.
    postResult([product = *product](PurchaseListener& l) { l.onSuccess(product); });
}

void DesktopPurchaseService::cancel() {
    const std::optional<Product> product = takePending();
    if (!product) {
        return;
    }
    if (debug_) {
        log("DesktopPurchaseService: cancelled %s", product->name.c_str());
    }
    postResult([product = *product](PurchaseListener& l) { l.onCanceled(product); });
}

void DesktopPurchaseService::restore() {
    postResult([](PurchaseListener& l) { l.onRestoreComplete(true, ""); });
}

void DesktopPurchaseService::refresh() {
    // Sends only the product list; onInitialized is not reported again.
    deliverProductsFromThread();
}

void DesktopPurchaseService::setPresenter(std::unique_ptr<PurchasePresenter> presenter) {
    presenter_ = presenter ? std::move(presenter) : std::make_unique<HeadlessPurchasePresenter>();
    // An open purchase survives the change of presenter, so its panel has to be shown again on the
    // new one.
    if (pending_) {
        presenter_->showConfirm(*pending_);
    }
}

} // namespace engine

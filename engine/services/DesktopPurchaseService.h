#pragma once

#include "engine/services/PurchasePresenter.h"
#include "engine/services/Purchases.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

// The store on the desktop: eight products "coin_package1".."coin_package8", given freely (this
// edition charges nothing, so every product's price text says so). init() reports onInitialized on
// the main thread and delivers the product list from a worker thread; purchase() shows a
// confirm/cancel panel and reports onSuccess or onCanceled on the main thread (through the
// MainThreadQueue). A purchase while another is open, or of an unknown product, fails.
class DesktopPurchaseService : public PurchaseService {
public:
    explicit DesktopPurchaseService(std::unique_ptr<PurchasePresenter> presenter = nullptr);
    ~DesktopPurchaseService() override;

    static constexpr const char* kFreeText = "Free";
    static std::vector<Product> catalogue(const std::string& priceText = kFreeText);
    // What a product's price says, asked on the main thread at init() and purchase(): the game
    // gives it in the player's language. "Free" when not set.
    void setPriceText(std::function<std::string()> priceText);

    void setDebug(bool debug) override { debug_ = debug; }
    void setListener(PurchaseListener* listener) override;
    PurchaseListener* getListener() override;
    void init() override;
    void purchase(const std::string& productName) override;
    // Coins are consumed, so there is never anything to restore.
    void restore() override;
    // Delivers the product list again, from a worker thread.
    void refresh() override;

    // The panel's buttons.
    void confirm();
    void cancel();

    void setPresenter(std::unique_ptr<PurchasePresenter> presenter);
    PurchasePresenter* presenter() const { return presenter_.get(); }
    bool purchasePending() const { return pending_.has_value(); }
    // Waits until product lists being delivered have arrived (tests, shutdown).
    void waitForDeliveries();

private:
    // The purchase waiting on the confirm panel, with the panel taken down; none if none waits.
    std::optional<Product> takePending();
    std::string currentPriceText() const;
    struct Shared {
        // Held while the listener is read, replaced or given a product list; recursive so the
        // listener may call back into the service from that delivery.
        std::recursive_mutex mutex;
        PurchaseListener* listener = nullptr;
    };
    void deliverProductsFromThread();
    void postResult(std::function<void(PurchaseListener&)> event);

    std::unique_ptr<PurchasePresenter> presenter_;
    std::function<std::string()> priceText_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<std::thread> workers_;
    std::optional<Product> pending_;
    bool debug_ = false;
    bool initialized_ = false;
};

} // namespace engine

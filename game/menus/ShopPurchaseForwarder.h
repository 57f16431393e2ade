#pragma once

#include "engine/services/Purchases.h"

#include <mutex>
#include <string>
#include <vector>

class CShopLayer;

// The purchase service's one listener, alive for the whole process, so the service never holds
// a pointer to a shop that has gone. It hands each event to the shop shown, if any; a purchase
// that completes after its shop has closed is still credited.
class ShopPurchaseForwarder : public engine::PurchaseListener {
public:
    static ShopPurchaseForwarder* instance();

    // The shop that hears the events from now on (the newest shop opened).
    void attach(CShopLayer* shop);
    // Forgets the shop if it is the one attached. Waits for a product list being handed to it on
    // another thread, so the shop may be destroyed once this returns.
    void detach(CShopLayer* shop);
    CShopLayer* attached();

    void onInitialized(bool ok) override;
    void onSuccess(const engine::Product& product) override;
    void onFailure(const engine::Product& product, const std::string& msg) override;
    void onCanceled(const engine::Product& product) override;
    void onRestored(const engine::Product& product) override;
    void onProductRequestSuccess(const std::vector<engine::Product>& products) override;
    void onProductRequestFailure(const std::string& msg) override;
    void onRestoreComplete(bool ok, const std::string& msg) override;

private:
    ShopPurchaseForwarder() = default;

    std::mutex mutex_;
    CShopLayer* shop_ = nullptr;
};

#include "menus/ShopPurchaseForwarder.h"

#include "menus/CShopLayer.h"

ShopPurchaseForwarder* ShopPurchaseForwarder::instance() {
    // Never destroyed: a store thread may still be finishing a delivery at exit.
    static ShopPurchaseForwarder* forwarder = new ShopPurchaseForwarder();
    return forwarder;
}

void ShopPurchaseForwarder::attach(CShopLayer* shop) {
    std::lock_guard<std::mutex> lock(mutex_);
    shop_ = shop;
}

void ShopPurchaseForwarder::detach(CShopLayer* shop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shop_ == shop) {
        shop_ = nullptr;
    }
}

CShopLayer* ShopPurchaseForwarder::attached() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shop_;
}

// The results below arrive on the main thread, the only one that attaches and detaches, so the
// shop read cannot go away while it is called.

void ShopPurchaseForwarder::onInitialized(bool ok) {
    if (CShopLayer* shop = attached()) {
        shop->onInitialized(ok);
    }
}

void ShopPurchaseForwarder::onSuccess(const engine::Product& product) {
    if (CShopLayer* shop = attached()) {
        shop->onSuccess(product);
    } else {
        CShopLayer::purchaseSucceeded(product);
    }
}

void ShopPurchaseForwarder::onFailure(const engine::Product& product, const std::string& msg) {
    if (CShopLayer* shop = attached()) {
        shop->onFailure(product, msg);
    } else {
        CShopLayer::purchaseFailed(msg);
    }
}

void ShopPurchaseForwarder::onCanceled(const engine::Product& product) {
    if (CShopLayer* shop = attached()) {
        shop->onCanceled(product);
    } else {
        CShopLayer::purchaseCanceled(product);
    }
}

void ShopPurchaseForwarder::onRestored(const engine::Product& product) {
    if (CShopLayer* shop = attached()) {
        shop->onRestored(product);
    }
}

void ShopPurchaseForwarder::onProductRequestSuccess(const std::vector<engine::Product>& products) {
    // Held while the shop copies the list: detach() waits for it.
    std::lock_guard<std::mutex> lock(mutex_);
    if (shop_ != nullptr) {
        shop_->onProductRequestSuccess(products);
    }
}

void ShopPurchaseForwarder::onProductRequestFailure(const std::string& msg) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shop_ != nullptr) {
        shop_->onProductRequestFailure(msg);
    }
}

void ShopPurchaseForwarder::onRestoreComplete(bool ok, const std::string& msg) {
    if (CShopLayer* shop = attached()) {
        shop->onRestoreComplete(ok, msg);
    }
}

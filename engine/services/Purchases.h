#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Product {
    std::string name, id, title, description, price;
    double priceValue = 0;
    std::string currencyCode;
};

// Events of the purchase service. onProductRequestSuccess/Failure may arrive on another thread;
// every other event arrives on the main thread.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void onInitialized(bool /*ok*/) {}
    virtual void onSuccess(const Product&) {}
    virtual void onFailure(const Product&, const std::string& /*msg*/) {}
    virtual void onCanceled(const Product&) {}
    virtual void onRestored(const Product&) {}
    virtual void onProductRequestSuccess(const std::vector<Product>&) {}
    virtual void onProductRequestFailure(const std::string& /*msg*/) {}
    virtual void onRestoreComplete(bool /*ok*/, const std::string& /*msg*/) {}
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    // The service in use; the desktop stand-in unless one was set.
    static PurchaseService* get();
    // Null restores the desktop stand-in on the next get().
    static void set(std::unique_ptr<PurchaseService> service);

    virtual void setDebug(bool debug) = 0;
    // The listener is not owned. Setting null waits for a product list being delivered on
    // another thread, so a listener may be destroyed once it has been replaced.
    virtual void setListener(PurchaseListener* listener) = 0;
    virtual PurchaseListener* getListener() = 0;
    virtual void init() = 0;
    virtual void purchase(const std::string& productName) = 0;
    virtual void restore() = 0;
    virtual void refresh() = 0;
};

} // namespace engine

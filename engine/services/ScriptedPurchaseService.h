#pragma once

#include "engine/services/Purchases.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Test double: records every call and lets the test deliver product lists from another thread
// and complete, cancel or fail purchases. Results go to the current listener synchronously, as
// on the main thread (the test's).
class ScriptedPurchaseService : public PurchaseService {
public:
    enum class Kind { SetDebug, SetListener, Init, Purchase, Restore, Refresh };
    struct Call {
        Kind kind;
        std::string productName; // Purchase only
        bool flag = false;       // SetDebug only
    };

    void setDebug(bool debug) override;
    void setListener(PurchaseListener* listener) override;
    PurchaseListener* getListener() override;
    void init() override;
    void purchase(const std::string& productName) override;
    void restore() override;
    void refresh() override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> callLog() const; // e.g. {"setDebug 1", "init", "purchase x"}
    void clearCalls() { calls_.clear(); }
    bool debug() const { return debug_; }
    // The product names asked for and not yet completed, cancelled or failed, oldest first.
    const std::vector<std::string>& pendingPurchases() const { return pending_; }

    // The list products are looked up in; the eight desktop products unless set.
    void setCatalogue(std::vector<Product> products) {
        catalogue_ = std::move(products);
        catalogueSet_ = true;
    }
    // Product for a name: from the catalogue, else one with only name and id set to `name`.
    Product product(const std::string& name) const;

    // Runs onProductRequestSuccess/Failure on a new thread and waits for it to finish.
    void deliverProductsFromThread(const std::vector<Product>& products);
    void failProductsFromThread(const std::string& msg);

    void fireInitialized(bool ok);
    // Each takes a product name (any, known or not) and drops it from the pending ones.
    void completePurchase(const std::string& name);
    void cancelPurchase(const std::string& name);
    void failPurchase(const std::string& name, const std::string& msg);
    void fireRestored(const std::string& name);
    void fireRestoreComplete(bool ok, const std::string& msg);

private:
    void settle(const std::string& name);

    std::vector<Call> calls_;
    std::vector<std::string> pending_;
    std::vector<Product> catalogue_;
    bool catalogueSet_ = false;
    bool debug_ = false;
    mutable std::recursive_mutex listenerMutex_;
    PurchaseListener* listener_ = nullptr;
};

const char* toString(ScriptedPurchaseService::Kind kind);

} // namespace engine

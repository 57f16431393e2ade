/*
 * Plays the store's part in memory: requests are logged, purchases also wait in a pending list,
 * and nothing is answered until the test calls one of the fire, complete, cancel or fail methods.
 * Answers about a purchase first settle the pending entry, then look the product up by name and
 * hand it to the current listener. Product lists take another route, through a short-lived worker
 * thread, which is why the listener pointer has a mutex.
 */
#include "engine/services/ScriptedPurchaseService.h"

#include "engine/services/DesktopPurchaseService.h"

#include <algorithm>
#include <thread>

namespace engine {

void ScriptedPurchaseService::setDebug(bool debug) {
    Call call{Kind::SetDebug, ""};
    call.flag = debug;
    calls_.push_back(call);
    debug_ = debug;
}

void ScriptedPurchaseService::setListener(PurchaseListener* listener) {
    calls_.push_back({Kind::SetListener, ""});
    // The mutex covers the listener pointer alone, not the log or the pending list. It is
    // recursive because the worker holds it during a callback, and that callback may itself call
    // setListener or getListener.
    std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
    listener_ = listener;
}

PurchaseListener* ScriptedPurchaseService::getListener() {
    std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
    return listener_;
}

void ScriptedPurchaseService::init() {
    calls_.push_back({Kind::Init, ""});
}

void ScriptedPurchaseService::purchase(const std::string& productName) {
    calls_.push_back({Kind::Purchase, productName});
    // Duplicates are kept: asking twice for one product needs two settlements.
    pending_.push_back(productName);
}

void ScriptedPurchaseService::restore() {
    calls_.push_back({Kind::Restore, ""});
}
void ScriptedPurchaseService::refresh() {
    calls_.push_back({Kind::Refresh, ""});
}

std::vector<std::string> ScriptedPurchaseService::callLog() const {
    std::vector<std::string> out;
    for (const auto& call : calls_) {
        std::string line = toString(call.kind);
        if (call.kind == Kind::SetDebug) {
            line += call.flag ? " 1" : " 0";
        } else if (call.kind == Kind::Purchase) {
            line += " " + call.productName;
        }
        out.push_back(line);
    }
    return out;
}

Product ScriptedPurchaseService::product(const std::string& name) const {
    // A flag, not emptiness, picks the list, so a catalogue deliberately set to empty makes every
    // name unknown.
    const std::vector<Product> list =
        catalogueSet_ ? catalogue_ : DesktopPurchaseService::catalogue();
    for (const auto& p : list) {
        if (p.name == name) {
            return p;
        }
    }
    // An unknown name still yields a product the listener can identify by name or id.
    Product unknown;
    unknown.name = name;
    unknown.id = name;
    return unknown;
}

void ScriptedPurchaseService::deliverProductsFromThread(const std::vector<Product>& products) {
    // The lock is held through the callback, so another thread cannot swap the listener halfway.
    // The callback must not wait for the calling thread, which is blocked in the join below.
    std::thread worker([this, products] {
        std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
        if (listener_) {
            listener_->onProductRequestSuccess(products);
        }
    });
    // Joining makes the callback's effects visible to the caller on return; destroying a thread
    // still joinable would terminate the program.
    worker.join();
}

void ScriptedPurchaseService::failProductsFromThread(const std::string& msg) {
    std::thread worker([this, msg] {
        std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
        if (listener_) {
            listener_->onProductRequestFailure(msg);
        }
    });
    worker.join();
}

void ScriptedPurchaseService::settle(const std::string& name) {
    // Drops only the oldest match: settling "a" in {a, b, a} leaves {b, a}. A name that is not
    // pending changes nothing.
    auto it = std::find(pending_.begin(), pending_.end(), name);
    if (it != pending_.end()) {
        pending_.erase(it);
    }
}

void ScriptedPurchaseService::fireInitialized(bool ok) {
    // The lock is released again before the callback runs, unlike in the worker deliveries.
    if (PurchaseListener* l = getListener()) {
        l->onInitialized(ok);
    }
}

void ScriptedPurchaseService::completePurchase(const std::string& name) {
    // Settled before the callback, so a listener that looks at the pending purchases no longer
    // finds this one.
    settle(name);
    if (PurchaseListener* l = getListener()) {
        l->onSuccess(product(name));
    }
}

void ScriptedPurchaseService::cancelPurchase(const std::string& name) {
    settle(name);
    if (PurchaseListener* l = getListener()) {
        l->onCanceled(product(name));
    }
}

void ScriptedPurchaseService::failPurchase(const std::string& name, const std::string& msg) {
    settle(name);
    if (PurchaseListener* l = getListener()) {
        l->onFailure(product(name), msg);
    }
}

// Leaves the pending list alone, since a restored product need not have been asked for by
// purchase.
void ScriptedPurchaseService::fireRestored(const std::string& name) {
    if (PurchaseListener* l = getListener()) {
        l->onRestored(product(name));
    }
}

void ScriptedPurchaseService::fireRestoreComplete(bool ok, const std::string& msg) {
    if (PurchaseListener* l = getListener()) {
        l->onRestoreComplete(ok, msg);
    }
}

const char* toString(ScriptedPurchaseService::Kind kind) {
    switch (kind) {
    case ScriptedPurchaseService::Kind::SetDebug:
        return "setDebug";
    case ScriptedPurchaseService::Kind::SetListener:
        return "setListener";
    case ScriptedPurchaseService::Kind::Init:
        return "init";
    case ScriptedPurchaseService::Kind::Purchase:
        return "purchase";
    case ScriptedPurchaseService::Kind::Restore:
        return "restore";
    case ScriptedPurchaseService::Kind::Refresh:
        return "refresh";
    }
    return "?";
}

} // namespace engine

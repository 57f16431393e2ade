/*
 * Keeps the one purchase service in use, creating the desktop store with its scene panel when
 * get() finds none set.
 */
#include "engine/services/Purchases.h"

#include "engine/services/ScenePurchasePresenter.h"

namespace engine {
namespace {
std::unique_ptr<PurchaseService> current;
} // namespace

PurchaseService* PurchaseService::get() {
    if (!current) {
        current = makeDesktopStoreWithPanel();
    }
    return current.get();
}

void PurchaseService::set(std::unique_ptr<PurchaseService> service) {
    current = std::move(service);
}

} // namespace engine

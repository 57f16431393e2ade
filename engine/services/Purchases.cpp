#include "engine/services/Purchases.h"

#include "engine/services/DesktopPurchaseService.h"

namespace engine {
namespace {
std::unique_ptr<PurchaseService> current;
} // namespace

PurchaseService* PurchaseService::get() {
    if (!current)
        current = std::make_unique<DesktopPurchaseService>();
    return current.get();
}

void PurchaseService::set(std::unique_ptr<PurchaseService> service) {
    current = std::move(service);
}

} // namespace engine

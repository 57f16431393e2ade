#include "engine/services/Purchases.h"

#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/ScenePurchasePresenter.h"

namespace engine {
namespace {
std::unique_ptr<PurchaseService> current;
} // namespace

PurchaseService* PurchaseService::get() {
    if (!current) {
        auto desktop = std::make_unique<DesktopPurchaseService>();
        DesktopPurchaseService* store = desktop.get();
        desktop->setPresenter(std::make_unique<ScenePurchasePresenter>(
            [store] { store->confirm(); }, [store] { store->cancel(); }));
        current = std::move(desktop);
    }
    return current.get();
}

void PurchaseService::set(std::unique_ptr<PurchaseService> service) {
    current = std::move(service);
}

} // namespace engine

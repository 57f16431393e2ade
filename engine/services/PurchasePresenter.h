#pragma once

#include "engine/services/Purchases.h"

#include <optional>

namespace engine {

// The desktop store's purchase dialogue: a panel asking the player to confirm or cancel. The
// visual one calls DesktopPurchaseService::confirm() or cancel() from its buttons.
class PurchasePresenter {
public:
    virtual ~PurchasePresenter() = default;
    virtual void showConfirm(const Product& product) = 0;
    virtual void hideConfirm() = 0;
};

// Shows nothing; remembers the product asked about.
class HeadlessPurchasePresenter : public PurchasePresenter {
public:
    void showConfirm(const Product& product) override { shown = product; }
    void hideConfirm() override { shown.reset(); }

    std::optional<Product> shown;
};

} // namespace engine

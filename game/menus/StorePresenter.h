#pragma once

#include "engine/services/PanelPurchasePresenter.h"
#include "engine/services/Purchases.h"

#include <functional>
#include <memory>

// The desktop store's dialogue in the game's own look and language: the dialog window over a
// shade, the package's coins and amount, a plain word that this edition gives the coins freely,
// and take or cancel. It claims no price.
class StorePresenter : public engine::PanelPurchasePresenter {
public:
    StorePresenter(std::function<void()> confirm, std::function<void()> cancel);

private:
    engine::PurchasePanel* makePanel(const engine::Product& product, std::function<void()> confirm,
                                     std::function<void()> cancel) override;
};

// The desktop store with this dialogue and its price text in the player's language, as the game
// uses it.
std::unique_ptr<engine::PurchaseService> makeDesktopStore();

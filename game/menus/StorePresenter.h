#pragma once

#include "engine/base/RefPtr.h"
#include "engine/services/PurchasePresenter.h"
#include "engine/services/Purchases.h"

#include <functional>
#include <memory>

namespace engine {
class Node;
}

// The desktop store's dialogue in the game's own look and language: the dialog window over a
// shade, the package's coins and amount, a plain word that this edition gives the coins freely,
// and take or cancel. It claims no price. It takes every touch while shown; if the scene goes
// away under it, the purchase counts as cancelled.
class StorePresenter : public engine::PurchasePresenter {
public:
    static constexpr int kZOrder = 20000; // above the shop's spinner
    static constexpr const char* kPanelName = "store_panel";

    StorePresenter(std::function<void()> confirm, std::function<void()> cancel);
    ~StorePresenter() override;
    StorePresenter(const StorePresenter&) = delete;
    StorePresenter& operator=(const StorePresenter&) = delete;

    void showConfirm(const engine::Product& product) override;
    void hideConfirm() override;

    engine::Node* panel() const { return panel_; }

private:
    std::function<void()> confirm_;
    std::function<void()> cancel_;
    engine::RefPtr<engine::Node> panel_; // while shown
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The desktop store with this dialogue and its price text in the player's language, as the game
// uses it.
std::unique_ptr<engine::PurchaseService> makeDesktopStore();

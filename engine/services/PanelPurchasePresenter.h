#pragma once

#include "engine/base/RefPtr.h"
#include "engine/services/PurchasePresenter.h"

#include <functional>
#include <memory>

namespace engine {

class Node;
class PurchasePanel;

// Puts a purchase's dialogue (a PurchasePanel made by the subclass) over the running scene and
// takes it down again. It takes every touch while shown; with no scene to show it on, or if the
// scene goes away under it, the purchase counts as cancelled.
class PanelPurchasePresenter : public PurchasePresenter {
public:
    static constexpr int kZOrder = 20000; // above anything a game puts up while it waits
    static constexpr const char* kPanelName = "store_panel";

    ~PanelPurchasePresenter() override;
    PanelPurchasePresenter(const PanelPurchasePresenter&) = delete;
    PanelPurchasePresenter& operator=(const PanelPurchasePresenter&) = delete;

    void showConfirm(const Product& product) override;
    void hideConfirm() override;

    Node* panel() const { return panel_; }

protected:
    // `who` names the presenter in the log.
    PanelPurchasePresenter(const char* who, std::function<void()> confirm,
                           std::function<void()> cancel);
    // The dialogue for `product`, named kPanelName, whose answers call `confirm` or `cancel`;
    // null when it cannot be made.
    virtual PurchasePanel* makePanel(const Product& product, std::function<void()> confirm,
                                     std::function<void()> cancel) = 0;

private:
    const char* who_;
    std::function<void()> confirm_;
    std::function<void()> cancel_;
    RefPtr<Node> panel_; // while shown
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine

#pragma once

#include "engine/base/RefPtr.h"
#include "engine/services/PurchasePresenter.h"

#include <functional>
#include <memory>

namespace engine {

class Node;

// The desktop store's purchase dialogue drawn with scene nodes over the running scene: the
// product, its price and two buttons. It takes every touch while shown. If the scene goes away
// under it, the purchase counts as cancelled.
class ScenePurchasePresenter : public PurchasePresenter {
public:
    static constexpr int kZOrder = 20000; // above anything a game puts up while it waits
    static constexpr const char* kPanelName = "store_panel";
    static constexpr const char* kFont = "fonts/FZCuYuan-M03S.ttf";

    ScenePurchasePresenter(std::function<void()> confirm, std::function<void()> cancel);
    ~ScenePurchasePresenter() override;

    void showConfirm(const Product& product) override;
    void hideConfirm() override;

    Node* panel() const { return panel_; }

private:
    std::function<void()> confirm_;
    std::function<void()> cancel_;
    RefPtr<Node> panel_; // while shown
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The desktop store with this dialogue, as the desktop game uses it.
std::unique_ptr<PurchaseService> makeDesktopStoreWithPanel();

} // namespace engine

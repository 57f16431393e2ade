#pragma once

#include "engine/services/PanelPurchasePresenter.h"

#include <functional>
#include <memory>

namespace engine {

class PurchaseService;

// The desktop store's purchase dialogue drawn with scene nodes over the running scene: the
// product, its price and two buttons.
class ScenePurchasePresenter : public PanelPurchasePresenter {
public:
    static constexpr const char* kFont = "fonts/FZCuYuan-M03S.ttf";

    ScenePurchasePresenter(std::function<void()> confirm, std::function<void()> cancel);

private:
    PurchasePanel* makePanel(const Product& product, std::function<void()> confirm,
                             std::function<void()> cancel) override;
};

// The desktop store with this dialogue, as the desktop game uses it.
std::unique_ptr<PurchaseService> makeDesktopStoreWithPanel();

} // namespace engine

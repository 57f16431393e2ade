#include "engine/services/PanelPurchasePresenter.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/PurchasePanel.h"
#include "engine/services/Purchases.h"

#include <utility>

namespace engine {

PanelPurchasePresenter::PanelPurchasePresenter(const char* who, std::function<void()> confirm,
                                               std::function<void()> cancel)
    : who_(who), confirm_(std::move(confirm)) {
    // A cancellation posted by a panel may run after this presenter (and its store) are gone.
    std::weak_ptr<bool> alive = alive_;
    cancel_ = [alive, cancel = std::move(cancel)] {
        if (!alive.expired() && cancel) {
            cancel();
        }
    };
}

PanelPurchasePresenter::~PanelPurchasePresenter() {
    if (panel_ != nullptr) {
        static_cast<PurchasePanel*>(panel_.get())->close();
    }
}

void PanelPurchasePresenter::showConfirm(const Product& product) {
    hideConfirm();
    Scene* scene = Director::getInstance()->getRunningScene();
    PurchasePanel* panel = scene != nullptr ? makePanel(product, confirm_, cancel_) : nullptr;
    if (panel == nullptr) {
        log("%s: no scene to show the purchase of %s on; cancelled", who_, product.name.c_str());
        if (cancel_) {
            cancel_();
        }
        return;
    }
    scene->addChild(panel, kZOrder);
    panel_ = panel;
}

void PanelPurchasePresenter::hideConfirm() {
    if (panel_ == nullptr) {
        return;
    }
    auto* panel = static_cast<PurchasePanel*>(panel_.detach());
    panel->close();
    // Often called from the panel's own button: it goes at the end of the frame.
    panel->autorelease();
    panel->removeFromParentAndCleanup(true);
}

} // namespace engine

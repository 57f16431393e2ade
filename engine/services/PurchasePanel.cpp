/*
 * One flag settles a purchase dialogue: after an answer or close(), leaving the stage posts no
 * cancellation.
 */
#include "engine/services/PurchasePanel.h"

#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

bool PurchasePanel::initPanel(std::function<void()> cancel) {
    cancel_ = std::move(cancel);
    return Node::init();
}

void PurchasePanel::onExit() {
    Node::onExit();
    if (open_ && cancel_) {
        open_ = false;
        MainThreadQueue::getInstance()->post(cancel_);
    }
}

void PurchasePanel::choose(const std::function<void()>& action) {
    if (!open_) {
        return;
    }
    // Cleared first, so an action that takes the panel down does not also cancel the purchase.
    open_ = false;
    if (action) {
        action();
    }
}

} // namespace engine

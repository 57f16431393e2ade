#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// The root of a purchase dialogue over the running scene. If the scene goes away under it while
// it is open, the purchase counts as cancelled, after the scene change rather than in the
// middle of it.
class PurchasePanel : public Node {
public:
    void onExit() override;
    // Taken down by its presenter: leaving the stage now cancels nothing.
    void close() { open_ = false; }
    bool isOpen() const { return open_; }

protected:
    bool initPanel(std::function<void()> cancel);
    // The player's answer: closes the dialogue and runs `action`, once.
    void choose(const std::function<void()>& action);

private:
    std::function<void()> cancel_;
    bool open_ = true;
};

} // namespace engine

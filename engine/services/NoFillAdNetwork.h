#pragma once

#include "engine/services/AdNetwork.h"

#include <memory>
#include <set>
#include <string>

namespace engine {

// The desktop's ad service: there is no ad network behind it, so no placement ever fills.
// Nothing is ever shown and nothing is available, so the game's "not ready" paths run. Each
// placement reports its failure once, on the main thread: a listener that asks again at once
// (the video is retried without limit) hears nothing more, rather than a failure every frame.
class NoFillAdNetwork : public AdNetwork {
public:
    ~NoFillAdNetwork() override;

    void init() override;
    void setListener(AdListener* listener) override { shared_->listener = listener; }
    void load(const std::string& name) override;
    void show(const std::string& name) override;
    void hide(const std::string&) override {}
    bool isAvailable(const std::string&) override { return false; }

private:
    struct Shared {
        AdListener* listener = nullptr;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::set<std::string> reported_;
};

} // namespace engine

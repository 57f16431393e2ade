#pragma once

#include "engine/services/AdNetwork.h"
#include "engine/services/AdPresenter.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {

// The ad network on the desktop, behaving like the real one for a player: placements load
// (reported as received), the interstitial shows a house ad, the rewarded video shows a panel
// that counts down and then pays reward("video", "gold", 1), and closing reports WillDismiss
// then DidDismiss. A shown interstitial or video must be loaded again. init() also loads the
// video placement, as the real plug-in does by itself. Events go through the MainThreadQueue,
// so they arrive on the main thread after the call that caused them.
class DesktopAdNetwork : public AdNetwork {
public:
    static constexpr int kVideoSeconds = 5;

    explicit DesktopAdNetwork(std::unique_ptr<AdPresenter> presenter = nullptr);

    ~DesktopAdNetwork() override;

    void init() override;
    void setListener(AdListener* listener) override { shared_->listener = listener; }
    void load(const std::string& name) override;
    void show(const std::string& name) override;
    void hide(const std::string& name) override;
    bool isAvailable(const std::string& name) override;

    // Advances the rewarded countdown by `dt` seconds.
    void tick(float dt);
    // The player closes the overlay shown (nothing when none is).
    void close();

    void setPresenter(std::unique_ptr<AdPresenter> presenter);
    AdPresenter* presenter() const { return presenter_.get(); }
    bool overlayShown() const { return overlay_.has_value(); }

    static bool isKnownPlacement(const std::string& name);

private:
    // State that queued events touch; they find a null listener once the network is gone.
    struct Shared {
        AdListener* listener = nullptr;
        std::set<std::string> loaded;
    };
    void deliver(std::function<void(Shared&)> event);

    std::unique_ptr<AdPresenter> presenter_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::optional<AdOverlay> overlay_;
    float watched_ = 0.f;
    bool bannerShown_ = false;
};

} // namespace engine

#pragma once

#include <memory>
#include <string>

namespace engine {

// Events of the ad network, delivered on the main thread. Placement names: "banner",
// "interstitial", "video".
class AdListener {
public:
    virtual ~AdListener();
    virtual void adViewDidReceiveAd(const std::string& /*name*/) {}
    virtual void adViewDidFailToReceiveAdWithError(const std::string& /*name*/,
                                                   const std::string& /*msg*/) {}
    virtual void adViewWillPresentScreen(const std::string& /*name*/) {}
    virtual void adViewDidDismissScreen(const std::string& /*name*/) {}
    virtual void adViewWillDismissScreen(const std::string& /*name*/) {}
    virtual void adViewWillLeaveApplication(const std::string& /*name*/) {}
    virtual void reward(const std::string& /*name*/, const std::string& /*currency*/,
                        double /*amount*/) {}
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The network in use; the desktop's, which has no fill, unless one was set.
    static AdNetwork* get();
    // Null restores the desktop stand-in on the next get().
    static void set(std::unique_ptr<AdNetwork> network);

    virtual void init() = 0;
    // The listener is not owned; pass null before it is destroyed.
    virtual void setListener(AdListener* listener) = 0;
    virtual void load(const std::string& name) = 0;
    virtual void show(const std::string& name) = 0;
    virtual void hide(const std::string& name) = 0;
    // Loaded and ready to show.
    virtual bool isAvailable(const std::string& name) = 0;
};

} // namespace engine

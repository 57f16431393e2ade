/*
 * Plays the part of an ad network with local ads. load() marks a placement as loaded, show() puts
 * it on the presenter, tick() runs the rewarded countdown and close() takes the overlay down.
 * Listener events are queued rather than called directly, and they reach the listener through the
 * Shared block, which the queued events keep alive.
 */
#include "engine/services/DesktopAdNetwork.h"

#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <cmath>

namespace engine {

DesktopAdNetwork::DesktopAdNetwork(std::unique_ptr<AdPresenter> presenter)
    : presenter_(presenter ? std::move(presenter) : std::make_unique<HeadlessAdPresenter>()) {}

DesktopAdNetwork::~DesktopAdNetwork() {
    // Events still queued hold their own reference to Shared, so they run later, find null and
    // skip the listener.
    shared_->listener = nullptr;
}

bool DesktopAdNetwork::isKnownPlacement(const std::string& name) {
    return name == "banner" || name == "interstitial" || name == "video";
}

void DesktopAdNetwork::deliver(std::function<void(Shared&)> event) {
    MainThreadQueue::getInstance()->post(
        [shared = shared_, event = std::move(event)] { event(*shared); });
}

void DesktopAdNetwork::init() {
    log("DesktopAdNetwork: house ads on the desktop");
    load("video");
}

void DesktopAdNetwork::load(const std::string& name) {
    if (!isKnownPlacement(name)) {
        deliver([name](Shared& s) {
            if (s.listener) {
                s.listener->adViewDidFailToReceiveAdWithError(name, "unknown placement");
            }
        });
        return;
    }
    deliver([name](Shared& s) {
        // Runs when the queue is drained, so isAvailable() does not turn true within the load()
        // call itself.
        s.loaded.insert(name);
        if (s.listener) {
            s.listener->adViewDidReceiveAd(name);
        }
    });
}

void DesktopAdNetwork::show(const std::string& name) {
    if (!isAvailable(name)) {
        log("DesktopAdNetwork: \"%s\" is not loaded; nothing shown", name.c_str());
        return;
    }
    if (name == "banner") {
        bannerShown_ = true;
        presenter_->showBanner();
        return;
    }
    // Tested before the placement is erased from `loaded`, so an ad refused here can still be
    // shown later.
    if (overlay_) {
        log("DesktopAdNetwork: \"%s\" is on screen; \"%s\" not shown", overlay_->placement.c_str(),
            name.c_str());
        return;
    }
    // A full-screen ad is used up by showing it.
    shared_->loaded.erase(name);
    AdOverlay overlay;
    overlay.placement = name;
    overlay.rewarded = name == "video";
    overlay.secondsLeft = overlay.rewarded ? kVideoSeconds : 0;
    overlay_ = overlay;
    watched_ = 0.f;
    presenter_->showOverlay(*overlay_);
    deliver([name](Shared& s) {
        if (s.listener) {
            s.listener->adViewWillPresentScreen(name);
        }
    });
}

void DesktopAdNetwork::hide(const std::string& name) {
    if (name == "banner") {
        if (bannerShown_) {
            presenter_->hideBanner();
        }
        // Banners stay in `loaded`, so a hidden one can be shown again without another load.
        bannerShown_ = false;
    } else if (overlay_ && overlay_->placement == name) {
        close();
    }
}

bool DesktopAdNetwork::isAvailable(const std::string& name) {
    return shared_->loaded.count(name) > 0;
}

void DesktopAdNetwork::tick(float dt) {
    // Written as !(dt > 0.f) so that a NaN step is rejected along with zero and negative ones.
    if (!overlay_ || !overlay_->rewarded || overlay_->rewardPaid || !(dt > 0.f)) {
        return;
    }
    watched_ += dt;
    // Rounds up to whole seconds: after 1.2 s watched, 3.8 remain and 4 is shown. At 5 s or more
    // the result is clamped to 0.
    int left = std::max(0, static_cast<int>(std::ceil(kVideoSeconds - watched_)));
    // Skips the presenter while the displayed second is unchanged; a first tick of 0.1 s still
    // gives 5.
    if (left == overlay_->secondsLeft && left > 0) {
        return;
    }
    overlay_->secondsLeft = left;
    if (left == 0) {
        // Stops later ticks at the guard above, so one showing pays once.
        overlay_->rewardPaid = true;
        std::string name = overlay_->placement;
        deliver([name](Shared& s) {
            if (s.listener) {
                s.listener->reward(name, "gold", 1);
            }
        });
    }
    presenter_->updateOverlay(*overlay_);
}

void DesktopAdNetwork::close() {
    if (!overlay_) {
        return;
    }
    std::string name = overlay_->placement;
    // Cleared before the event is queued, so a second close() returns early and a countdown cut
    // short can no longer pay.
    overlay_.reset();
    presenter_->hideOverlay();
    deliver([name](Shared& s) {
        if (s.listener) {
            s.listener->adViewWillDismissScreen(name);
        }
        // Read again because the listener may have been cleared during the previous callback.
        if (s.listener) {
            s.listener->adViewDidDismissScreen(name);
        }
    });
}

void DesktopAdNetwork::setPresenter(std::unique_ptr<AdPresenter> presenter) {
    presenter_ = presenter ? std::move(presenter) : std::make_unique<HeadlessAdPresenter>();
    // A new presenter starts with nothing on screen, so the banner and overlay are replayed to it;
    // the countdown keeps its place.
    if (bannerShown_) {
        presenter_->showBanner();
    }
    if (overlay_) {
        presenter_->showOverlay(*overlay_);
    }
}

} // namespace engine

#pragma once

#include <string>

namespace engine {

// What the desktop ad stand-in shows: a house ad (interstitial) or a rewarded panel with a
// countdown. The player can close either at any time; a rewarded panel closed before its
// countdown ends pays nothing.
struct AdOverlay {
    std::string placement;
    bool rewarded = false;
    int secondsLeft = 0; // rewarded only: whole seconds still to watch
    bool rewardPaid = false;
};

// Draws the stand-in's ads. The visual one is made of scene nodes and calls
// DesktopAdNetwork::tick() each frame and close() from its close button.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showOverlay(const AdOverlay& overlay) = 0;
    virtual void updateOverlay(const AdOverlay& overlay) = 0;
    virtual void hideOverlay() = 0;
};

// Shows nothing; remembers what would be on screen.
class HeadlessAdPresenter : public AdPresenter {
public:
    void showBanner() override { bannerVisible = true; }
    void hideBanner() override { bannerVisible = false; }
    void showOverlay(const AdOverlay& o) override {
        overlayVisible = true;
        overlay = o;
        ++overlaysShown;
    }
    void updateOverlay(const AdOverlay& o) override { overlay = o; }
    void hideOverlay() override { overlayVisible = false; }

    bool bannerVisible = false;
    bool overlayVisible = false;
    AdOverlay overlay;
    int overlaysShown = 0;
};

} // namespace engine

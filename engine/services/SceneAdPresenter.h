#pragma once

#include "engine/base/RefPtr.h"
#include "engine/services/AdPresenter.h"

#include <memory>
#include <string>

namespace engine {

class AdNetwork;
class DesktopAdNetwork;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Node;

// The desktop ads drawn with scene nodes over whatever scene is running: a banner strip at the
// foot of the screen, and a full-screen house ad or rewarded panel with a close box. While the
// panel is up it takes every touch, moves to a new scene when the scene is replaced, and runs
// the rewarded countdown on game time.
class SceneAdPresenter : public AdPresenter {
public:
    // Above anything a game puts in a scene.
    static constexpr int kOverlayZ = 1 << 30;

    SceneAdPresenter(DesktopAdNetwork& network, std::string fontFile);
    ~SceneAdPresenter() override;
    SceneAdPresenter(const SceneAdPresenter&) = delete;
    SceneAdPresenter& operator=(const SceneAdPresenter&) = delete;

    void showBanner() override;
    void hideBanner() override;
    void showOverlay(const AdOverlay& overlay) override;
    void updateOverlay(const AdOverlay& overlay) override;
    void hideOverlay() override;

    Node* banner() const { return banner_; }
    Node* overlay() const { return overlay_; }
    // The close box, in world points, for tests and for the player.
    Node* closeBox() const { return closeBox_; }
    Label* message() const { return message_; }

    static std::string messageFor(const AdOverlay& overlay);

private:
    std::string face() const;
    void frame(float dt);
    void keepOnStage();
    void updateSchedule();
    Node* makeBanner();
    Node* makeOverlay(const AdOverlay& overlay);
    void listen();
    // Lets a node go at the end of the frame: it may be inside its own touch handler.
    static void drop(RefPtr<Node>& node);

    DesktopAdNetwork& network_;
    std::string fontFile_;
    RefPtr<Node> banner_;
    RefPtr<Node> overlay_;
    Node* closeBox_ = nullptr;
    Label* message_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool scheduled_ = false;
};

// The desktop's stand-in ads drawn on the scene, for demonstrations (--demo-ads) and the tour.
std::unique_ptr<AdNetwork> makeDemoAdsOnScene(const std::string& fontFile);

} // namespace engine

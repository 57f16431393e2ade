#pragma once

#include "engine/scene/Node.h"

namespace engine::ui {

class Scale9Sprite;

// The keyboard focus as the player sees it: a soft glow round the focused item, drawn above
// everything on the scene. It fades in, glides to a new item and pulses when the item is
// pressed.
class FocusRing : public Node {
public:
    static constexpr const char* kPicture = "ui/focus_glow.png";
    // How far the picture reaches beyond the item's edge on each side, and the stretchable
    // middle of the picture.
    static constexpr float kReach = 28.f;
    static constexpr float kCapInset = 36.f;
    static constexpr float kGlideSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.12f;

    // Where the ring sits: the item's centre, size and turn (degrees, clockwise), in world
    // points.
    struct Placement {
        Vec2 centre;
        Size size;
        float rotation = 0.f;
    };

    static FocusRing* create();
    bool init() override;

    // Called every frame with where the item is now, so the ring keeps to a moving card.
    void follow(const Placement& target, float dt);
    // The next follow glides from where the ring is instead of jumping.
    void startGlide();
    void appear();
    void disappear();
    bool isLit() const { return lit_; }
    // Still finding its place, fading in or gliding: it moves on the next frames by itself.
    bool isSettling() const { return lit_ && (!placed_ || gliding_ || fade_ < 1.f); }
    void pulse();

    const Placement& placement() const { return shown_; }

protected:
    FocusRing() = default;

private:
    void apply();

    Scale9Sprite* glow_ = nullptr;
    Placement shown_;
    Placement glideFrom_;
    bool placed_ = false;
    bool gliding_ = false;
    float glideElapsed_ = 0.f;
    bool lit_ = false;
    float fade_ = 0.f; // 0 hidden .. 1 fully shown
};

} // namespace engine::ui

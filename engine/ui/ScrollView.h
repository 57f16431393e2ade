#pragma once

#include "engine/ui/DragLayout.h"

#include <deque>
#include <functional>

namespace engine {
class LayerColor;
}

namespace engine::ui {

// A vertical window onto an inner container taller than itself. The inner container's y is 0
// at the bottom end and −(I − V) at the top end (I its height, V the view's); it starts at the
// top. A drag moves it with the finger and, on release, it glides on and slows down; with bounce
// on it may be pulled past either end and springs back. Children added to the scroll view go
// into the inner container. A touch that starts on a button inside still presses it until the
// finger has moved kDragThreshold points; then the scroll view takes it over and the button
// reports CANCELED.
class ScrollView : public DragLayout {
public:
    enum class Direction { NONE, VERTICAL };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        SCROLLING_ENDED,
    };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kDragThreshold = 10.f;
    static constexpr float kBounceSeconds = 0.3f;
    // Speed lost per second while gliding, as a fraction kept: v · kGlideKeep^t.
    static constexpr float kGlideKeep = 0.05f;
    static constexpr float kAutoHideSeconds = 0.5f;
    // One notch of the mouse wheel, and how long the list takes to get there.
    static constexpr float kWheelStep = 130.f;
    static constexpr float kWheelSeconds = 0.15f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return barEnabled_; }
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const { return barWidth_; }
    // Distance of the bar from the view's right edge (x) and from its top and bottom (y).
    void setScrollBarPositionFromCorner(const Vec2& offset);
    void setScrollBarPositionFromCornerForVertical(const Vec2& offset) {
        setScrollBarPositionFromCorner(offset);
    }
    void setScrollBarColor(const Color3B& color);
    void setScrollBarOpacity(uint8_t opacity);
    void setScrollBarAutoHideEnabled(bool enabled);
    LayerColor* getScrollBar() const { return bar_; }

    // 0 is the top, 100 the bottom.
    void jumpToPercentVertical(float percent);
    void jumpToTop() { jumpToPercentVertical(0.f); }
    void jumpToBottom() { jumpToPercentVertical(100.f); }
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated) {
        scrollToPercentVertical(0, seconds, attenuated);
    }
    void scrollToBottom(float seconds, bool attenuated) {
        scrollToPercentVertical(100, seconds, attenuated);
    }
    float getScrolledPercentVertical() const;
    void stopAutoScroll();
    bool isScrolling() const { return mode_ != Mode::Idle; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // The wheel moves the list between the same two ends a drag settles on; notches in quick
    // succession add up.
    bool takesWheel() const override { return direction_ != Direction::NONE; }
    bool scrollByWheel(float dx, float dy) override;
    bool revealsClippedChildren() const override { return direction_ != Direction::NONE; }
    void revealWorldRect(const Rect& worldRect) override;

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildren() override;

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // While the list glides, bounces or scrolls by itself, or its bar is still to fade.
    bool wantsFrames() const override;

protected:
    ScrollView() = default;

private:
    enum class Mode { Idle, Dragging, Gliding, Bouncing, Auto };
    struct Sample {
        double time;
        float y;
    };

    float minY() const; // the top end
    float maxY() const { return 0.f; }
    float clampY(float y) const;
    float yForPercent(float percent) const;
    // Moves the inner container and reports what that crossed.
    void moveTo(float y);
    void startBounceBackIfNeeded();
    // Glides `dy` points on from where a glide in progress is heading, kept between the ends.
    // False when the list is held or has nowhere to go.
    bool glideWithinEnds(float dy, float seconds);
    void animateTo(float y, float seconds, bool attenuated);
    void report(EventType event);
    void layoutBar();
    void showBar();

    void handlePress(Touch* touch) override;
    bool handleMove(Touch* touch) override;
    bool isDragging() const override { return mode_ == Mode::Dragging; }
    void handleRelease(Touch* touch) override;

    Layout* inner_ = nullptr;
    LayerColor* bar_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool inertia_ = true;
    EventCallback eventCallback_;

    bool barEnabled_ = true;
    bool barAutoHide_ = true;
    float barWidth_ = 4.f;
    Vec2 barCorner_{20.f, 20.f};
    uint8_t barOpacity_ = 100;
    float barIdle_ = 0.f;

    Mode mode_ = Mode::Idle;
    double clock_ = 0.0;
    int touchId_ = -1;
    bool pressed_ = false;
    float lastTouchY_ = 0.f;
    std::deque<Sample> samples_;
    float velocity_ = 0.f;
    float animFrom_ = 0.f;
    float animTo_ = 0.f;
    float animSeconds_ = 0.f;
    float animElapsed_ = 0.f;
    bool animAttenuated_ = true;
};

} // namespace engine::ui

#pragma once

#include "engine/ui/DragLayout.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// Pages side by side, one view wide. A horizontal drag moves them with the finger; on release
// they settle on the page the drag points to (a drag of more than kTurnFraction of the width
// turns one page). A touch that starts on a button inside a page still presses it until the
// finger has moved kDragThreshold points; then the page view takes the touch over and the
// button reports CANCELED. A quick flick turns a page too. TURNING is reported when the pages
// settle on another page than the one they last settled on.
class PageView : public DragLayout {
public:
    enum class EventType { TURNING };
    enum class Direction { HORIZONTAL };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kDragThreshold = 10.f;
    static constexpr float kTurnFraction = 0.15f;
    static constexpr float kScrollSeconds = 0.3f;
    // A release at least this fast (points per second) turns a page however short the drag.
    static constexpr float kFlickSpeed = 600.f;

    static PageView* create();
    bool init() override;

    void setDirection(Direction) {}
    Direction getDirection() const { return Direction::HORIZONTAL; }

    void addPage(Layout* page);
    // An index past the end appends.
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Layout*>& getPages() const { return pages_; }
    size_t getPageCount() const { return pages_.size(); }
    Layout* getItem(int index) const;

    // Glides to the page (clamped to the pages there are).
    void scrollToPage(int index);
    void scrollToPage(int index, float seconds);
    // Shows the page at once; reports nothing.
    void setCurrentPageIndex(int index);
    // The page shown, or being glided to. 0 without pages.
    int getCurrentPageIndex() const { return currentIndex_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // A notch of the wheel (down or right: the next page) turns one page, as a drag would;
    // a touchpad's fractions add up to a notch.
    bool takesWheel() const override { return !pages_.empty(); }
    bool scrollByWheel(float dx, float dy) override;

    Layout* getInnerContainer() const { return inner_; }
    bool isScrolling() const { return animating_ || dragging_; }

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // While the pages glide to a page; a drag moves with the finger's events.
    bool wantsFrames() const override { return animating_; }

protected:
    PageView() = default;

private:
    void layoutPages();
    float offsetOf(int index) const;
    float pageWidth() const { return contentSize_.width; }
    int clampIndex(int index) const;
    void setOffset(float x);
    void handlePress(Touch* touch) override;
    bool handleMove(Touch* touch) override;
    bool isDragging() const override { return dragging_; }
    void handleRelease(Touch* touch) override;
    void settled();
    int nearestPage() const;
    // From the moves of the last tenth of a second; 0 when the finger rested.
    float releaseSpeed();

    Layout* inner_ = nullptr;
    std::vector<Layout*> pages_;
    int currentIndex_ = 0;
    int settledIndex_ = 0;
    EventCallback eventCallback_;

    int touchId_ = -1;
    bool dragging_ = false;
    float lastTouchX_ = 0.f;
    double clock_ = 0.0;
    std::deque<std::pair<double, float>> moves_; // (time, x) of the last tenth of a second
    float rawOffset_ = 0.f;
    bool caught_ = false; // the touch began while the pages were gliding
    int dragBase_ = 0;    // the page a drag counts from

    float wheelTurn_ = 0.f;

    bool animating_ = false;
    float animFrom_ = 0.f;
    float animTo_ = 0.f;
    float animSeconds_ = 0.f;
    float animElapsed_ = 0.f;
};

} // namespace engine::ui

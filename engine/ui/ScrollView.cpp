/*
 * Scrolls an inner layout vertically inside a clipped view, with a bar that follows. The inner y
 * runs from minY(), where the top of the content shows, up to maxY(), where its bottom shows. A
 * touch passes through handlePress(), handleMove() and handleRelease(), which ends in a glide, a
 * bounce or rest; update() then carries the motion on according to mode_. Motion goes through
 * moveTo(), which keeps the bar in step and reports events, whereas the jump and size setters
 * place the layout silently. Handlers may change the view during a report, so state is set or read
 * again around those calls.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr int kBarZ = 100000;
constexpr double kVelocityWindow = 0.1;    // seconds of moves that set the release speed
constexpr float kStopSpeed = 5.f;          // points per second: slower than this is still
// The share of the speed left after one second, used as pow(keep, dt): the speed falls to a tenth
// every 0.2 s.
constexpr float kOverscrollKeep = 1e-5f;   // how fast a glide past an end slows down
constexpr float kOverscrollSpeed = 30.f;   // below this a glide past an end springs back
constexpr float kMaxOverscroll = 0.25f;    // of the view's height, while gliding
constexpr float kMaxDragOverscroll = 0.5f; // of the view's height, while dragging
constexpr float kBarFadeSeconds = 0.2f;
} // namespace

ScrollView* ScrollView::create() {
    return finishCreate(new (std::nothrow) ScrollView(), [](ScrollView* s) { return s->init(); });
}

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    inner_ = Layout::create();
    bar_ = LayerColor::create(Color4B(255, 255, 255, 255), barWidth_, 0.f);
    if (inner_ == nullptr || bar_ == nullptr) {
        return false;
    }
    // The base addChild() is named because this class's own versions put children into inner_,
    // which would make inner_ its own child.
    Layout::addChild(inner_, 0);
    Layout::addChild(bar_, kBarZ);
    bar_->setOpacity(0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// --- children go inside -------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeAllChildren() {
    // Empties the content alone: inner_ and bar_ are children of the view itself and stay, as do
    // the inner size and position.
    inner_->removeAllChildren();
}

// --- geometry ---------------------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Before init() has made the inner layout there is nothing to fit.
    if (inner_ == nullptr) {
        return;
    }
    Size in = inner_->getContentSize();
    // The content grows to fill the view but does not shrink here: a view of 300 raises an inner
    // height of 200 to 300, while 1000 stays 1000.
    inner_->setContentSize(Size(std::max(in.width, size.width), std::max(in.height, size.height)));
    // The ends depend on both heights, so the old position may now lie past one of them.
    inner_->setPositionY(clampY(inner_->getPositionY()));
    layoutBar();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    Size fitted(std::max(size.width, contentSize_.width),
                std::max(size.height, contentSize_.height));
    inner_->setContentSize(fitted);
    // Kept with its top at the view's top.
    stopAutoScroll();
    inner_->setPosition(0.f, minY());
    layoutBar();
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // The x is dropped, since scrolling is vertical. The y is taken as given, without clamping or
    // events, so the caller answers for its range.
    inner_->setPosition(0.f, position.y);
    layoutBar();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

float ScrollView::minY() const {
    // Positions are measured from the lower left, so a view of 300 with content of 1000 needs y =
    // -700 to bring the two tops together. Content no taller than the view gives 0.
    return std::min(0.f, contentSize_.height - inner_->getContentSize().height);
}

float ScrollView::clampY(float y) const {
    return std::clamp(y, minY(), maxY());
}

float ScrollView::yForPercent(float percent) const {
    float p = std::clamp(percent, 0.f, 100.f);
    // With minY() at -700, 0 percent gives -700, 25 gives -525 and 100 gives 0.
    return minY() * (1.f - p / 100.f);
}

float ScrollView::getScrolledPercentVertical() const {
    float lo = minY();
    // Content that fits has no distance to scroll, and lo would be a zero divisor below.
    if (lo >= 0.f) {
        return 0.f;
    }
    return std::clamp((1.f - inner_->getPositionY() / lo) * 100.f, 0.f, 100.f);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // A glide left running would overwrite the jump at the next update. No event is reported.
    stopAutoScroll();
    inner_->setPositionY(yForPercent(percent));
    layoutBar();
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    animateTo(yForPercent(percent), seconds, attenuated);
    if (mode_ == Mode::Bouncing) {
        mode_ = Mode::Auto;
    }
}

void ScrollView::stopAutoScroll() {
    // Leaves the list where it is, even past an end, and reports nothing; callers that need
    // SCROLLING_ENDED send it themselves.
    mode_ = Mode::Idle;
    velocity_ = 0.f;
}

// --- motion -----------------------------------------------------------------------------------

void ScrollView::report(EventType event) {
    if (eventCallback_) {
        // The handler may replace eventCallback_ while it runs, so a copy is called.
        EventCallback callback = eventCallback_;
        callback(this, event);
    }
}

void ScrollView::moveTo(float y) {
    float old = inner_->getPositionY();
    if (y == old) {
        return;
    }
    inner_->setPositionY(y);
    // The bar is placed before the report, so a handler sees position and bar in agreement.
    layoutBar();
    showBar();
    const RefPtr<ScrollView> self(this); // a handler may remove the view
    report(EventType::SCROLLING);
    // Read after the first report, because its handler may have changed the sizes. With top at
    // -700, moves from -690 to -710 and from -720 to -700 both report the top, but one from -720
    // to -650 does not.
    float top = minY(), bottom = maxY();
    // Reaching an end from inside, or landing on it on the way back from past it.
    if ((old > top && y <= top) || (old < top && y == top)) {
        report(EventType::SCROLL_TO_TOP);
    }
    if ((old < bottom && y >= bottom) || (old > bottom && y == bottom)) {
        report(EventType::SCROLL_TO_BOTTOM);
    }
}

void ScrollView::animateTo(float y, float seconds, bool attenuated) {
    animFrom_ = inner_->getPositionY();
    animTo_ = y;
    animSeconds_ = std::max(seconds, 0.f);
    animElapsed_ = 0.f;
    animAttenuated_ = attenuated;
    velocity_ = 0.f;
    mode_ = Mode::Auto;
    if (animSeconds_ == 0.f) {
        // Idle is set before the move, so a scroll started by a handler during moveTo() is not
        // overwritten afterwards. This path sends no SCROLLING_ENDED.
        mode_ = Mode::Idle;
        moveTo(y);
    }
}

void ScrollView::startBounceBackIfNeeded() {
    float y = inner_->getPositionY();
    if (y < minY()) {
        report(EventType::BOUNCE_TOP);
        animateTo(minY(), kBounceSeconds, true);
        // Must follow animateTo(), which sets Auto. wantsFrames() and update() treat the two
        // alike, but glideWithinEnds() builds on the target of an Auto motion only.
        mode_ = Mode::Bouncing;
    } else if (y > maxY()) {
        report(EventType::BOUNCE_BOTTOM);
        animateTo(maxY(), kBounceSeconds, true);
        mode_ = Mode::Bouncing;
    } else {
        mode_ = Mode::Idle;
        report(EventType::SCROLLING_ENDED);
    }
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    // A release may not arrive after leaving the scene, and the old id would make handlePress()
    // refuse other fingers. Any motion is cut short inside the ends, without events.
    touchId_ = -1;
    pressed_ = false;
    if (mode_ != Mode::Idle) {
        mode_ = Mode::Idle;
        inner_->setPositionY(clampY(inner_->getPositionY()));
    }
    Layout::onExit();
}

bool ScrollView::wantsFrames() const {
    if (mode_ == Mode::Gliding || mode_ == Mode::Bouncing || mode_ == Mode::Auto) {
        return true;
    }
    // At rest, frames are needed just while the bar has still to fade; a drag is moved by touch
    // events and asks for none.
    return barEnabled_ && barAutoHide_ && mode_ == Mode::Idle && !pressed_ && bar_->isVisible() &&
           bar_->getOpacity() > 0;
}

void ScrollView::update(float dt) {
    clock_ += dt;
    // Handlers called from moveTo() and report() may remove the view, and the code after them
    // still uses its members.
    const RefPtr<ScrollView> self(this);
    switch (mode_) {
    case Mode::Idle:
    case Mode::Dragging:
        break;
    case Mode::Gliding: {
        float y = inner_->getPositionY() + velocity_ * dt;
        bool outside = y < minY() || y > maxY();
        // Without bounce the glide stops dead on the end it reached.
        if (outside && !bounce_) {
            moveTo(clampY(y));
            mode_ = Mode::Idle;
            velocity_ = 0.f;
            report(EventType::SCROLLING_ENDED);
            break;
        }
        // How far past the nearer end: with minY() at -700, a y of -760 gives 60.
        float over = outside ? std::max(minY() - y, y - maxY()) : 0.f;
        // A power of dt makes the slowing independent of the frame rate: two half steps multiply
        // to the same factor as one whole step.
        velocity_ *= std::pow(outside ? kOverscrollKeep : kGlideKeep, dt);
        moveTo(y);
        // Turns back when the glide has nearly run out or has gone a quarter of the view too far,
        // which is 100 points in a view of 400.
        if (outside && (std::fabs(velocity_) < kOverscrollSpeed ||
                        over > contentSize_.height * kMaxOverscroll)) {
            velocity_ = 0.f;
            startBounceBackIfNeeded();
        } else if (!outside && std::fabs(velocity_) < kStopSpeed) {
            velocity_ = 0.f;
            mode_ = Mode::Idle;
            report(EventType::SCROLLING_ENDED);
        }
        break;
    }
    case Mode::Bouncing:
    case Mode::Auto: {
        animElapsed_ += dt;
        float t = animSeconds_ > 0.f ? std::min(animElapsed_ / animSeconds_, 1.f) : 1.f;
        // Attenuated motion starts fast and ends slowly: at half the time it has covered 87.5% of
        // the way.
        float eased = animAttenuated_ ? 1.f - (1.f - t) * (1.f - t) * (1.f - t) : t;
        moveTo(animFrom_ + (animTo_ - animFrom_) * eased);
        // The mode is checked again because a handler inside moveTo() may have stopped the motion,
        // and then no end is to be reported here.
        if (t >= 1.f && (mode_ == Mode::Bouncing || mode_ == Mode::Auto)) {
            mode_ = Mode::Idle;
            report(EventType::SCROLLING_ENDED);
        }
        break;
    }
    }
    // The bar fades out once nothing moves.
    if (barEnabled_ && barAutoHide_ && mode_ == Mode::Idle && !pressed_) {
        barIdle_ += dt;
        // Stays at or below 0 for kAutoHideSeconds, then reaches 1 within kBarFadeSeconds. At 0.1
        // s into the fade, an opacity of 200 has become 100. showBar() starts the count again.
        float fade = (barIdle_ - kAutoHideSeconds) / kBarFadeSeconds;
        if (fade > 0.f) {
            bar_->setOpacity(uint8_t(float(barOpacity_) * std::max(0.f, 1.f - fade)));
        }
    }
}

// --- wheel and keyboard -------------------------------------------------------------------------

bool ScrollView::glideWithinEnds(float dy, float seconds) {
    if (pressed_ || direction_ == Direction::NONE) {
        return false; // a finger (or the mouse button) holds the list
    }
    const float now = inner_->getPositionY();
    // Steps add up from the target of a running scroll: at -100 on the way to -160, another -60
    // aims at -220, not -160. From past an end they count from that end.
    const float from = mode_ == Mode::Auto ? animTo_ : clampY(now);
    const float target = clampY(from + dy);
    // Nothing left to cover, as at an end. A motion still under way is stopped and reported as
    // ended, and false tells the caller that no glide began.
    if (target == now) {
        if (mode_ != Mode::Idle) {
            stopAutoScroll();
            report(EventType::SCROLLING_ENDED);
        }
        return false;
    }
    showBar();
    animateTo(target, seconds, true);
    return true;
}

bool ScrollView::scrollByWheel(float, float dy) {
    // Turned away from the player: towards the top end, where the inner container is lowest.
    return dy != 0.f && glideWithinEnds(-dy * kWheelStep, kWheelSeconds);
}

void ScrollView::revealWorldRect(const Rect& worldRect) {
    constexpr float kMargin = 16.f;
    Rect local = getWorldToNodeTransform().apply(worldRect);
    // Where it will be once a glide in progress ends: the step goes on from there.
    const float now = inner_->getPositionY();
    // The rectangle sits on the inner layout and moves with it, so the distance still to glide is
    // added before it is compared with the view.
    local.origin.y += (mode_ == Mode::Auto ? animTo_ : clampY(now)) - now;
    const float view = contentSize_.height;
    float dy = 0.f;
    // In a view of 400, a rectangle from 390 to 430 needs 384 - 430 = -46. The lower edge is
    // tested first, so one too tall for the view has that edge brought in.
    if (local.getMinY() < kMargin) {
        dy = kMargin - local.getMinY();
    } else if (local.getMaxY() > view - kMargin) {
        dy = view - kMargin - local.getMaxY();
    }
    if (dy != 0.f) {
        glideWithinEnds(dy, 0.2f);
    }
}

// --- scroll bar ---------------------------------------------------------------------------------

void ScrollView::setScrollBarEnabled(bool enabled) {
    barEnabled_ = enabled;
    bar_->setVisible(enabled);
    // Decides visibility once more, since an enabled bar stays hidden while the content fits.
    layoutBar();
}

void ScrollView::setScrollBarWidth(float width) {
    barWidth_ = std::max(width, 0.f);
    layoutBar();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& offset) {
    barCorner_ = offset;
    layoutBar();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    bar_->setColor(color);
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    barOpacity_ = opacity;
    // With auto-hide on, the new value waits for the next showBar() or fade step, so that setting
    // it does not make a hidden bar appear.
    if (!barAutoHide_) {
        bar_->setOpacity(opacity);
    }
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    barAutoHide_ = enabled;
    // Auto-hide starts with the bar hidden until something moves; without it the bar is shown at
    // full strength at once.
    bar_->setOpacity(enabled ? 0 : barOpacity_);
}

void ScrollView::showBar() {
    barIdle_ = 0.f;
    if (barEnabled_) {
        bar_->setOpacity(barOpacity_);
    }
}

void ScrollView::layoutBar() {
    // Size changes can come before init() has made both parts.
    if (bar_ == nullptr || inner_ == nullptr) {
        return;
    }
    float view = contentSize_.height;
    float total = inner_->getContentSize().height;
    float track = std::max(view - 2.f * barCorner_.y, 0.f);
    // The bar covers the same share of the track as the view does of the content. View 400,
    // content 1600 and a corner offset of 20 give a track of 360 and a length of 90; at 50 percent
    // it starts 135 below the track's top, at y 155.
    float length = total > 0.f ? track * std::min(view / total, 1.f) : track;
    // Long content would make the bar a speck, so it is at least twice as long as wide, though no
    // longer than the track.
    length = std::min(std::max(length, barWidth_ * 2.f), track);
    float fromTop = (track - length) * getScrolledPercentVertical() / 100.f;
    bar_->setContentSize(Size(barWidth_, length));
    bar_->setPosition(contentSize_.width - barCorner_.x - barWidth_,
                      view - barCorner_.y - fromTop - length);
    bar_->setVisible(barEnabled_ && minY() < 0.f);
}

// --- touches ----------------------------------------------------------------------------------

void ScrollView::handlePress(Touch* touch) {
    if (touchId_ != -1 && touchId_ != touch->getId()) {
        return; // one finger at a time
    }
    touchId_ = touch->getId();
    pressed_ = true;
    lastTouchY_ = touch->getLocation().y;
    samples_.clear();
    // Samples hold the list's position and not the finger's, so the release speed includes the
    // slower pace past an end.
    samples_.push_back({clock_, inner_->getPositionY()});
    // A finger on a moving list stops it where it is.
    bool wasMoving = mode_ == Mode::Gliding || mode_ == Mode::Auto || mode_ == Mode::Bouncing;
    // Dragging from the start skips the threshold in handleMove(), and lets handleRelease() finish
    // the interrupted motion even if the finger has not moved.
    mode_ = wasMoving ? Mode::Dragging : Mode::Idle;
    velocity_ = 0.f;
}

bool ScrollView::handleMove(Touch* touch) {
    if (touch->getId() != touchId_ || direction_ == Direction::NONE) {
        return false;
    }
    float ty = touch->getLocation().y;
    if (mode_ != Mode::Dragging) {
        if (std::fabs(ty - touch->getStartLocation().y) < kDragThreshold) {
            return false;
        }
        // lastTouchY_ still holds the press position, so the first step covers the whole distance
        // since then.
        mode_ = Mode::Dragging;
    }
    float dy = ty - lastTouchY_;
    lastTouchY_ = ty;
    float y = inner_->getPositionY();
    float target = y + dy;
    if (!bounce_) {
        target = clampY(target);
    } else if (target < minY() || target > maxY()) {
        // Past an end the list follows at half speed, up to half a view.
        target = y + dy * 0.5f;
        // In a view of 400 the list can be pulled 200 points past an end, and a finger step of 20
        // moves it 10.
        float limit = contentSize_.height * kMaxDragOverscroll;
        target = std::clamp(target, minY() - limit, maxY() + limit);
    }
    moveTo(target);
    samples_.push_back({clock_, target});
    // Old samples go as new ones come, but two are kept; handleRelease() applies the window
    // strictly.
    while (samples_.size() > 2 && samples_.front().time < clock_ - kVelocityWindow) {
        samples_.pop_front();
    }
    return true;
}

void ScrollView::handleRelease(Touch* touch) {
    if (touch->getId() != touchId_) {
        return;
    }
    touchId_ = -1;
    pressed_ = false;
    // A touch that did not become a drag was a tap, and reports nothing.
    if (mode_ != Mode::Dragging) {
        return;
    }
    float y = inner_->getPositionY();
    velocity_ = 0.f;
    // After a finger has rested longer than the window no sample is left, and the speed stays 0.
    while (!samples_.empty() && samples_.front().time < clock_ - kVelocityWindow) {
        samples_.pop_front();
    }
    // clock_ stands still between updates, so samples of the present time give no span to divide
    // by. A move from -300 to -250 in 0.05 s gives a speed of 1000.
    if (inertia_ && !samples_.empty() && samples_.front().time < clock_) {
        velocity_ = float((y - samples_.front().y) / (clock_ - samples_.front().time));
    }
    samples_.clear();
    // Past an end the list springs back whatever the release speed was.
    if (y < minY() || y > maxY()) {
        velocity_ = 0.f;
        startBounceBackIfNeeded();
    } else if (std::fabs(velocity_) > kStopSpeed) {
        mode_ = Mode::Gliding;
    } else {
        velocity_ = 0.f;
        mode_ = Mode::Idle;
        report(EventType::SCROLLING_ENDED);
    }
}

} // namespace engine::ui

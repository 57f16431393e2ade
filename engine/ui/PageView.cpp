/*
 * Shows a row of pages by sliding one inner layout sideways: page i is in view when the inner x is
 * -width * i. Touches move that x directly; releases, wheel notches and callers go through
 * scrollToPage(), which sets a target that update() glides to, and settled() then reports TURNING
 * if the page differs from the last settled one. currentIndex_ is the target, while settledIndex_
 * lags behind it until the glide ends. Updates must run from onEnter() to onExit(), since they
 * also drive clock_, from which release speeds are measured.
 */
#include "engine/ui/PageView.h"

#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

PageView* PageView::create() {
    return finishCreate(new (std::nothrow) PageView(), [](PageView* p) { return p->init(); });
}

bool PageView::init() {
    if (!Layout::init()) {
        return false;
    }
    inner_ = Layout::create();
    if (inner_ == nullptr) {
        return false;
    }
    Layout::addChild(inner_);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void PageView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // inner_ is null until init() has made it, so a size set before that reaches the base alone.
    if (inner_ != nullptr) {
        layoutPages();
    }
}

void PageView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void PageView::onExit() {
    unscheduleUpdate();
    // The release may not arrive once the view has left the scene, and a stale id would make
    // handlePress() turn other fingers away. A broken-off drag snaps back to currentIndex_ and
    // reports nothing.
    touchId_ = -1;
    if (dragging_) {
        dragging_ = false;
        setCurrentPageIndex(currentIndex_);
    }
    Layout::onExit();
}

Layout* PageView::getItem(int index) const {
    return index >= 0 && index < int(pages_.size()) ? pages_[index] : nullptr;
}

void PageView::addPage(Layout* page) {
    insertPage(page, int(pages_.size()));
}

void PageView::insertPage(Layout* page, int index) {
    if (page == nullptr || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) {
        return;
    }
    index = std::clamp(index, 0, int(pages_.size()));
    pages_.insert(pages_.begin() + index, page);
    inner_->addChild(page);
    layoutPages();
}

void PageView::removePage(Layout* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) {
        return;
    }
    pages_.erase(it);
    inner_->removeChild(page, true);
    // Both indices are clamped alike, so removing the last page while it is shown moves to its
    // neighbour without a TURNING.
    currentIndex_ = clampIndex(currentIndex_);
    settledIndex_ = clampIndex(settledIndex_);
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (Layout* page = getItem(index)) {
        removePage(page);
    }
}

void PageView::removeAllPages() {
    for (Layout* page : pages_) {
        inner_->removeChild(page, true);
    }
    pages_.clear();
    currentIndex_ = settledIndex_ = 0;
    layoutPages();
}

void PageView::layoutPages() {
    float w = pageWidth();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setPosition(w * float(i), 0.f);
    }
    inner_->setContentSize(
        Size(w * float(std::max<size_t>(pages_.size(), 1)), contentSize_.height));
    // A drag or glide owns the offset while it lasts; otherwise a new width shifts the offset so
    // that the same page stays in view.
    if (!animating_ && !dragging_) {
        setOffset(offsetOf(currentIndex_));
    }
}

float PageView::offsetOf(int index) const {
    return -pageWidth() * float(index);
}

int PageView::clampIndex(int index) const {
    return pages_.empty() ? 0 : std::clamp(index, 0, int(pages_.size()) - 1);
}

void PageView::setOffset(float x) {
    inner_->setPositionX(x);
}

void PageView::setCurrentPageIndex(int index) {
    animating_ = false;
    dragging_ = false;
    // settledIndex_ moves along, so a later glide to this same page finds nothing to report.
    currentIndex_ = settledIndex_ = clampIndex(index);
    setOffset(offsetOf(currentIndex_));
}

void PageView::scrollToPage(int index) {
    scrollToPage(index, kScrollSeconds);
}

void PageView::scrollToPage(int index, float seconds) {
    if (pages_.empty()) {
        return;
    }
    currentIndex_ = clampIndex(index);
    animFrom_ = inner_->getPositionX();
    animTo_ = offsetOf(currentIndex_);
    animSeconds_ = std::max(seconds, 0.f);
    animElapsed_ = 0.f;
    animating_ = true;
    // Finishes here when there is no time or no distance; update() divides by animSeconds_, so a
    // zero must not reach it.
    if (animSeconds_ == 0.f || animFrom_ == animTo_) {
        animating_ = false;
        setOffset(animTo_);
        settled();
    }
}

void PageView::update(float dt) {
    // Counted even while nothing glides, because handlePress() and releaseSpeed() read it.
    clock_ += dt;
    if (!animating_) {
        return;
    }
    animElapsed_ += dt;
    float t = std::min(animElapsed_ / animSeconds_, 1.f);
    float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t); // ease out
    setOffset(animFrom_ + (animTo_ - animFrom_) * eased);
    if (t >= 1.f) {
        animating_ = false;
        settled();
    }
}

void PageView::settled() {
    if (settledIndex_ == currentIndex_) {
        return;
    }
    settledIndex_ = currentIndex_;
    if (eventCallback_) {
        const RefPtr<PageView> self(this); // the handler may remove the page view
        // Called through a copy, so the handler may replace eventCallback_ while it runs.
        EventCallback callback = eventCallback_;
        callback(this, EventType::TURNING);
    }
}

bool PageView::scrollByWheel(float dx, float dy) {
    if (touchId_ != -1 || pages_.empty()) {
        return false; // a finger holds the pages
    }
    const float turn = dx - dy;
    if (turn == 0.f) {
        return false;
    }
    if ((turn > 0.f) != (wheelTurn_ > 0.f)) {
        wheelTurn_ = 0.f; // turned back: start counting again
    }
    // Steps of 0.4 turn the page on the third (1.2); the 0.2 left over is dropped by the reset
    // below.
    wheelTurn_ += turn;
    if (std::fabs(wheelTurn_) < 1.f) {
        return false;
    }
    // currentIndex_ is already the target of a running glide, so a second notch goes one page
    // further.
    const int target = clampIndex(currentIndex_ + (wheelTurn_ > 0.f ? 1 : -1));
    wheelTurn_ = 0.f;
    if (target == currentIndex_) {
        return false;
    }
    scrollToPage(target);
    return true;
}

// --- touches ----------------------------------------------------------------------------------

void PageView::handlePress(Touch* touch) {
    if (touchId_ != -1 && touchId_ != touch->getId()) {
        return; // one finger at a time
    }
    touchId_ = touch->getId();
    dragging_ = false;
    lastTouchX_ = touch->getLocation().x;
    moves_.clear();
    moves_.emplace_back(clock_, lastTouchX_);
    // rawOffset_ undoes the halving of handleMove(): with first at 0, pages caught at 40 give 80,
    // which the next move halves to 40 again, so nothing jumps.
    float offset = inner_->getPositionX();
    float first = offsetOf(0);
    float last = offsetOf(std::max(int(pages_.size()) - 1, 0));
    // Where the finger would have put the pages without the resistance past the ends.
    rawOffset_ = offset > first  ? first + (offset - first) * 2.f
                 : offset < last ? last + (offset - last) * 2.f
                                 : offset;
    caught_ = animating_;
    dragBase_ = currentIndex_;
    if (animating_) {
        // Caught in flight: the finger holds the pages where they are, and a drag from there
        // counts from the page nearest to them.
        animating_ = false;
        dragging_ = true;
        dragBase_ = nearestPage();
    }
}

int PageView::nearestPage() const {
    float w = pageWidth();
    return w > 0.f ? clampIndex(int(std::lround(-inner_->getPositionX() / w))) : currentIndex_;
}

bool PageView::handleMove(Touch* touch) {
    if (touch->getId() != touchId_) {
        return false;
    }
    float x = touch->getLocation().x;
    if (!dragging_) {
        if (std::fabs(x - touch->getStartLocation().x) < kDragThreshold) {
            return false;
        }
        // lastTouchX_ is still the press position here, so the first step takes in the whole
        // threshold distance.
        dragging_ = true;
    }
    rawOffset_ += x - lastTouchX_;
    lastTouchX_ = x;
    moves_.emplace_back(clock_, x);
    // Past the first or the last page the pages follow at half speed.
    float first = offsetOf(0);
    float last = offsetOf(std::max(int(pages_.size()) - 1, 0));
    float shown = rawOffset_;
    if (shown > first) {
        shown = first + (shown - first) * 0.5f;
    } else if (shown < last) {
        shown = last + (shown - last) * 0.5f;
    }
    setOffset(shown);
    return true;
}

void PageView::handleRelease(Touch* touch) {
    if (touch->getId() != touchId_) {
        return;
    }
    touchId_ = -1;
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    if (caught_ &&
        std::fabs(touch->getLocation().x - touch->getStartLocation().x) < kDragThreshold) {
        scrollToPage(nearestPage()); // held and let go: the nearest page
        return;
    }
    float moved = inner_->getPositionX() - offsetOf(dragBase_);
    int target = dragBase_;
    // At a width of 400 the turn is 60: a move of -70 rounds to 0 pages but is raised to 1, and
    // -650 rounds 1.6 to 2.
    float turn = pageWidth() * kTurnFraction;
    if (moved < -turn) {
        // How many pages the drag has passed, rounded, and at least one.
        target = dragBase_ + std::max(1, int(std::lround(-moved / pageWidth())));
    } else if (moved > turn) {
        target = dragBase_ - std::max(1, int(std::lround(moved / pageWidth())));
    } else if (float speed = releaseSpeed(); speed != 0.f) {
        // The flick must agree with the side the pages have moved to, so a quick jerk back towards
        // the base page returns to it.
        if (speed <= -kFlickSpeed && moved < 0.f) {
            target = dragBase_ + 1;
        } else if (speed >= kFlickSpeed && moved > 0.f) {
            target = dragBase_ - 1;
        }
    }
    scrollToPage(target);
}

float PageView::releaseSpeed() {
    constexpr double kWindow = 0.1; // seconds of moves that count
    while (!moves_.empty() && moves_.front().first < clock_ - kWindow) {
        moves_.pop_front();
    }
    float speed = 0.f;
    // clock_ stands still between updates, so a move sampled at the present time leaves no span to
    // divide by. A drag from x 200 to 150 in 0.05 s gives -1000; once the old moves are dropped, a
    // rested finger gives 0.
    if (!moves_.empty() && moves_.front().first < clock_) {
        speed = float((lastTouchX_ - moves_.front().second) / (clock_ - moves_.front().first));
    }
    moves_.clear();
    return speed;
}

} // namespace engine::ui

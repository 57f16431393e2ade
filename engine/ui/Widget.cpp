/*
 * Turns the touches of a one-by-one listener into BEGAN, MOVED, ENDED and CANCELED reports and
 * into the normal, pressed or disabled look. Each phase goes first to the nearest intercepting
 * ancestor, which may take the touch over, and only then to the widget's own callback.
 * touchActive_, takenOver_ and beganReported_ carry the state of one touch from phase to phase, so
 * the order in which they are set and read matters. Hit tests work in world space and respect
 * clipping ancestors, and drawing skips widgets outside the current clip.
 */
#include "engine/ui/Widget.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/ClipStack.h"

namespace engine::ui {

Widget* Widget::create() {
    return finishCreate(new (std::nothrow) Widget(), [](Widget* w) { return w->init(); });
}

bool Widget::init() {
    setAnchorPoint(Vec2::kAnchorMiddle);
    return true;
}

Widget::Widget() = default;

Widget::~Widget() {
    if (touchListener_ != nullptr) {
        // The listener's lambdas hold a bare `this`, so it must leave the dispatcher before the
        // widget is gone.
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
    }
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    refreshPressState();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    refreshPressState();
}

void Widget::setHighlighted(bool highlighted) {
    // Moves call this over and over; the look hooks run only when the state flips.
    if (highlighted_ == highlighted) {
        return;
    }
    highlighted_ = highlighted;
    refreshPressState();
}

void Widget::refreshPressState() {
    // Disabled wins over pressed: with enabled_ false and highlighted_ true the disabled look
    // shows. highlighted_ is kept, so enabling again brings back the pressed look.
    if (!bright_ || !enabled_) {
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(swallowTouches_);
        touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    } else if (touchListener_ != nullptr) {
        dispatcher->removeEventListener(touchListener_);
        touchListener_.reset();
        // Turning touch off in mid-press forgets the touch and drops the pressed look; the
        // callback gets no CANCELED from here.
        touchActive_ = false;
        takenOver_ = false;
        setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_ != nullptr) {
        touchListener_->setSwallowTouches(swallow);
    }
}

void Widget::onEnter() {
    Node::onEnter();
    // A clean-up (removal with cleanup, or a director reset) drops node listeners; a widget that
    // is added again still takes touches.
    if (touchListener_ != nullptr && !touchListener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            touchListener_, this);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    AffineTransform toWorld = getNodeToWorldTransform();
    if (!toWorld.isInvertible()) {
        return false; // seen edge-on: nothing to touch
    }
    // The point is brought into the widget's own space, so scale and rotation need no special
    // case. With a 100 wide widget drawn at scale 2, a point 150 to the right of its left edge
    // becomes 75 and hits.
    Vec2 local = toWorld.inverted().apply(worldPoint);
    return Rect(Vec2::kZero, contentSize_).containsPoint(local);
}

Rect Widget::clippingRectInWorld() const {
    return getNodeToWorldTransform().apply(Rect(Vec2::kZero, contentSize_));
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // The walk starts at the parent, so the widget's own clipping doesn't count. Plain nodes on
    // the way are stepped over, not treated as the end.
    for (Node* p = parent_; p != nullptr; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w != nullptr && w->clipsChildren() &&
            !w->clippingRectInWorld().containsPoint(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::pointCounts(const Vec2& worldPoint) const {
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::findInterceptor() const {
    // The nearest interceptor wins; with one list inside another, only the inner one is told.
    for (Node* p = parent_; p != nullptr; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w != nullptr && w->isTouchInterceptor()) {
            return w;
        }
    }
    return nullptr;
}

void Widget::propagateTouch(TouchEventType event, Touch* touch) {
    // The interceptor runs inside this call and may call cancelTouchTakenOver() on this widget, so
    // callers must read takenOver_ afterwards, not before.
    if (Widget* interceptor = findInterceptor()) {
        interceptor->interceptTouchEvent(event, this, touch);
    }
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch*) {}

void Widget::cancelTouchTakenOver() {
    if (!touchActive_ || takenOver_) {
        return;
    }
    // Set before the callback runs, so a second takeover of the same touch returns early. If the
    // takeover comes while BEGAN is still being passed up, beganReported_ is false and no CANCELED
    // goes out without its BEGAN.
    takenOver_ = true;
    if (beganReported_) {
        setHighlighted(false);
        cancelUpEvent();
    }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    touchActive_ = false;
    takenOver_ = false;
    beganReported_ = false;
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree()) {
        return false;
    }
    Vec2 p = touch->getLocation();
    if (!pointCounts(p)) {
        return false;
    }
    const RefPtr<Widget> self(this); // a callback may remove this widget
    // Must be set before the interceptor is told: cancelTouchTakenOver() ignores a widget with no
    // active touch.
    touchActive_ = true;
    touchBeganPosition_ = p;
    propagateTouch(TouchEventType::BEGAN, touch);
    // A finger that stops a gliding list belongs to the list from the start: the widget under
    // it hears nothing of that touch (but keeps it, so the list still sees its moves).
    if (!takenOver_) {
        beganReported_ = true;
        setHighlighted(true);
        reportTouch(TouchEventType::BEGAN);
    }
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    const RefPtr<Widget> self(this);
    // The move that makes the interceptor take over is therefore not reported as MOVED. Otherwise
    // the pressed look follows the finger, going off outside the widget and on again when it
    // returns.
    propagateTouch(TouchEventType::MOVED, touch);
    if (touchActive_ && !takenOver_) {
        setHighlighted(pointCounts(touch->getLocation()));
        reportTouch(TouchEventType::MOVED);
    }
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    const RefPtr<Widget> self(this);
    propagateTouch(TouchEventType::ENDED, touch);
    // Read after the interceptor has had its say, and before the flags are cleared. Clearing them
    // ahead of the callbacks means a callback already finds the widget free, for instance for
    // pressFromKeyboard().
    bool wasOurs = touchActive_ && !takenOver_;
    touchActive_ = false;
    takenOver_ = false;
    if (wasOurs) {
        bool onWidget = pointCounts(touch->getLocation());
        setHighlighted(false);
        if (onWidget) {
            releaseUpEvent();
        } else {
            cancelUpEvent();
        }
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    const RefPtr<Widget> self(this);
    propagateTouch(TouchEventType::CANCELED, touch);
    // Same order as in onTouchEnded(), but where the finger is makes no difference: a cancelled
    // touch never counts as a release.
    bool wasOurs = touchActive_ && !takenOver_;
    touchActive_ = false;
    takenOver_ = false;
    if (wasOurs) {
        setHighlighted(false);
        cancelUpEvent();
    }
}

bool Widget::pressFromKeyboard() {
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree() || touchActive_) {
        return false;
    }
    const RefPtr<Widget> self(this); // a callback may remove this widget
    reportTouch(TouchEventType::BEGAN);
    // Goes through the virtual release, so a subclass acts as it does for a finger. Interceptors
    // aren't told and the pressed look isn't shown, as there is no touch.
    releaseUpEvent();
    return true;
}

bool Widget::scrollByWheel(float, float) {
    return false;
}

void Widget::revealWorldRect(const Rect&) {}

void Widget::releaseUpEvent() {
    reportTouch(TouchEventType::ENDED);
}

void Widget::cancelUpEvent() {
    reportTouch(TouchEventType::CANCELED);
}

void Widget::reportTouch(TouchEventType event) {
    if (touchCallback_) {
        // The callback may replace itself; call a copy.
        TouchCallback callback = touchCallback_;
        callback(this, event);
    }
}

void Widget::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                   uint8_t parentOpacity) {
    if (!visible_) {
        return;
    }
    // Inside a clipping container, a widget wholly outside the visible rectangle is skipped.
    if (const Rect* clip = ClipStack::top();
        clip != nullptr && contentSize_.width > 0.f && contentSize_.height > 0.f) {
        // Skipping also drops the children, even those reaching outside the content rectangle. A
        // widget with zero width or height is visited regardless, since its empty rectangle says
        // nothing about where its children are.
        AffineTransform world = concat(getNodeToParentTransform(), parentToWorld);
        if (!world.apply(Rect(Vec2::kZero, contentSize_)).intersectsRect(*clip)) {
            return;
        }
    }
    Node::visit(queue, parentToWorld, parentOpacity);
}

} // namespace engine::ui

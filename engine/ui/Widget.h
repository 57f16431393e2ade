#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>

namespace engine {
class EventListenerTouchOneByOne;
class Event;
class Touch;
} // namespace engine

namespace engine::ui {

// A node that can take touches. With touch enabled it owns a one-by-one listener that claims a
// touch beginning inside its content rectangle (in world space, so rotated and scaled widgets
// hit where they are drawn) and swallows it. The listener reports the phases of that touch:
// BEGAN, MOVED, ENDED when the finger lifts on the widget, CANCELED when it lifts elsewhere or
// the touch is taken away (a scroll or page view that starts dragging).
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a picture comes from. Our pictures are all files; PLIST (a sprite-sheet frame) is
    // accepted and read as a file name.
    enum class TextureResType { LOCAL, PLIST };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // Switched off, the widget ignores touches (and a button shows its disabled picture).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Only the look: not bright shows the disabled picture; touches still work.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Pressed: a finger is down on the widget.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Whether the world point lies on the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping container above lets the world point through.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The widget and all its ancestors are visible.
    bool isVisibleInTree() const;

    Vec2 getTouchBeganPosition() const { return touchBeganPosition_; }

    void onEnter() override;
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

    // Scroll and page views answer true: they see the touches of the widgets inside them and may
    // take a touch over once it turns into a drag.
    virtual bool isTouchInterceptor() const { return false; }
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // Called by an interceptor that takes this widget's touch over: it reports CANCELED and sees
    // nothing more of that touch.
    void cancelTouchTakenOver();

    // A press from the keyboard: what a finger landing and lifting on the widget reports.
    // False (and nothing happens) while it takes no touches.
    bool pressFromKeyboard();

    // Lists and pages turn under the mouse wheel: `dx`, `dy` in notches, dy > 0 turned away
    // from the player. True when the widget moved.
    virtual bool takesWheel() const { return false; }
    virtual bool scrollByWheel(float dx, float dy);
    // A list brings a child it clips away into view (keyboard focus moving down a list); pages
    // do not.
    virtual bool revealsClippedChildren() const { return false; }
    virtual void revealWorldRect(const Rect& worldRect);

    // Clipping containers (layouts) answer their rectangle in world space.
    virtual bool clipsChildren() const { return false; }
    virtual Rect clippingRectInWorld() const;

protected:
    Widget(); // out of line: the listener type is only declared here

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The finger lifted on the widget; subclasses act here (a check box toggles) and then call
    // the base, which reports ENDED.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void reportTouch(TouchEventType event);

    // Look changes: normal, pressed, disabled.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void refreshPressState();

    Widget* findInterceptor() const;
    void propagateTouch(TouchEventType event, Touch* touch);
    bool pointCounts(const Vec2& worldPoint) const;

    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool highlighted_ = false;
    bool touchActive_ = false; // this widget claimed the current touch
    bool takenOver_ = false;   // an interceptor took the current touch
    bool beganReported_ = false;
    Vec2 touchBeganPosition_;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    TouchCallback touchCallback_;
};

} // namespace engine::ui

#pragma once

#include "engine/ui/Layout.h"

namespace engine::ui {

// A layout a finger drags. It hears its own touches and those that start on the widgets inside,
// and takes a touch over from the widget under the finger once that touch has become a drag (or
// when the finger lands on content still moving). The subclass says what a press, a move and a
// release do; switched off, the widgets inside keep their touches.
class DragLayout : public Layout {
public:
    bool isTouchInterceptor() const override { return true; }
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

protected:
    DragLayout() = default;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    virtual void handlePress(Touch* touch) = 0;
    // True once the touch has become a drag.
    virtual bool handleMove(Touch* touch) = 0;
    virtual void handleRelease(Touch* touch) = 0;
    // After a press: the finger caught moving content, so the press is already a drag.
    virtual bool isDragging() const = 0;
};

} // namespace engine::ui

/*
 * Feeds touches from two sources into the same press, move and release handlers: those landing on
 * the layout itself, and those on widgets inside it, reported through interceptTouchEvent. When a
 * drag takes over, the inner widget's touch is cancelled.
 */
#include "engine/ui/DragLayout.h"

namespace engine::ui {

bool DragLayout::onTouchBegan(Touch* touch, Event* event) {
    bool claimed = Layout::onTouchBegan(touch, event);
    // An unclaimed touch must not start a press.
    if (claimed) {
        handlePress(touch);
    }
    return claimed;
}

void DragLayout::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch);
}

void DragLayout::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease(touch);
}

void DragLayout::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease(touch);
}

void DragLayout::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // Endings pass even when switched off, so a press begun earlier is still released.
    bool ends = event == TouchEventType::ENDED || event == TouchEventType::CANCELED;
    if (!ends && (!enabled_ || !touchEnabled_)) {
        return; // switched off: the widgets inside keep their touches
    }
    switch (event) {
    case TouchEventType::BEGAN:
        handlePress(touch);
        if (isDragging() && sender != nullptr) {
            sender->cancelTouchTakenOver(); // the finger caught the content in flight
        }
        break;
    case TouchEventType::MOVED:
        // A true result means the drag now owns the finger, so the widget has to give up its
        // touch.
        if (handleMove(touch) && sender != nullptr) {
            sender->cancelTouchTakenOver();
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        handleRelease(touch);
        break;
    }
}

} // namespace engine::ui

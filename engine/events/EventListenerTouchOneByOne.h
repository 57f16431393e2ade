#pragma once

#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

class Event;
class Touch;

// Hears one touch at a time. onTouchBegan returning true claims the touch: this listener then
// gets its moves and its end. A swallowing listener that claims a touch hides it from the
// listeners behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    bool swallow_ = false;
};

} // namespace engine

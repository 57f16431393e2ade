#pragma once

#include "engine/base/Types.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

class Event;

// Hears the pointer where touches do not: its moves with or without a button held, and the
// wheel. Every listener hears every move; a wheel turn stops at the first listener that stops
// the event's propagation.
class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();

    // Design points.
    std::function<void(const Vec2& at, Event*)> onMouseMove;
    // Notches (fractions from a touchpad): dy > 0 turned away from the player (towards the top
    // of a list), dx > 0 to the right.
    std::function<void(const Vec2& at, float dx, float dy, Event*)> onMouseScroll;

private:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

} // namespace engine

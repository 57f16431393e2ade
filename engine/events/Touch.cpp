/*
 * Gives a new touch one point as its start, previous and current location, then lets each move
 * shift the current location into the previous one.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return finishCreate(new (std::nothrow) Touch(), [&](Touch* t) {
        t->setTouchInfo(id, location);
        return true;
    });
}

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    location_ = location;
    previous_ = location;
    start_ = location;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

} // namespace engine

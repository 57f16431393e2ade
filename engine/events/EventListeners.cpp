/*
 * Creates the three listener kinds with nothing to set up beyond their constructors, so each
 * initialiser simply reports success.
 */
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    // The nothrow form yields null instead of throwing when memory runs out, and finishCreate() is
    // handed that pointer.
    return finishCreate(new (std::nothrow) EventListenerTouchOneByOne(),
                        [](EventListenerTouchOneByOne*) { return true; });
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return finishCreate(new (std::nothrow) EventListenerKeyboard(),
                        [](EventListenerKeyboard*) { return true; });
}

EventListenerMouse* EventListenerMouse::create() {
    return finishCreate(new (std::nothrow) EventListenerMouse(),
                        [](EventListenerMouse*) { return true; });
}

} // namespace engine

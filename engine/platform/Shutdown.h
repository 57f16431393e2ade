#pragma once

#include <functional>

namespace engine {

// Code that holds engine objects in a process-wide cache registers how to let them go.
void addShutdownHook(std::function<void()> hook);

// Releases everything the engine holds: the scenes, schedules, actions, listeners, caches and
// the autorelease pool, then the registered hooks. Returns the number of objects still alive.
long shutdownEngine();

// The test main's final clean-up; the same as shutdownEngine().
inline long shutdownForTests() {
    return shutdownEngine();
}

} // namespace engine

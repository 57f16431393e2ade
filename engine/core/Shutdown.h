#pragma once

#include "engine/base/ShutdownHooks.h"

namespace engine {

// Releases everything the engine holds: the scenes, schedules, actions, listeners, caches and
// the autorelease pool, then the registered hooks. Returns the number of objects still alive.
long shutdownEngine();

// SIGTERM and SIGINT (a desktop logout, Ctrl+C) ask the game to end as closing its window
// does: the frame loop stops at the next frame, the profile is flushed and closed, the exit
// status is 0. A second signal ends the process at once. SDL does the same for a window.
void catchTerminationSignals();
bool terminationRequested();

// The test main's final clean-up; the same as shutdownEngine().
inline long shutdownForTests() {
    return shutdownEngine();
}

} // namespace engine

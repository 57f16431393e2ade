#pragma once

#include <functional>

namespace engine {

// Code that holds engine objects in a process-wide cache registers how to let them go; the
// engine's shutdown (core/Shutdown) runs the hooks in the order they were added.
void addShutdownHook(std::function<void()> hook);
void runShutdownHooks();

} // namespace engine

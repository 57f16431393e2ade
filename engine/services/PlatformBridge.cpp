/*
 * Holds the one platform bridge in use, building the desktop one on the first get() and whenever
 * set() has left the slot empty.
 */
#include "engine/services/PlatformBridge.h"

#include "engine/services/DesktopPlatformBridge.h"

namespace engine {
namespace {
std::unique_ptr<PlatformBridge> current;
} // namespace

PlatformBridge* PlatformBridge::get() {
    if (!current) {
        current = std::make_unique<DesktopPlatformBridge>();
    }
    return current.get();
}

void PlatformBridge::set(std::unique_ptr<PlatformBridge> bridge) {
    current = std::move(bridge);
}

} // namespace engine

#pragma once

#include "engine/services/DesktopPlatformBridge.h"

namespace engine {

// The page is the browser's platform side: it hears each call (Module.gloamdeckPlatform, with
// the method's name) after the desktop's log line, and shows its own screens around the game's
// (the loading screen goes when the title comes).
class WebPlatformBridge : public DesktopPlatformBridge {
public:
    void callStaticVoidMethod(const MethodInfo& info) override;
};

} // namespace engine

#pragma once

#include "engine/services/PlatformBridge.h"

namespace engine {

// The platform side on the desktop: knows "RateMe", "EnterWelcome" and "ExitWelcome" with
// signature "()V" in any class, and logs each call. Calls may repeat.
class DesktopPlatformBridge : public PlatformBridge {
public:
    bool getStaticMethodInfo(MethodInfo& out, const std::string& className,
                             const std::string& method, const std::string& signature) override;
    void callStaticVoidMethod(const MethodInfo& info) override;
    void releaseClassRef(const MethodInfo&) override {}

    static bool isKnownMethod(const std::string& method, const std::string& signature);
};

} // namespace engine

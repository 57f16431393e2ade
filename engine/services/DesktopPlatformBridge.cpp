/*
 * Answers lookups for a fixed set of methods and logs calls in place of running platform code. A
 * caller first gets a MethodInfo from getStaticMethodInfo(), then passes it to
 * callStaticVoidMethod(), which does not check it again.
 */
#include "engine/services/DesktopPlatformBridge.h"

#include "engine/base/Log.h"

namespace engine {

bool DesktopPlatformBridge::isKnownMethod(const std::string& method, const std::string& signature) {
    // Both parts must match exactly: "RateMe" with "(I)V" is unknown.
    return signature == "()V" &&
           (method == "RateMe" || method == "EnterWelcome" || method == "ExitWelcome");
}

bool DesktopPlatformBridge::getStaticMethodInfo(MethodInfo& out, const std::string& className,
                                                const std::string& method,
                                                const std::string& signature) {
    if (!isKnownMethod(method, signature)) {
        // `out` is left untouched on failure.
        return false;
    }
    out = MethodInfo{className, method, signature};
    return true;
}

void DesktopPlatformBridge::callStaticVoidMethod(const MethodInfo& info) {
    log("PlatformBridge: %s.%s%s", info.className.c_str(), info.method.c_str(),
        info.signature.c_str());
}

} // namespace engine

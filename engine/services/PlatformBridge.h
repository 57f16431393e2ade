#pragma once

#include <memory>
#include <string>

namespace engine {

struct MethodInfo {
    std::string className;
    std::string method;
    std::string signature;
};

// Static methods of the app's platform side, looked up by class, name and signature.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    // The bridge in use; the desktop stand-in unless one was set.
    static PlatformBridge* get();
    // Null restores the desktop stand-in on the next get().
    static void set(std::unique_ptr<PlatformBridge> bridge);

    // Fills `out` and returns true when the method exists.
    virtual bool getStaticMethodInfo(MethodInfo& out, const std::string& className,
                                     const std::string& method, const std::string& signature) = 0;
    virtual void callStaticVoidMethod(const MethodInfo& info) = 0;
    virtual void releaseClassRef(const MethodInfo& info) = 0;
};

} // namespace engine

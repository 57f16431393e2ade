/*
 * Answers lookups without running anything and appends each lookup, call and release to one list,
 * which keeps their order across the three kinds.
 */
#include "engine/services/RecordingPlatformBridge.h"

namespace engine {

bool RecordingPlatformBridge::getStaticMethodInfo(MethodInfo& out, const std::string& className,
                                                  const std::string& method,
                                                  const std::string& signature) {
    MethodInfo info{className, method, signature};
    // Refusal goes by method name alone, whatever the class or signature.
    bool found = !refuseAll_ && refused_.count(method) == 0;
    records_.push_back({Kind::Lookup, info, found});
    // On a refused lookup `out` keeps what it held; the attempt is still recorded, with found
    // false.
    if (found) {
        out = info;
    }
    return found;
}

void RecordingPlatformBridge::callStaticVoidMethod(const MethodInfo& info) {
    records_.push_back({Kind::Call, info});
}

void RecordingPlatformBridge::releaseClassRef(const MethodInfo& info) {
    records_.push_back({Kind::Release, info});
}

std::vector<std::string> RecordingPlatformBridge::calledMethods() const {
    std::vector<std::string> out;
    for (const auto& r : records_) {
        if (r.kind == Kind::Call) {
            out.push_back(r.info.method);
        }
    }
    return out;
}

} // namespace engine

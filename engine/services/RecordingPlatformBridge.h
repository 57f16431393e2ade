#pragma once

#include "engine/services/PlatformBridge.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

// Test double: every lookup succeeds unless refused; records lookups, calls and releases.
class RecordingPlatformBridge : public PlatformBridge {
public:
    enum class Kind { Lookup, Call, Release };
    struct Record {
        Kind kind;
        MethodInfo info;
        bool found = true; // Lookup only
    };

    bool getStaticMethodInfo(MethodInfo& out, const std::string& className,
                             const std::string& method, const std::string& signature) override;
    void callStaticVoidMethod(const MethodInfo& info) override;
    void releaseClassRef(const MethodInfo& info) override;

    // Lookups of this method name fail from now on.
    void refuse(const std::string& method) { refused_.insert(method); }
    void refuseAll(bool refuse) { refuseAll_ = refuse; }

    const std::vector<Record>& records() const { return records_; }
    // Names of the methods called, in order.
    std::vector<std::string> calledMethods() const;
    void clear() { records_.clear(); }

private:
    std::vector<Record> records_;
    std::set<std::string> refused_;
    bool refuseAll_ = false;
};

} // namespace engine

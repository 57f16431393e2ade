#include "engine/base/ShutdownHooks.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& hooks() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void addShutdownHook(std::function<void()> hook) {
    if (hook) {
        hooks().push_back(std::move(hook));
    }
}

void runShutdownHooks() {
    // A hook may add another; that one waits for the next shutdown.
    auto list = hooks();
    for (auto& hook : list) {
        hook();
    }
}

} // namespace engine

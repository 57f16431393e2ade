/*
 * Stands for a network without ads: load() queues a failure for the listener and show() only logs.
 */
#include "engine/services/NoFillAdNetwork.h"

#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

NoFillAdNetwork::~NoFillAdNetwork() {
    // Failures still queued share this block and then find no listener.
    shared_->listener = nullptr;
}

void NoFillAdNetwork::init() {
    log("NoFillAdNetwork: no ad network on the desktop; no ads are shown");
}

void NoFillAdNetwork::load(const std::string& name) {
    // Reports each name once, so a listener that retries on failure does not loop forever.
    if (!reported_.insert(name).second) {
        return;
    }
    MainThreadQueue::getInstance()->post([shared = shared_, name] {
        if (shared->listener) {
            shared->listener->adViewDidFailToReceiveAdWithError(name, "no fill");
        }
    });
}

void NoFillAdNetwork::show(const std::string& name) {
    log("NoFillAdNetwork: \"%s\" has no fill; nothing shown", name.c_str());
}

} // namespace engine

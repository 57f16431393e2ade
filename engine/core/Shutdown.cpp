#include "engine/core/Shutdown.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/scene/TextureCache.h"

#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t g_terminate = 0;

void onTerminate(int) {
    g_terminate = 1;
}
} // namespace

void catchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    // Back to the default after the first: a game that does not stop can still be stopped.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool terminationRequested() {
    return g_terminate != 0;
}

long shutdownEngine() {
    Director::getInstance()->reset(true);
    runShutdownHooks();
    AutoreleasePool::getInstance()->clear();
    TextureCache::getInstance()->removeAll();
    AutoreleasePool::getInstance()->clear();
    return Ref::liveCount();
}

} // namespace engine

/*
 * Tears the engine down in a fixed order: the director, the registered hooks, then the texture
 * cache between two drains of the autorelease pool.
 */
#include "engine/platform/Shutdown.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/platform/Director.h"
#include "engine/scene/TextureCache.h"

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

long shutdownEngine() {
    Director::getInstance()->reset(true);
    // Iterates a copy, so a hook that registers another one cannot invalidate the loop.
    auto list = hooks();
    for (auto& hook : list) {
        hook();
    }
    AutoreleasePool::getInstance()->clear();
    TextureCache::getInstance()->removeAll();
    AutoreleasePool::getInstance()->clear();
    return Ref::liveCount();
}

} // namespace engine

/*
 * Queues objects and releases them together in clear(). An object added twice is queued twice and
 * released twice, so each entry must stand for one owned reference.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object != nullptr) {
        objects_.push_back(object);
    }
}

void AutoreleasePool::clear() {
    // A destructor may autorelease again; keep draining until nothing is left.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Swapping gives objects added during the releases a fresh list, so the loop's iterators
        // stay valid.
        batch.swap(objects_);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine

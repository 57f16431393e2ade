#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <atomic>

namespace engine {

namespace {
// Atomic because a worker thread may drop the last reference of a plain data object.
std::atomic<long> g_live{0};
} // namespace

Ref::Ref() {
    ++g_live;
}

Ref::Ref(const Ref&) : referenceCount_(1) {
    ++g_live;
}

Ref& Ref::operator=(const Ref&) {
    return *this;
}

Ref::~Ref() {
    --g_live;
}

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        log("Ref::release over-released object %p", static_cast<void*>(this));
        return;
    }
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveCount() {
    return g_live.load();
}

} // namespace engine

#pragma once

#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. A new object starts at 1; the release that reaches 0 deletes it.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    // Hands the creator's reference to the autorelease pool, drained after every frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

    // Objects constructed and not yet destroyed, process-wide (leak check at exit).
    static long liveCount();

protected:
    Ref();
    Ref(const Ref&);
    Ref& operator=(const Ref&);

private:
    unsigned referenceCount_ = 1;
};

// The create() convention: `obj` is new and holds its creator's reference; `init(obj)` runs the
// second phase. On failure the object is deleted and nullptr returned, else it is autoreleased.
template <class T, class Init> T* finishCreate(T* obj, Init&& init) {
    if (obj != nullptr && std::forward<Init>(init)(obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

} // namespace engine

// static T* create() for a class whose init() takes no arguments.
#define ENGINE_CREATE_FUNC(T)                                                                      \
    static T* create() {                                                                           \
        return ::engine::finishCreate(new (std::nothrow) T(), [](T* p) { return p->init(); });     \
    }

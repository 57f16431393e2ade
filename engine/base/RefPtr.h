#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

// An owning reference to a Ref: it retains what it is given (a raw pointer or another RefPtr)
// and releases it when reset, reassigned or destroyed. Moving hands the reference over without
// touching the count. It never adopts a reference: an autoreleased object from create() keeps
// its pool reference, and the RefPtr holds one more.
template <class T> class RefPtr {
public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    RefPtr(T* object) : object_(object) { retainHeld(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainHeld(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainHeld();
    }
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            replace(std::exchange(other.object_, nullptr));
        }
        return *this;
    }
    // Retains the new object before releasing the old one, so assigning what is already held
    // (or something only the old one keeps alive) is safe.
    RefPtr& operator=(T* object) {
        if (object != nullptr) {
            object->retain();
        }
        replace(object);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset() { replace(nullptr); }
    // Gives the reference up without releasing it, to whoever takes the pointer (most often the
    // autorelease pool, when the object may still be in use further up the stack).
    [[nodiscard]] T* detach() noexcept { return std::exchange(object_, nullptr); }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    // Passes as the raw pointer the engine's interfaces take; compares and tests like one.
    operator T*() const noexcept { return object_; }

private:
    void retainHeld() {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    // The member holds its new value before the old one is released: a destructor run by that
    // release may look at this very member.
    void replace(T* object) {
        T* old = std::exchange(object_, object);
        if (old != nullptr) {
            old->release();
        }
    }

    T* object_ = nullptr;
};

} // namespace engine

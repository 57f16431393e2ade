#pragma once

#include "engine/base/Ref.h"

#include <utility>
#include <vector>

namespace engine {

// A copy of a list of Refs, each kept alive until the copy goes: a walk over it may call out to
// code that removes or releases any of them.
template <class T> class RetainedList {
public:
    explicit RetainedList(std::vector<T*> items) : items_(std::move(items)) {
        for (T* item : items_) {
            item->retain();
        }
    }
    ~RetainedList() {
        for (T* item : items_) {
            item->release();
        }
    }
    RetainedList(const RetainedList&) = delete;
    RetainedList& operator=(const RetainedList&) = delete;

    const std::vector<T*>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

} // namespace engine

/*
 * Collects tasks under a mutex and hands them over in batches. Tasks and the wake handler are
 * called with the mutex released, so both may use the queue again without deadlock.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue* MainThreadQueue::getInstance() {
    static MainThreadQueue instance;
    return &instance;
}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) {
        return;
    }
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
        // Copied under the lock, since another thread may replace the handler before it is called.
        wake = wake_;
    }
    if (wake) {
        wake();
    }
}

void MainThreadQueue::setWakeHandler(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_ = std::move(wake);
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    // Run outside the lock: a task may post more work.
    for (auto& task : batch) {
        task();
    }
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::clear() {
    // Declared before the lock, so destroyed after it: destructors of captured objects run with
    // the mutex free.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(tasks_);
}

} // namespace engine

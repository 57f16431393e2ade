#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread: post() from any thread, drain() once a frame on the main
// thread (the director does; tests call it by hand). Work posted while draining runs at the
// next drain, so a task that posts again cannot starve the frame.
class MainThreadQueue {
public:
    static MainThreadQueue* getInstance();

    void post(std::function<void()> task);
    // Runs what was posted before the call, in order. Returns how many ran.
    size_t drain();
    size_t pending() const;
    // Drops everything queued (tests between cases).
    void clear();
    // Called (on the posting thread) after every post, so a frame loop asleep until input
    // wakes up for the work. Set it before other threads post.
    void setWakeHandler(std::function<void()> wake);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::function<void()> wake_;
};

} // namespace engine

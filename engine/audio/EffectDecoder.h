#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Turns compressed effect files into mixer chunks in the background, in the order asked.
// Preloading a few dozen effects takes tens of milliseconds of decoding that would otherwise
// hold up the screen showing; whoever needs a chunk takes its result, waiting for it. On the
// desktop one worker thread decodes; the browser has no threads, so there the effects decode
// one at a time between the page's other tasks, and one taken before its turn decodes at once.
class EffectDecoder {
public:
    struct Result {
        Mix_Chunk* chunk = nullptr;
        std::string error; // set when the bytes could not be decoded
    };

    struct Job;
    // One decode asked for; its result is taken once.
    class Ticket {
    public:
        bool valid() const { return job_ != nullptr; }

    private:
        friend class EffectDecoder;
        std::shared_ptr<Job> job_;
    };

    EffectDecoder() = default;
    ~EffectDecoder(); // decodes what is queued, then stops (the browser drops it)
    EffectDecoder(const EffectDecoder&) = delete;
    EffectDecoder& operator=(const EffectDecoder&) = delete;

    Ticket decode(std::vector<uint8_t> bytes);
    // The result, once decoded; the ticket is spent.
    Result take(Ticket& ticket);

private:
    void run();
    void decodeNext(); // the browser's: the oldest job still queued
    void schedule();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Job>> jobs_;
    bool stopping_ = false;
    std::thread worker_; // started with the first job
    long timer_ = 0;     // the browser's next turn, 0 when none is set
};

} // namespace engine

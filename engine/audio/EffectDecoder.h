#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Turns compressed effect files into mixer chunks on one worker thread, in the order asked.
// Preloading a few dozen effects takes tens of milliseconds of decoding that would otherwise
// hold up the first screen; whoever needs a chunk waits for its result.
class EffectDecoder {
public:
    struct Result {
        Mix_Chunk* chunk = nullptr;
        std::string error; // set when the bytes could not be decoded
    };

    EffectDecoder() = default;
    ~EffectDecoder(); // decodes what is queued, then stops
    EffectDecoder(const EffectDecoder&) = delete;
    EffectDecoder& operator=(const EffectDecoder&) = delete;

    std::shared_future<Result> decode(std::vector<uint8_t> bytes);

private:
    struct Job {
        std::vector<uint8_t> bytes;
        std::promise<Result> result;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_; // started with the first job
};

} // namespace engine

#include "engine/audio/EffectDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

EffectDecoder::~EffectDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

std::shared_future<EffectDecoder::Result> EffectDecoder::decode(std::vector<uint8_t> bytes) {
    Job job{std::move(bytes), {}};
    std::shared_future<Result> result = job.result.get_future().share();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable())
            worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return result;
}

void EffectDecoder::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                // SDL keeps an error buffer per thread and frees it only for its own threads.
                SDL_TLSCleanup();
                return; // stopping, and nothing left
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Result result;
        SDL_RWops* in = SDL_RWFromConstMem(job.bytes.data(), int(job.bytes.size()));
        result.chunk = in ? Mix_LoadWAV_RW(in, 1) : nullptr;
        if (!result.chunk)
            result.error = Mix_GetError(); // SDL keeps errors per thread
        job.result.set_value(std::move(result));
    }
}

} // namespace engine

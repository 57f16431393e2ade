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
    if (worker_.joinable()) {
        worker_.join();
    }
}

namespace {

EffectDecoder::Result decodeBytes(const std::vector<uint8_t>& bytes) {
    EffectDecoder::Result result;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    result.chunk = in ? Mix_LoadWAV_RW(in, 1) : nullptr;
    if (!result.chunk) {
        result.error = Mix_GetError(); // SDL keeps errors per thread
    }
    return result;
}

} // namespace

std::shared_future<EffectDecoder::Result> EffectDecoder::decode(std::vector<uint8_t> bytes) {
    Job job{std::move(bytes), {}};
    std::shared_future<Result> result = job.result.get_future().share();
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the effect decodes here, and the result is ready.
    job.result.set_value(decodeBytes(job.bytes));
#else
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
#endif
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
        job.result.set_value(decodeBytes(job.bytes));
    }
}

} // namespace engine

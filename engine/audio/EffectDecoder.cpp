/*
 * Decodes queued effect bytes into mixer chunks outside the call that asks for them. decode() puts
 * a Job in the queue and shares it with the returned ticket; run() on a worker thread, or
 * decodeNext() from browser timeouts, fills in its result, which take() moves out. On the desktop
 * mutex_ guards the queue, the stop flag and each job's result and done flag.
 */
#include "engine/audio/EffectDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

namespace engine {

struct EffectDecoder::Job {
    std::vector<uint8_t> bytes;
    Result result;
    bool done = false;
};

namespace {

EffectDecoder::Result decodeBytes(const std::vector<uint8_t>& bytes) {
    EffectDecoder::Result result;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes the mixer close the stream, even when loading fails.
    result.chunk = in ? Mix_LoadWAV_RW(in, 1) : nullptr;
    if (!result.chunk) {
        result.error = Mix_GetError(); // SDL keeps errors per thread
    }
    return result;
}

} // namespace

EffectDecoder::~EffectDecoder() {
#ifdef __EMSCRIPTEN__
    if (timer_ != 0) {
        emscripten_clear_timeout(timer_);
    }
#else
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
#endif
}

EffectDecoder::Ticket EffectDecoder::decode(std::vector<uint8_t> bytes) {
    Ticket ticket;
    ticket.job_ = std::make_shared<Job>();
    ticket.job_->bytes = std::move(bytes);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(ticket.job_);
#ifndef __EMSCRIPTEN__
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { run(); });
        }
#endif
    }
#ifdef __EMSCRIPTEN__
    schedule();
#else
    wake_.notify_one();
#endif
    return ticket;
}

EffectDecoder::Result EffectDecoder::take(Ticket& ticket) {
    // Emptying the ticket makes a second take return a null chunk with no error text.
    std::shared_ptr<Job> job = std::move(ticket.job_);
    if (!job) {
        return {};
    }
#ifdef __EMSCRIPTEN__
    // Needed before its turn: the ones asked for first go first, as on a thread.
    while (!job->done) {
        // A job not yet done is still queued, so this ends: taking the third of three decodes all
        // three.
        decodeNext();
    }
#else
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return job->done; });
#endif
    return std::move(job->result);
}

void EffectDecoder::run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tests the queue, not stopping_, so jobs still waiting are decoded before the thread
            // ends.
            if (jobs_.empty()) {
                // SDL keeps an error buffer per thread and frees it only for its own threads.
                SDL_TLSCleanup();
                return; // stopping, and nothing left
            }
            job = jobs_.front();
            jobs_.pop_front();
        }
        // Decoded without the lock, so decode() can queue more meanwhile.
        Result result = decodeBytes(job->bytes);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job->result = std::move(result);
            job->bytes = {};
            job->done = true;
        }
        // Takers of different jobs share done_, so all must wake to check their own.
        done_.notify_all();
    }
}

void EffectDecoder::decodeNext() {
    if (jobs_.empty()) {
        return;
    }
    std::shared_ptr<Job> job = jobs_.front();
    jobs_.pop_front();
    job->result = decodeBytes(job->bytes);
    job->bytes = {};
    job->done = true;
}

// One effect a turn, so frames keep coming while a part's worth of effects decodes.
void EffectDecoder::schedule() {
#ifdef __EMSCRIPTEN__
    if (timer_ != 0) {
        return;
    }
    timer_ = emscripten_set_timeout(
        [](void* self) {
            auto* decoder = static_cast<EffectDecoder*>(self);
            // Cleared first, or schedule() below would return early and the queue would stall.
            decoder->timer_ = 0;
            decoder->decodeNext();
            if (!decoder->jobs_.empty()) {
                decoder->schedule();
            }
        },
        0, this);
#endif
}

} // namespace engine

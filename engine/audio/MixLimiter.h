#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The safety net on the finished mix: a look-ahead limiter that keeps the true peak (between
// the samples too) at or under its ceiling. The levels of the sounds keep ordinary play under
// it; when a burst would pass it, the gain comes down smoothly over the 2 ms before the peak and
// back up over a tenth of a second, so nothing clips and nothing clicks. Below the ceiling the
// sound passes untouched, only later by the look-ahead.
//
// The mixer may sum with headroom (its inputs scaled down by `headroom`), so that sums above full
// scale still reach the limiter whole; it makes that gain up. Interleaved 16-bit stereo,
// processed in place on the audio thread; the figures may be read from any thread.
class MixLimiter {
public:
    struct Stats {
        uint64_t frames = 0;
        uint64_t limitedFrames = 0;    // frames it turned down
        uint64_t saturatedSamples = 0; // mixer sums that ran past even the headroom
        double deepestCutDb = 0;       // its largest turn-down, 0 or less
    };

    explicit MixLimiter(int sampleRate = 44100, double ceilingDb = -1.0, double headroom = 1.0);

    void process(int16_t* samples, size_t frames);
    Stats stats() const;
    // How much later the sound comes out.
    int latencyFrames() const { return kDetectDelay + lookAhead_; }

private:
    static constexpr int kTaps = 16;
    static constexpr int kDetectDelay = kTaps / 2; // the detector looks between two taps

    void processFrame(int16_t* frame);
    // The largest of the samples and the wave between them around the frame being detected.
    double peakAround();
    // The gain the look-ahead window allows for the frame now leaving it.
    double smoothGain(double wanted);

    const int lookAhead_;
    const double ceiling_;
    const double makeup_;
    const double release_;
    std::array<std::array<double, kTaps>, 2> history_{}; // each channel's last samples
    size_t historyAt_ = 0;
    std::array<double, 2> lastSegment_{}; // peak between the two samples before
    // The window's rising minima (frame, gain), in a ring that never allocates on the audio
    // thread.
    std::vector<std::pair<uint64_t, double>> minimum_;
    size_t minimumFirst_ = 0, minimumCount_ = 0;
    std::vector<double> window_; // the minima, for their running mean
    size_t windowAt_ = 0;
    double windowSum_;
    int windowBelowOne_ = 0;
    double gain_ = 1.0;
    std::vector<std::array<double, 2>> delay_; // the sound waiting to come out
    size_t delayAt_ = 0;
    uint64_t frame_ = 0;

    std::atomic<uint64_t> frames_{0}, limited_{0}, saturated_{0};
    std::atomic<double> deepest_{1.0};
};

} // namespace engine

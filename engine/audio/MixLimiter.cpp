#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLookAheadSeconds = 0.002;
constexpr double kReleaseSeconds = 0.1;
// Below this (-0.01 dB) the limiter counts as acting; its last hundredths of a dB of recovery
// are no turning down anyone hears.
constexpr double kActing = 0.999;

// Hann-windowed sinc taps for the wave a quarter, a half and three quarters of the way between
// the middle two of sixteen samples, each set summing to one.
using Taps = std::array<std::array<double, 16>, 3>;
const Taps& betweenTaps() {
    static const Taps taps = [] {
        Taps t{};
        for (int phase = 0; phase < 3; ++phase) {
            const double at = 7.0 + (phase + 1) / 4.0;
            double sum = 0;
            for (int k = 0; k < 16; ++k) {
                const double u = at - k;
                const double window = 0.5 + 0.5 * std::cos(kPi * u / 8.0);
                t[phase][k] = std::sin(kPi * u) / (kPi * u) * window;
                sum += t[phase][k];
            }
            for (double& v : t[phase]) {
                v /= sum;
            }
        }
        return t;
    }();
    return taps;
}

} // namespace

MixLimiter::MixLimiter(int sampleRate, double ceilingDb, double headroom)
    : lookAhead_(std::max(1, static_cast<int>(std::lround(kLookAheadSeconds * sampleRate)))),
      ceiling_(std::pow(10.0, ceilingDb / 20.0)), makeup_(1.0 / headroom),
      release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate))),
      minimum_(static_cast<size_t>(lookAhead_) + 1),
      window_(static_cast<size_t>(lookAhead_) + 1, 1.0), windowSum_(lookAhead_ + 1.0),
      delay_(static_cast<size_t>(kDetectDelay + lookAhead_), {0.0, 0.0}) {}

void MixLimiter::process(int16_t* samples, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        processFrame(samples + 2 * i);
    }
    frames_ += frames;
}

MixLimiter::Stats MixLimiter::stats() const {
    Stats s;
    s.frames = frames_;
    s.limitedFrames = limited_;
    s.saturatedSamples = saturated_;
    s.deepestCutDb = 20.0 * std::log10(deepest_.load());
    return s;
}

void MixLimiter::processFrame(int16_t* frame) {
    historyAt_ = (historyAt_ + 1) % kTaps;
    for (int c = 0; c < 2; ++c) {
        saturated_ += frame[c] >= 32767 || frame[c] <= -32768;
        history_[c][historyAt_] = frame[c] / 32768.0 * makeup_;
    }
    // The newest sample goes into the delay; the one that leaves is the frame the detector
    // reached look-ahead frames ago.
    const double peak = peakAround();
    const double wanted = peak > ceiling_ ? ceiling_ / peak : 1.0;
    const double gain = smoothGain(wanted);

    std::array<double, 2>& slot = delay_[delayAt_];
    const std::array<double, 2> out = slot;
    slot = {history_[0][historyAt_], history_[1][historyAt_]};
    delayAt_ = (delayAt_ + 1) % delay_.size();
    for (int c = 0; c < 2; ++c) {
        const double y = std::round(out[c] * gain * 32768.0);
        frame[c] = static_cast<int16_t>(std::clamp(y, -32768.0, 32767.0));
    }
    if (gain < kActing) {
        ++limited_;
        if (gain < deepest_.load(std::memory_order_relaxed)) {
            deepest_ = gain;
        }
    }
    ++frame_;
}

double MixLimiter::peakAround() {
    const Taps& taps = betweenTaps();
    double peak = 0;
    for (int c = 0; c < 2; ++c) {
        // Oldest first: the frame detected is the eighth, the segment after it lies between the
        // eighth and the ninth.
        double segment = 0;
        for (const auto& phase : taps) {
            double y = 0;
            for (int k = 0; k < kTaps; ++k) {
                y += phase[k] * history_[c][(historyAt_ + 1 + k) % kTaps];
            }
            segment = std::max(segment, std::fabs(y));
        }
        const double sample = std::fabs(history_[c][(historyAt_ + kDetectDelay) % kTaps]);
        peak = std::max({peak, sample, segment, lastSegment_[c]});
        lastSegment_[c] = segment;
    }
    return peak;
}

double MixLimiter::smoothGain(double wanted) {
    // The lowest gain the window's frames want, then its mean over the window: by the time a
    // frame leaves, the gain has come down to what it wants, in a straight smooth ramp.
    const size_t size = minimum_.size();
    auto at = [&](size_t i) -> std::pair<uint64_t, double>& {
        return minimum_[(minimumFirst_ + i) % size];
    };
    while (minimumCount_ > 0 && at(minimumCount_ - 1).second >= wanted) {
        --minimumCount_;
    }
    if (minimumCount_ > 0 && at(0).first + static_cast<uint64_t>(lookAhead_) < frame_) {
        minimumFirst_ = (minimumFirst_ + 1) % size; // one frame enters, at most one leaves
        --minimumCount_;
    }
    at(minimumCount_++) = {frame_, wanted};
    const double lowest = at(0).second;
    double& leaving = window_[windowAt_];
    windowBelowOne_ += (lowest < 1.0) - (leaving < 1.0);
    windowSum_ += lowest - leaving;
    leaving = lowest;
    windowAt_ = (windowAt_ + 1) % window_.size();
    // Exactly one, not nearly, once the window is clear: the sound then passes untouched.
    const double mean = windowBelowOne_ == 0 ? 1.0 : windowSum_ / window_.size();
    if (mean < gain_) {
        gain_ = mean;
    } else {
        gain_ += (mean - gain_) * release_;
        if (1.0 - gain_ < 1e-6 && windowBelowOne_ == 0) {
            gain_ = 1.0;
        }
    }
    return gain_;
}

} // namespace engine

/*
 * Turns a stream of interleaved samples into loudness and peak readings. Each frame updates the
 * peaks, clip count and channel sums from the raw samples, while a filtered copy is squared and
 * gathered into 10 ms blocks of energy. The loudness readings are worked out on demand from the
 * stored blocks, so they can be taken at any moment and more samples added afterwards. Filter
 * state, sample history and the part-filled block carry over between calls, so the size of the
 * pieces fed in does not matter.
 */
#include "sound/LoudnessMeter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sound {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr double kRangeRelativeGate = -20.0;
// Energy is kept by the 10 ms: the gated measures step their windows by 100 ms, as the standard
// has them, and the loudest 400 ms is looked for at every 10 ms, so it does not depend on where a
// short sound happens to start.
constexpr size_t kMomentaryBlocks = 40;  // 400 ms
constexpr size_t kShortTermBlocks = 300; // 3 s
constexpr size_t kGateStep = 10;         // 100 ms

// The interpolator reads this many past samples and puts three points between two of them.
constexpr int kTaps = 12;
// Phase 0 is the sample itself, so only phases 1 to 3 have taps and row 0 stays zero.
constexpr int kPhases = 4;

// Windowed-sinc taps for the points a quarter, a half and three quarters of the way between the
// middle two of 12 samples; each set sums to one so a constant stays itself.
using PhaseTaps = std::array<std::array<double, kTaps>, kPhases>;
// Built on the first call and shared by all meters after that.
const PhaseTaps& interpolationTaps() {
    static const PhaseTaps taps = [] {
        PhaseTaps t{};
        const double beta = 7.0, half = kTaps / 2.0;
        for (int p = 1; p < kPhases; ++p) {
            double sum = 0;
            for (int k = 0; k < kTaps; ++k) {
                // The point lies p/4 after sample kTaps/2 - 1 of the window.
                double u = (kTaps / 2.0 - 1.0 + p / double(kPhases)) - k;
                double sinc = u == 0 ? 1.0 : std::sin(kPi * u) / (kPi * u);
                double r = u / half;
                // A Kaiser window, 1 at the interpolated point and falling towards the ends of the
                // 12 samples. The farthest tap has r of about 0.96, so the root stays real.
                double window = std::cyl_bessel_i(0.0, beta * std::sqrt(std::max(0.0, 1 - r * r))) /
                                std::cyl_bessel_i(0.0, beta);
                t[p][k] = sinc * window;
                sum += t[p][k];
            }
            for (double& v : t[p]) {
                v /= sum;
            }
        }
        return t;
    }();
    return taps;
}

} // namespace

// A power of 1 reads -0.691; zero has no logarithm and gets the silent floor instead.
double powerToLufs(double power) {
    return power > 0 ? -0.691 + 10.0 * std::log10(power) : kSilentLufs;
}

double lufsToPower(double lufs) {
    return std::pow(10.0, (lufs + 0.691) / 10.0);
}

// The older values must be shifted before the newer ones overwrite them.
double LoudnessMeter::Biquad::process(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// A block is a whole number of frames: 441 at 44.1 kHz, but 110 rather than 110.25 at 11.025 kHz,
// so there it is slightly under 10 ms.
LoudnessMeter::LoudnessMeter(double sampleRate, int channels)
    : channels_(std::max(1, channels)),
      blockFrames_(static_cast<size_t>(std::lround(sampleRate / 100.0))) {
    // The K-weighting's two stages from their analogue forms, so any rate gets the response the
    // standard tabulates at 48 kHz: a +4 dB shelf for the head, then a 38 Hz high-pass.
    Biquad shelf{}, highPass{};
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        // The tangent bends the frequency scale so the corner lands on f0 after the bilinear
        // transform; the sample rate must be more than twice f0.
        const double k = std::tan(kPi * f0 / sampleRate);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / sampleRate);
        const double a0 = 1.0 + k / q + k * k;
        // These add up to zero, so a constant offset adds nothing to the loudness once the filter
        // settles. They are not divided by a0, which matches the standard's own table.
        highPass.b0 = 1.0;
        highPass.b1 = -2.0;
        highPass.b2 = 1.0;
        highPass.a1 = 2.0 * (k * k - 1.0) / a0;
        highPass.a2 = (1.0 - k / q + k * k) / a0;
    }
    channel_.resize(static_cast<size_t>(channels_));
    for (Channel& c : channel_) {
        c.shelf = shelf;
        c.highPass = highPass;
        c.history.assign(kTaps, 0.0);
    }
}

// The count is in frames, so the buffer must hold frames times channels_ samples.
void LoudnessMeter::add(const float* interleaved, size_t frames) {
    std::vector<double> frame(static_cast<size_t>(channels_));
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels_; ++c) {
            frame[c] = interleaved[i * channels_ + c];
        }
        addFrame(frame.data());
    }
}

void LoudnessMeter::add(const int16_t* interleaved, size_t frames) {
    std::vector<double> frame(static_cast<size_t>(channels_));
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels_; ++c) {
            frame[c] = interleaved[i * channels_ + c] / 32768.0;
        }
        addFrame(frame.data());
    }
}

void LoudnessMeter::addFrame(const double* frame) {
    const PhaseTaps& taps = interpolationTaps();
    for (int c = 0; c < channels_; ++c) {
        Channel& ch = channel_[c];
        const double x = frame[c];
        const double mag = std::fabs(x);
        samplePeak_ = std::max(samplePeak_, mag);
        // The threshold is the highest positive 16-bit value, so 32767 counts as clipped as well
        // as -32768.
        clipped_ += mag >= 32767.0 / 32768.0;
        ch.sum += x;

        const double z = ch.highPass.process(ch.shelf.process(x));
        pending_ += z * z;

        ch.history[ch.at] = x;
        // After this step the index points at the oldest sample, which is where the taps start.
        ch.at = (ch.at + 1) % kTaps;
        double peak = mag;
        // The points lie between the sixth and seventh samples of the window, so the peak after a
        // given sample is seen only once six more have arrived.
        for (int p = 1; p < kPhases; ++p) {
            double y = 0;
            for (int k = 0; k < kTaps; ++k) {
                y += taps[p][k] * ch.history[(ch.at + k) % kTaps]; // oldest first
            }
            peak = std::max(peak, std::fabs(y));
        }
        truePeak_ = std::max(truePeak_, peak);
    }
    ++frames_;
    // A block left unfinished at the end of the sound stays out of every loudness reading, though
    // its samples still count for the peaks.
    if (++pendingFrames_ == blockFrames_) {
        blockEnergy_.push_back(pending_);
        pending_ = 0;
        pendingFrames_ = 0;
    }
}

// The caller keeps the window within the stored blocks. The division is by frames and not by
// channels, so channel powers add up.
double LoudnessMeter::windowPower(size_t first, size_t count) const {
    double sum = 0;
    for (size_t i = first; i < first + count; ++i) {
        sum += blockEnergy_[i];
    }
    return sum / static_cast<double>(count * blockFrames_);
}

// Only windows that fit entirely are given: 45 blocks with a window of 40 give six at step 1 and
// one at step 10, and fewer than 40 give none.
std::vector<double> LoudnessMeter::windowLoudness(size_t blocks, size_t step) const {
    std::vector<double> out;
    for (size_t first = 0; first + blocks <= blockEnergy_.size(); first += step) {
        out.push_back(powerToLufs(windowPower(first, blocks)));
    }
    return out;
}

// Gates twice and averages power, not decibels. With half the windows at -20 and half at -50, the
// first mean is about -23 and the gate about -33, so the quiet half drops out and the result is
// -20.
double LoudnessMeter::integrated() const {
    std::vector<double> powers;
    for (size_t first = 0; first + kMomentaryBlocks <= blockEnergy_.size(); first += kGateStep) {
        double p = windowPower(first, kMomentaryBlocks);
        if (powerToLufs(p) > kAbsoluteGate) {
            powers.push_back(p);
        }
    }
    if (powers.empty()) {
        return kSilentLufs;
    }
    double mean = 0;
    for (double p : powers) {
        mean += p;
    }
    mean /= powers.size();
    const double gate = powerToLufs(mean) + kRelativeGate;
    double sum = 0;
    size_t n = 0;
    for (double p : powers) {
        if (powerToLufs(p) > gate) {
            sum += p;
            ++n;
        }
    }
    return n ? powerToLufs(sum / n) : kSilentLufs;
}

double LoudnessMeter::momentaryMax() const {
    std::vector<double> all = windowLoudness(kMomentaryBlocks, 1);
    return all.empty() ? kSilentLufs : *std::max_element(all.begin(), all.end());
}

// A sound shorter than 3 s has no full window and reads kSilentLufs.
double LoudnessMeter::shortTermMax() const {
    std::vector<double> all = windowLoudness(kShortTermBlocks, 1);
    return all.empty() ? kSilentLufs : *std::max_element(all.begin(), all.end());
}

double LoudnessMeter::range() const {
    std::vector<double> gated;
    double mean = 0;
    for (double l : windowLoudness(kShortTermBlocks, kGateStep)) {
        if (l > kAbsoluteGate) {
            gated.push_back(l);
            // Decibels cannot be averaged directly, so each loudness goes back to power for the
            // mean that sets the gate.
            mean += lufsToPower(l);
        }
    }
    if (gated.empty()) {
        return 0;
    }
    const double gate = powerToLufs(mean / gated.size()) + kRangeRelativeGate;
    std::vector<double> kept;
    for (double l : gated) {
        if (l > gate) {
            kept.push_back(l);
        }
    }
    if (kept.empty()) {
        return 0;
    }
    std::sort(kept.begin(), kept.end());
    auto percentile = [&](double q) {
        // Takes the nearest rank without interpolating: of 21 sorted values, the 95th percentile
        // is index 19 and the 10th is index 2.
        return kept[static_cast<size_t>(std::lround(q * (kept.size() - 1)))];
    };
    return percentile(0.95) - percentile(0.10);
}

// Peaks use 20 times the logarithm because they are amplitudes, not powers; a peak of 0.5 reads
// about -6 dB.
double LoudnessMeter::truePeakDb() const {
    return truePeak_ > 0 ? 20.0 * std::log10(truePeak_) : kSilentLufs;
}

double LoudnessMeter::samplePeakDb() const {
    return samplePeak_ > 0 ? 20.0 * std::log10(samplePeak_) : kSilentLufs;
}

double LoudnessMeter::dcOffsetDb() const {
    double worst = 0;
    for (const Channel& c : channel_) {
        // The size is taken per channel, so opposite offsets in two channels do not cancel. A mean
        // of 0.01 reads -40 dB, and no frames at all reads as the silent floor.
        worst = std::max(worst, frames_ ? std::fabs(c.sum) / frames_ : 0.0);
    }
    return worst > 0 ? 20.0 * std::log10(worst) : kSilentLufs;
}

} // namespace sound

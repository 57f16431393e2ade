#pragma once

// Programme loudness as broadcast meters read it: K-weighted, gated integrated loudness, the
// loudest 400 ms and 3 s windows, the loudness range and the true peak (4x oversampled). Fed in
// pieces of interleaved samples; any rate, any number of channels (all weighted 1, as front
// left and right are). The generator levels its sounds with it; the tests and the loudness
// benchmark read the game's sound with it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

// What "no loudness" reads as: a silent signal passes no gate.
constexpr double kSilentLufs = -200.0;

class LoudnessMeter {
public:
    explicit LoudnessMeter(double sampleRate = 44100.0, int channels = 2);

    // Full scale is 1.0 for floats and 32768 for 16-bit samples.
    void add(const float* interleaved, size_t frames);
    void add(const int16_t* interleaved, size_t frames);

    size_t frames() const { return frames_; }
    // Gated over 400 ms blocks (absolute gate -70 LUFS, relative gate 10 LU below).
    double integrated() const;
    double momentaryMax() const; // the loudest 400 ms window
    double shortTermMax() const; // the loudest 3 s window
    // The spread of the 3 s loudness, from its 10th to its 95th percentile after gating.
    double range() const;
    double truePeakDb() const;
    double samplePeakDb() const;
    // Samples (of any channel) at or beyond full scale.
    size_t clippedSamples() const { return clipped_; }
    // The mean of each channel's samples, the largest in size, in dBFS.
    double dcOffsetDb() const;

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double process(double x);
    };
    struct Channel {
        Biquad shelf, highPass;
        std::vector<double> history; // the last few samples, for the oversampler
        size_t at = 0;
        double sum = 0;
    };

    void addFrame(const double* frame);
    // Mean-square power of `count` blocks from `first`, summed over channels.
    double windowPower(size_t first, size_t count) const;
    // Loudness of windows `blocks` long, one every `step` blocks.
    std::vector<double> windowLoudness(size_t blocks, size_t step) const;

    int channels_;
    size_t blockFrames_; // 10 ms
    std::vector<Channel> channel_;
    std::vector<double> blockEnergy_; // K-weighted energy of each whole 10 ms, all channels
    double pending_ = 0;              // of the 10 ms being filled
    size_t pendingFrames_ = 0;
    size_t frames_ = 0;
    double truePeak_ = 0, samplePeak_ = 0;
    size_t clipped_ = 0;
};

// Loudness of a 400 ms window's mean-square power, and back.
double powerToLufs(double power);
double lufsToPower(double lufs);

} // namespace sound

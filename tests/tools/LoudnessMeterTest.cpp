// The loudness meter against signals whose readings are known: the broadcast test tones.
#include "tools/assetgen/sound/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using sound::LoudnessMeter;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Stretches of a sine, each `seconds` long at `dbfs` (peak), on every channel.
struct Tone {
    double seconds, dbfs;
};

LoudnessMeter measure(const std::vector<Tone>& tones, double hz = 1000.0, double rate = 44100.0,
                      int channels = 2, double phase = 0.0) {
    LoudnessMeter meter(rate, channels);
    std::vector<float> buffer;
    size_t n = 0;
    for (const Tone& t : tones) {
        const double amp = std::pow(10.0, t.dbfs / 20.0);
        const auto frames = static_cast<size_t>(t.seconds * rate);
        buffer.assign(frames * channels, 0.0f);
        for (size_t i = 0; i < frames; ++i, ++n) {
            const auto s = static_cast<float>(amp * std::sin(2 * kPi * hz * n / rate + phase));
            for (int c = 0; c < channels; ++c) {
                buffer[i * channels + c] = s;
            }
        }
        meter.add(buffer.data(), frames);
    }
    return meter;
}

} // namespace

TEST(LoudnessMeter, ReadsTheTestTonesAtTheirKnownLoudness) {
    struct Case {
        const char* what;
        std::vector<Tone> tones;
        double rate;
        int channels;
        double integrated;
    } cases[] = {
        {"-23 dBFS", {{20, -23}}, 44100, 2, -23.0},
        {"-33 dBFS", {{20, -33}}, 44100, 2, -33.0},
        {"at 48 kHz", {{20, -23}}, 48000, 2, -23.0},
        // One channel carries half the power of two.
        {"one channel", {{20, -23}}, 44100, 1, -26.01},
        // Quiet stretches 13 LU down fall under the relative gate.
        {"relative gate", {{10, -36}, {60, -23}, {10, -36}}, 44100, 2, -23.0},
        // And near-silence under the absolute one.
        {"absolute gate", {{10, -72}, {10, -36}, {20, -23}, {10, -36}, {10, -72}}, 44100, 2, -23.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoudnessMeter meter = measure(c.tones, 1000.0, c.rate, c.channels);
        EXPECT_NEAR(meter.integrated(), c.integrated, 0.1);
    }
    LoudnessMeter steady = measure({{20, -23}});
    EXPECT_NEAR(steady.momentaryMax(), -23.0, 0.1);
    EXPECT_NEAR(steady.shortTermMax(), -23.0, 0.1);
    EXPECT_NEAR(steady.range(), 0.0, 0.1);
}

TEST(LoudnessMeter, WeighsLowsDownAndHighsUp) {
    // The K-weighting: a 4 dB shelf above about 2 kHz, a high-pass below about 40 Hz.
    const double mid = measure({{5, -23}}, 1000.0).integrated();
    EXPECT_NEAR(measure({{5, -23}}, 10000.0).integrated() - mid, 3.5, 0.5);
    EXPECT_LT(measure({{5, -23}}, 20.0).integrated() - mid, -10.0);
}

TEST(LoudnessMeter, ReadsTheLoudnessRangeOfTwoLevels) {
    struct Case {
        double first, second, range;
    } cases[] = {{-20, -30, 10}, {-20, -15, 5}, {-40, -20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        EXPECT_NEAR(measure({{20, c.first}, {20, c.second}}).range(), c.range, 1.0);
    }
}

TEST(LoudnessMeter, FindsThePeakBetweenTheSamples) {
    // A quarter of the rate at 45 degrees: every sample is 3 dB under the wave's crest.
    LoudnessMeter quarter = measure({{2, 0.0}}, 44100.0 / 4, 44100.0, 2, kPi / 4);
    EXPECT_NEAR(quarter.samplePeakDb(), -3.01, 0.01);
    EXPECT_NEAR(quarter.truePeakDb(), 0.0, 0.2);
    // Where the samples hold the crest, the true peak is the sample peak.
    LoudnessMeter on = measure({{2, -6.0}}, 1000.0);
    EXPECT_NEAR(on.truePeakDb(), -6.0, 0.05);
    EXPECT_EQ(on.clippedSamples(), 0u);
}

TEST(LoudnessMeter, CountsFullScaleSamplesAndDcAndReadsSilenceAsNothing) {
    std::vector<int16_t> samples = {32767, -32768, 1000, 32766, -32767, 0};
    LoudnessMeter meter(44100.0, 2);
    meter.add(samples.data(), 3);
    EXPECT_EQ(meter.clippedSamples(), 3u);

    // A constant tenth of full scale on one channel, nothing on the other.
    std::vector<float> offset(2 * 44100);
    for (size_t i = 0; i < offset.size(); i += 2) {
        offset[i] = 0.1f;
    }
    LoudnessMeter dc(44100.0, 2);
    dc.add(offset.data(), 44100);
    EXPECT_NEAR(dc.dcOffsetDb(), -20.0, 0.01);

    LoudnessMeter silent = measure({{5, -200}});
    EXPECT_EQ(silent.integrated(), sound::kSilentLufs);
    EXPECT_EQ(silent.range(), 0.0);
    LoudnessMeter empty;
    EXPECT_EQ(empty.integrated(), sound::kSilentLufs);
    EXPECT_EQ(empty.momentaryMax(), sound::kSilentLufs);
}

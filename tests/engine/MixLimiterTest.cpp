// The limiter on the finished mix, fed 16-bit stereo as the mixer hands it over and read back
// with the sound tools' broadcast meter.
#include "engine/audio/MixLimiter.h"

#include "tools/assetgen/sound/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

using engine::MixLimiter;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

// `seconds` of a signal given per frame as the value both channels carry (full scale 1.0),
// written the way the mixer writes it: rounded, and saturated at 16 bits.
std::vector<int16_t> signal(double seconds, const std::function<double(size_t)>& at) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t i = 0; i < out.size() / 2; ++i) {
        const double v = std::clamp(std::round(at(i) * 32768.0), -32768.0, 32767.0);
        out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(v);
    }
    return out;
}

double sine(size_t i, double hz, double amp, double phase = 0) {
    return amp * std::sin(2 * kPi * hz * static_cast<double>(i) / kRate + phase);
}

// Through the limiter in the mixer's 1024-frame pieces.
std::vector<int16_t> limited(MixLimiter& limiter, std::vector<int16_t> in) {
    for (size_t at = 0; at < in.size() / 2; at += 1024) {
        limiter.process(in.data() + 2 * at, std::min<size_t>(1024, in.size() / 2 - at));
    }
    return in;
}

sound::LoudnessMeter read(const std::vector<int16_t>& pcm, size_t from = 0, size_t to = 0) {
    sound::LoudnessMeter meter(kRate, 2);
    to = to ? to : pcm.size() / 2;
    meter.add(pcm.data() + 2 * from, to - from);
    return meter;
}

} // namespace

TEST(MixLimiter, PassesAMixUnderItsCeilingUntouchedOnlyLater) {
    MixLimiter limiter(kRate, -1.0);
    const auto in = signal(1.0, [](size_t i) { return sine(i, 440, 0.5) + sine(i, 3000, 0.3); });
    const auto out = limited(limiter, in);
    const size_t late = static_cast<size_t>(limiter.latencyFrames());
    ASSERT_GT(late, 0u);
    EXPECT_LT(late, size_t(kRate / 200)) << "under 5 ms";
    for (size_t i = 0; i + late < in.size() / 2; ++i) {
        ASSERT_EQ(out[2 * (i + late)], in[2 * i]) << "frame " << i;
        ASSERT_EQ(out[2 * (i + late) + 1], in[2 * i + 1]) << "frame " << i;
    }
    const MixLimiter::Stats stats = limiter.stats();
    EXPECT_EQ(stats.frames, in.size() / 2);
    EXPECT_EQ(stats.limitedFrames, 0u);
    EXPECT_EQ(stats.deepestCutDb, 0.0);
}

TEST(MixLimiter, KeepsEveryKindOfOverUnderTheCeilingWithoutClipping) {
    struct Case {
        const char* what;
        std::function<double(size_t)> at;
    } cases[] = {
        // Samples at -1.5 dBFS, crests between them at +1.5 dBTP.
        {"quarter-rate sine",
         [](size_t i) { return sine(i, kRate / 4.0, 0.84 * std::sqrt(2.0), kPi / 4); }},
        {"full-scale square", [](size_t i) { return (i / 50) % 2 ? 0.99 : -0.99; }},
        {"lone spike", [](size_t i) { return i == 20000 ? 0.99 : sine(i, 200, 0.1); }},
        {"burst over a quiet bed",
         [](size_t i) {
             return sine(i, 300, 0.2) + (i > 15000 && i < 20000 ? sine(i, 1200, 0.9) : 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MixLimiter limiter(kRate, -1.0);
        const auto out = limited(limiter, signal(1.0, c.at));
        const sound::LoudnessMeter meter = read(out);
        EXPECT_LE(meter.truePeakDb(), -0.9);
        EXPECT_EQ(meter.clippedSamples(), 0u);
        EXPECT_GT(limiter.stats().limitedFrames, 0u);
        EXPECT_LT(limiter.stats().deepestCutDb, 0.0);
    }
}

TEST(MixLimiter, ComesBackToFullGainWithinAFewTenthsOfASecond) {
    MixLimiter limiter(kRate, -1.0);
    // Half a second far too loud, then a steady tone well under the ceiling.
    const auto in = signal(
        2.0, [](size_t i) { return i < kRate / 2 ? sine(i, 500, 0.99) : sine(i, 500, 0.25); });
    const auto out = limited(limiter, in);
    // The turn-down ramps in over the look-ahead: no step at the burst's start.
    const sound::LoudnessMeter burst = read(out, 0, kRate / 2);
    EXPECT_LE(burst.truePeakDb(), -0.9);
    // A second after the burst the tone is back as it went in.
    const size_t late = static_cast<size_t>(limiter.latencyFrames());
    for (size_t i = kRate * 3 / 2; i + late < in.size() / 2; ++i) {
        ASSERT_EQ(out[2 * (i + late)], in[2 * i]) << "frame " << i;
    }
    // Acting lasts the burst and its release, not the whole run.
    EXPECT_LT(limiter.stats().limitedFrames, size_t(kRate));
}

TEST(MixLimiter, MakesUpTheMixersHeadroomAndCountsSumsThatRanPastIt) {
    // Summed 6 dB down, a mix at -3 dBFS arrives at -9 dBFS and leaves at -3 again.
    MixLimiter limiter(kRate, -1.0, 0.5);
    const auto out =
        limited(limiter, signal(0.5, [](size_t i) { return sine(i, 1000, 0.5 * 0.708); }));
    EXPECT_NEAR(read(out).samplePeakDb(), -3.0, 0.05);
    EXPECT_EQ(limiter.stats().limitedFrames, 0u);
    EXPECT_EQ(limiter.stats().saturatedSamples, 0u);

    // Sums past even that reached the mixer's own 16-bit limit before the limiter saw them.
    MixLimiter over(kRate, -1.0, 0.5);
    const auto clipped = limited(over, signal(0.5, [](size_t i) { return sine(i, 1000, 1.5); }));
    EXPECT_GT(over.stats().saturatedSamples, 0u);
    EXPECT_LE(read(clipped).truePeakDb(), -0.9);
}

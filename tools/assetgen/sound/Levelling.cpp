/*
 * Measures sounds through LoudnessMeter and changes their samples in place: effects lose their
 * lowest frequencies and mean and are brought to a target loudness, loops are measured as they
 * repeat and scaled. A mono sound goes to the meter as two equal channels, because levels add
 * across channels and one alone would read about 3 dB lower. Each measurement builds a fresh
 * meter, so no state passes between calls.
 */
#include "sound/Levelling.h"

#include "sound/Dsp.h"
#include "sound/LoudnessMeter.h"
#include "sound/SoundCatalog.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

void feedMono(LoudnessMeter& meter, const Mono& samples) {
    std::vector<float> stereo(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        stereo[2 * i] = stereo[2 * i + 1] = samples[i];
    }
    meter.add(stereo.data(), samples.size());
}

} // namespace

double effectMomentary(const Mono& samples) {
    LoudnessMeter meter(kSampleRate, 2);
    feedMono(meter, samples);
    // The meter counts full 400 ms windows only, so without this tail a shorter effect would read
    // as silent.
    feedMono(meter, Mono(static_cast<size_t>(0.4 * kSampleRate), 0.0f));
    return meter.momentaryMax();
}

void highPass20(Mono& samples) {
    Biquad filter;
    filter.highPass(20.0, 0.7071);
    for (float& s : samples) {
        s = static_cast<float>(filter.process(s));
    }
}

void cancelMean(Mono& samples) {
    // A single sample would make n zero and the bump a division by zero.
    if (samples.size() < 2) {
        return;
    }
    double sum = 0;
    for (float s : samples) {
        sum += s;
    }
    // A raised-cosine bump whose samples add up to the sum removes it and touches neither end.
    const double n = static_cast<double>(samples.size() - 1);
    // With 5 samples n is 4 and the bump runs 0, 0.5, 1, 0.5, 0, which adds up to 2, or n / 2.
    const double bumpSum = n / 2.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double bump = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / n);
        samples[i] -= static_cast<float>(sum * bump / bumpSum);
    }
}

void levelEffect(Mono& samples, double lufs, double ceilingDb) {
    const double now = effectMomentary(samples);
    // A silent effect stays as it is, since the gain worked out from the silent reading would be
    // enormous.
    if (now <= kSilentLufs) {
        return;
    }
    // Each pass starts again from the unscaled samples, so the bending never piles up.
    const Mono dry = samples;
    const double ceiling = dbToGain(ceilingDb);
    // Below the knee the signal is only scaled. Above it tanh starts with slope 1, so the curve
    // joins without a corner and flattens towards the ceiling: with a ceiling of 1.0, a peak of
    // 1.0 comes out near 0.92.
    const double knee = 0.65 * ceiling, room = ceiling - knee;
    double gainDb = lufs - now;
    for (int pass = 0; pass < 4; ++pass) {
        const double gain = dbToGain(gainDb);
        for (size_t i = 0; i < samples.size(); ++i) {
            double x = dry[i] * gain, mag = std::fabs(x);
            if (mag > knee) {
                mag = knee + room * std::tanh((mag - knee) / room);
            }
            samples[i] = static_cast<float>(std::copysign(mag, x));
        }
        const double error = lufs - effectMomentary(samples);
        if (std::fabs(error) < 0.02) {
            break;
        }
        // Bending lowers the loudness, so the shortfall is added to the next gain. The loop ends
        // within 0.02 dB or after four passes, whichever comes first.
        gainDb += error;
    }
}

double loopLoudness(const StereoBuffer& loop) {
    LoudnessMeter meter(kSampleRate, 2);
    std::vector<float> frames(loop.left.size() * 2);
    for (size_t i = 0; i < loop.left.size(); ++i) {
        frames[2 * i] = loop.left[i];
        frames[2 * i + 1] = loop.right[i];
    }
    // Twice round, so the weighting filters have settled when the start comes again.
    meter.add(frames.data(), loop.left.size());
    meter.add(frames.data(), loop.left.size());
    return meter.integrated();
}

void applyGain(StereoBuffer& loop, double db) {
    const auto gain = static_cast<float>(dbToGain(db));
    for (size_t i = 0; i < loop.left.size(); ++i) {
        loop.left[i] *= gain;
        loop.right[i] *= gain;
    }
}

Reading readStereo(const std::vector<float>& interleaved) {
    LoudnessMeter meter(kSampleRate, 2);
    meter.add(interleaved.data(), interleaved.size() / 2);
    // Read before the silence goes in, because windows reaching into the silence would shift the
    // gated mean.
    const double integrated = meter.integrated();
    const std::vector<float> silence(static_cast<size_t>(0.4 * kSampleRate) * 2, 0.0f);
    meter.add(silence.data(), silence.size() / 2);
    return {integrated, meter.momentaryMax(), meter.truePeakDb()};
}

} // namespace sound

/*
 * Synthesises simple voices sample by sample and sums them into one shared mono buffer. Each add
 * function turns its start and length into a clipped index range, then adds on top of what is
 * there, so voices layer freely. The noisy ones draw from the caller's generator, so inserting or
 * reordering such calls changes the noise that later ones get. addRoom differs: it processes the
 * whole buffer in place, so it colours only what was added before it.
 */
#include "sound/EffectVoices.h"

#include "sound/SoundCatalog.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

// A negative start becomes 0 and a late one becomes b.size(), which leaves spanOf a length of 0
// and the voice silent.
size_t startIndex(const Buffer& b, double start) {
    return std::min(b.size(), static_cast<size_t>(std::max(0.0, start) * kSampleRate));
}

// Samples from `start` up to `seconds` long, bounded by the buffer.
size_t spanOf(const Buffer& b, size_t from, double seconds) {
    // The subtraction is unsigned, so `from` must not exceed b.size(); startIndex guarantees that.
    return std::min(b.size() - from, static_cast<size_t>(seconds * kSampleRate));
}

} // namespace

void addPing(Buffer& b, double start, double hz, double hzEnd, double t60, double amp) {
    size_t from = startIndex(b, start), n = spanOf(b, from, t60);
    double phase = 0, ratio = std::log(hzEnd / hz);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The glide takes the first quarter of t60, then holds hzEnd. With 400 to 1600 Hz over t60
        // = 0.4, it passes 800 at 0.05 s and arrives at 0.1 s. Both frequencies must be positive
        // for the logarithm.
        double f = hz * std::exp(ratio * std::min(1.0, t / t60 * 4.0));
        // Phase is summed in cycles, so a changing frequency bends the wave without a jump.
        phase += f / kSampleRate;
        b[from + i] += static_cast<float>(amp * percEnv(t, t60) * std::sin(kTwoPi * phase));
    }
}

void addBell(Buffer& b, double start, double hz, double t60, double amp, double ratio,
             double index) {
    size_t from = startIndex(b, start), n = spanOf(b, from, t60);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The modulation is down 60 dB at 0.3 of t60, leaving nearly a plain sine for the rest.
        double mod = index * percEnv(t, t60 * 0.3, 0.001) * std::sin(kTwoPi * hz * ratio * t);
        double v = std::sin(kTwoPi * hz * t + mod);
        b[from + i] += static_cast<float>(amp * percEnv(t, t60, 0.001) * v);
    }
}

void addBrass(Buffer& b, double start, double midi, double hold, double amp) {
    Adsr env{0.04, 0.15, 0.75, 0.35};
    size_t from = startIndex(b, start), n = spanOf(b, from, env.length(hold));
    double hz = midiToHz(midi);
    OnePoleLowPass lp1, lp2;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double e = env.at(t, hold);
        double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 3);
        double v = sawTable(hz * vib * t) + 0.6 * sawTable(hz * 1.004 * t + 0.3);
        // The cutoff follows the note, so low and high notes are equally bright: 1.5 times its
        // pitch at silence, 6.5 at the envelope's peak, 5.25 at the 0.75 sustain.
        double cutoff = hz * (1.5 + 5.0 * e);
        lp1.setCutoff(cutoff);
        lp2.setCutoff(cutoff);
        b[from + i] += static_cast<float>(amp * e * lp2.process(lp1.process(v)));
    }
}

void addSwish(Buffer& b, double start, double length, double hz, double hzEnd, double q, double amp,
              Rng& rng) {
    size_t from = startIndex(b, start), n = spanOf(b, from, length);
    Biquad bp;
    double ratio = std::log(hzEnd / hz);
    for (size_t i = 0; i < n; ++i) {
        // Progress is measured against the clipped span, so a swish near the buffer's end is
        // squeezed to fit, not chopped.
        double x = static_cast<double>(i) / std::max<size_t>(1, n);
        // Retuning every 32 samples saves work; i = 0 qualifies, so the filter is tuned before its
        // first sample.
        if (i % 32 == 0) {
            bp.bandPass(hz * std::exp(ratio * x), q);
        }
        // The peak comes where x^0.6 = 0.5, at about x = 0.31.
        double env = std::sin(kPi * std::pow(x, 0.6)); // quick rise, long fall
        b[from + i] += static_cast<float>(amp * env * env * bp.process(rng.noise()));
    }
}

void addThump(Buffer& b, double start, double hz, double hzEnd, double t60, double amp) {
    size_t from = startIndex(b, start), n = spanOf(b, from, t60);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The drop has its own pace, whatever t60 is: from 150 to 50 Hz, about 87 Hz remains after
        // 33 ms.
        double f = hzEnd + (hz - hzEnd) * std::exp(-t * 30.0);
        phase += f / kSampleRate;
        b[from + i] += static_cast<float>(amp * percEnv(t, t60, 0.001) * std::sin(kTwoPi * phase));
    }
}

void addTick(Buffer& b, double start, double amp, double hz, Rng& rng) {
    size_t from = startIndex(b, start), n = spanOf(b, from, 0.012);
    OnePoleHighPass hp;
    hp.setCutoff(hz);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        b[from + i] +=
            static_cast<float>(amp * percEnv(t, 0.012, 0.0003) * hp.process(rng.noise()));
    }
}

void addCoin(Buffer& b, double start, double amp, double pitch) {
    // Inharmonic partials of a small metal disc; the second, higher tone follows at once.
    const double partials[] = {1.0, 2.32, 4.25, 6.63};
    const double weights[] = {1.0, 0.5, 0.3, 0.15};
    for (int tone = 0; tone < 2; ++tone) {
        double hz = (tone == 0 ? 1975.5 : 2637.0) * pitch;
        double at = start + tone * 0.07;
        double t60 = tone == 0 ? 0.12 : 0.38;
        for (int p = 0; p < 4; ++p) {
            // Equal start and end pitches turn the glide off. Higher partials die sooner, the
            // fourth in t60 / 2.8. At pitch 1 the top one is near 17.5 kHz, so a pitch above about
            // 1.26 would alias at 44.1 kHz.
            addPing(b, at, hz * partials[p], hz * partials[p], t60 / (1 + p * 0.6),
                    amp * weights[p] * (tone == 0 ? 0.7 : 1.0));
        }
    }
}

void addGrains(Buffer& b, double start, double length, double perSecond, double grainSeconds,
               double lowHz, double highHz, double amp, Rng& rng) {
    size_t from = startIndex(b, start), n = spanOf(b, from, length);
    size_t grainLen = static_cast<size_t>(grainSeconds * kSampleRate);
    double t = 0;
    while (t < length) {
        double x = t / length;
        size_t at = from + static_cast<size_t>(t * kSampleRate);
        Biquad bp;
        bp.bandPass(rng.range(lowHz, highHz), 1.2);
        double g = amp * rng.range(0.4, 1.0) * (1.0 - 0.7 * x);
        // Grains overlap freely, but none writes past the clipped span.
        for (size_t i = 0; i < grainLen && at + i < from + n; ++i) {
            double u = static_cast<double>(i) / grainLen;
            b[at + i] += static_cast<float>(g * (1 - u) * (1 - u) * bp.process(rng.noise()));
        }
        // Grains thin out towards the end.
        double rate = perSecond * (1.0 - 0.6 * x);
        // Random exponential gaps avoid a regular buzz: at 100 per second they average about 10 ms
        // at first and 25 ms near the end. The 0.999 keeps the logarithm finite.
        t += -std::log(1.0 - rng.uniform() * 0.999) / rate;
    }
}

void addRoom(Buffer& b, double size, double wet) {
    Reverb room(size, 0.4, 0.0);
    for (float& s : b) {
        double l, r;
        room.process(s, s, l, r);
        // The dry sound stays at full level, so the reverb can raise the peak; its tail ends with
        // the buffer.
        s = static_cast<float>(s + wet * l);
    }
}

} // namespace sound

/*
 * Supplies the building blocks for synthesised sound: repeatable random numbers, pitch and level
 * conversions, envelopes, filters, a saw wave, a plucked string, a reverb and edge fades. The
 * filters and the reverb work sample by sample and carry their history between calls, so each
 * signal needs its own instance, fed in time order. Setting a filter changes its coefficients but
 * keeps that history, which lets a cutoff move while a sound plays. Times are in seconds and are
 * turned into samples with kSampleRate.
 */
#include "sound/Dsp.h"

#include "sound/SoundCatalog.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sound {

// SplitMix64: the state only steps by an odd constant and the shifts and multiplies scramble a
// copy, so even a zero state gives a usable sequence.
uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the result can be
// 0 but never 1.
double Rng::uniform() {
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

// 64-bit FNV-1a. Reading bytes as unsigned gives non-ASCII names the same seed whether or not
// plain char is signed.
uint64_t seedFor(const std::string& name) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double Adsr::at(double t, double hold) const {
    if (t < 0) {
        return 0;
    }
    auto held = [&](double u) {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < hold) {
        return held(t);
    }
    double r = t - hold;
    if (r >= release) {
        return 0;
    }
    // Release from wherever the note was when it let go, on a curve that ends at zero.
    double x = 1.0 - r / release;
    return held(hold) * x * x;
}

// 6.907755 is ln 1000, so the level is down to a thousandth (-60 dB) at t60. The decay already
// runs during the attack.
double percEnv(double t, double t60, double attack) {
    if (t < 0) {
        return 0;
    }
    double a = t < attack ? t / attack : 1.0;
    return a * std::exp(-6.907755 * t / t60);
}

void OnePoleLowPass::setCutoff(double hz) {
    a_ = 1.0 - std::exp(-kTwoPi * std::min(hz, kSampleRate * 0.45) / kSampleRate);
}

double OnePoleLowPass::process(double x) {
    y_ += a_ * (x - y_);
    return y_;
}

void OnePoleHighPass::setCutoff(double hz) {
    low_.setCutoff(hz);
}

double OnePoleHighPass::process(double x) {
    return x - low_.process(x);
}

namespace {

struct BiquadCoeffs {
    double w, cs, alpha;
};

// The clamp keeps the frequency above zero and short of half the sample rate, where the filter
// formulas break down; q must not be zero.
BiquadCoeffs prepare(double hz, double q) {
    double w = kTwoPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
    return {w, std::cos(w), std::sin(w) / (2.0 * q)};
}

} // namespace

// Scaled so that the gain at the centre frequency is 1 whatever the q: a narrower band does not
// get louder there.
void Biquad::bandPass(double hz, double q) {
    auto c = prepare(hz, q);
    double a0 = 1.0 + c.alpha;
    b0_ = c.alpha / a0;
    b1_ = 0;
    b2_ = -c.alpha / a0;
    a1_ = -2.0 * c.cs / a0;
    a2_ = (1.0 - c.alpha) / a0;
}

void Biquad::lowPass(double hz, double q) {
    auto c = prepare(hz, q);
    double a0 = 1.0 + c.alpha;
    b0_ = (1.0 - c.cs) / 2.0 / a0;
    b1_ = (1.0 - c.cs) / a0;
    b2_ = b0_;
    a1_ = -2.0 * c.cs / a0;
    a2_ = (1.0 - c.alpha) / a0;
}

void Biquad::highPass(double hz, double q) {
    auto c = prepare(hz, q);
    double a0 = 1.0 + c.alpha;
    b0_ = (1.0 + c.cs) / 2.0 / a0;
    b1_ = -(1.0 + c.cs) / a0;
    b2_ = b0_;
    a1_ = -2.0 * c.cs / a0;
    a2_ = (1.0 - c.alpha) / a0;
}

double Biquad::process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

namespace {

constexpr int kSawSize = 4096;

// Built once, on first use. Stopping at 24 harmonics keeps a note free of aliasing while its pitch
// is below 1/48 of the sample rate. The extra last entry gives the final step a right-hand
// neighbour to interpolate towards.
const std::array<float, kSawSize + 1>& sawWave() {
    static const std::array<float, kSawSize + 1> table = [] {
        std::array<float, kSawSize + 1> t{};
        for (int i = 0; i <= kSawSize; ++i) {
            double sum = 0;
            for (int h = 1; h <= 24; ++h) {
                sum += std::sin(kTwoPi * h * i / kSawSize) / h;
            }
            t[i] = static_cast<float>(sum * 0.55);
        }
        return t;
    }();
    return table;
}

} // namespace

// Phase counts cycles and its whole part is dropped: 2.25 reads entry 1024.
double sawTable(double phase) {
    const auto& t = sawWave();
    double p = (phase - std::floor(phase)) * kSawSize;
    int i = static_cast<int>(p);
    double f = p - i;
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Karplus-Strong: a burst of noise circulates in a delay line one period long, losing highs to the
// averaging and level to `decay` on each trip, so high notes die sooner. Needs hz no higher than
// kSampleRate, or len would be 0.
std::vector<float> pluckString(double hz, double seconds, double brightness, double decay,
                               Rng& rng) {
    size_t n = static_cast<size_t>(seconds * kSampleRate);
    std::vector<float> out(n);
    double period = kSampleRate / hz;
    size_t len = static_cast<size_t>(period);
    double frac = period - len; // tuned by a first-order all-pass in the loop
    // A period of 100.25 samples gives len 100, frac 0.25 and a coefficient of 0.75 / 1.25 = 0.6.
    double apC = (1.0 - frac) / (1.0 + frac);
    std::vector<double> line(len + 2);
    // Excitation: noise smoothed by the brightness, so dull plucks have fewer highs.
    double smooth = 0;
    for (double& v : line) {
        smooth += brightness * (rng.noise() - smooth);
        v = smooth;
    }
    // The averaging damps a constant offset least of all, so it is taken out before it can outlast
    // the tone.
    double mean = 0;
    for (double v : line) {
        mean += v;
    }
    mean /= line.size();
    for (double& v : line) {
        v -= mean;
    }
    size_t pos = 0;
    double prev = 0, apX = 0, apY = 0;
    for (size_t i = 0; i < n; ++i) {
        double cur = line[pos];
        double avg = decay * (0.5 * (cur + prev));
        prev = cur;
        double y = apC * avg + apX - apC * apY;
        apX = avg;
        apY = y;
        line[pos] = y;
        pos = (pos + 1) % len;
        out[i] = static_cast<float>(cur);
    }
    // Low strings still ring when the note's time is up: let them die away instead of stopping.
    size_t fade = n / 4;
    for (size_t i = 0; i < fade; ++i) {
        double x = static_cast<double>(i) / fade;
        out[n - 1 - i] *= static_cast<float>(x * x);
    }
    return out;
}

// A roomSize of 0 to 1 gives a feedback of 0.70 to 0.98; at 1 or more the combs would not die
// away. The unequal lengths keep echoes from piling up together, and the longer right-hand lines
// make the two sides differ.
Reverb::Reverb(double roomSize, double damping, double width)
    : feedback_(0.70 + 0.28 * roomSize), damp_(damping), width_(width) {
    const int combLengths[] = {1163, 1277, 1399, 1523, 1619, 1747};
    const int passLengths[] = {563, 439, 347, 229};
    const int spread = 27;
    for (int len : combLengths) {
        combsL_.push_back({std::vector<double>(len, 0.0)});
        combsR_.push_back({std::vector<double>(len + spread, 0.0)});
    }
    for (int len : passLengths) {
        passL_.push_back({std::vector<double>(len, 0.0)});
        passR_.push_back({std::vector<double>(len + spread, 0.0)});
    }
}

double Reverb::comb(Comb& c, double x) {
    double out = c.buf[c.pos];
    // A low-pass inside the loop: higher damping makes the highs fade faster with each echo.
    c.store = out * (1.0 - damp_) + c.store * damp_;
    c.buf[c.pos] = x + c.store * feedback_;
    c.pos = (c.pos + 1) % c.buf.size();
    return out;
}

// Multiplies the echoes: a single 1 comes out as -1 at once, then 1, 0.5, 0.25 and so on, one
// buffer length apart.
double Reverb::allPass(AllPass& a, double x) {
    double delayed = a.buf[a.pos];
    double out = delayed - x;
    a.buf[a.pos] = x + delayed * 0.5;
    a.pos = (a.pos + 1) % a.buf.size();
    return out;
}

// Returns only the reverberation, so the caller mixes in the dry sound. The small input gain
// offsets the build-up in six parallel combs.
void Reverb::process(double inL, double inR, double& outL, double& outR) {
    double in = (inL + inR) * 0.5 * 0.03;
    double l = 0, r = 0;
    for (auto& c : combsL_) {
        l += comb(c, in);
    }
    for (auto& c : combsR_) {
        r += comb(c, in);
    }
    for (auto& a : passL_) {
        l = allPass(a, l);
    }
    for (auto& a : passR_) {
        r = allPass(a, r);
    }
    // Width 1 keeps the sides apart; width 0 gives both the same average.
    double wet1 = 0.5 * (1.0 + width_), wet2 = 0.5 * (1.0 - width_);
    outL = l * wet1 + r * wet2;
    outR = r * wet1 + l * wet2;
}

// The first and last samples become exactly zero when their fade spans at least one sample. Fades
// longer than the buffer are cut to its length, and where the two overlap their gains multiply.
void fadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds) {
    size_t in = std::min(samples.size(), static_cast<size_t>(inSeconds * kSampleRate));
    size_t out = std::min(samples.size(), static_cast<size_t>(outSeconds * kSampleRate));
    for (size_t i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(i) / in;
    }
    for (size_t i = 0; i < out; ++i) {
        double x = static_cast<double>(i) / out;
        samples[samples.size() - 1 - i] *= static_cast<float>(x * x);
    }
}

} // namespace sound

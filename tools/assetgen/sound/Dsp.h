#pragma once

// Small signal-processing pieces the effects and the music are built from. Everything is
// deterministic: noise comes from a seeded generator, never from the clock.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// splitmix64: tiny, fast, and the same sequence on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform(); // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double noise() { return 2.0 * uniform() - 1.0; } // [-1, 1)
    int pick(int n) { return static_cast<int>(uniform() * n); }

private:
    uint64_t state_;
};

// A stable seed for a file name (FNV-1a), so each sound has its own fixed randomness.
uint64_t seedFor(const std::string& name);

double midiToHz(double note);
double dbToGain(double db);

// Attack-decay-sustain-release envelope at time t (seconds) of a note held for `hold` seconds.
struct Adsr {
    double attack, decay, sustain, release;
    double at(double t, double hold) const;
    double length(double hold) const { return hold + release; }
};

// Exponential decay to -60 dB after `t60` seconds, with a short linear attack against clicks.
double percEnv(double t, double t60, double attack = 0.002);

class OnePoleLowPass {
public:
    void setCutoff(double hz);
    double process(double x);

private:
    double a_ = 1.0, y_ = 0.0;
};

class OnePoleHighPass {
public:
    void setCutoff(double hz);
    double process(double x);

private:
    OnePoleLowPass low_;
};

// Two-pole resonant filter (the classic cookbook band-pass and low-pass forms).
class Biquad {
public:
    void bandPass(double hz, double q);
    void lowPass(double hz, double q);
    void highPass(double hz, double q);
    double process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A band-limited sawtooth read from a table (about 24 harmonics), for pads and brass.
double sawTable(double phase); // phase in cycles, any value

// A plucked string: a noise burst circulating in a damped delay line.
std::vector<float> pluckString(double hz, double seconds, double brightness, double decay,
                               Rng& rng);

// Stereo reverb: parallel damped combs feeding series all-passes, per channel.
class Reverb {
public:
    Reverb(double roomSize, double damping, double width);
    void process(double inL, double inR, double& outL, double& outR);

private:
    struct Comb {
        std::vector<double> buf;
        size_t pos = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<double> buf;
        size_t pos = 0;
    };
    double comb(Comb& c, double x);
    double allPass(AllPass& a, double x);
    std::vector<Comb> combsL_, combsR_;
    std::vector<AllPass> passL_, passR_;
    double feedback_, damp_, width_;
};

// Fades the first and last samples so a one-shot effect never starts or stops with a click.
void fadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds);
} // namespace sound

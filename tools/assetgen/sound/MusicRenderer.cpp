/*
 * Synthesises a list of notes into a stereo loop that repeats seamlessly. renderLoop converts each
 * event from beats to samples and hertz, play picks the routine for its voice, and that routine
 * mixes its samples into one shared Loop. Only when all notes are in does the dry mix go through
 * the reverb, because note tails that wrap to the start must feed it too. Scaling comes last,
 * since the peak is known only once dry and wet are summed.
 */
#include "sound/MusicRenderer.h"

#include "sound/Dsp.h"
#include "sound/SoundCatalog.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

// A common level to start from; the generator then levels each track by its loudness.
constexpr float kMusicPeak = 0.5f;

// A circular stereo buffer: writes past the end wrap to the start.
struct Loop {
    std::vector<double> l, r;
    explicit Loop(size_t n) : l(n), r(n) {}
    void add(size_t at, double v, double pan) {
        // The modulo needs a non-empty buffer. A tail longer than the loop wraps repeatedly and
        // sums onto itself.
        size_t i = at % l.size();
        // Pan -1 gives angle 0, all left; pan 0 gives pi/4, about 0.707 in both channels; pan 1
        // gives pi/2, all right. The squares of the two gains always sum to 1.
        double angle = (pan + 1.0) * kPi / 4.0; // constant-power pan
        l[i] += v * std::cos(angle);
        r[i] += v * std::sin(angle);
    }
};

struct Note {
    // Sample index in the loop; it may lie past the end, as Loop::add wraps it.
    size_t start;
    double seconds; // held
    double hz;
    double vel, pan;
};

void pad(Loop& out, const Note& n) {
    Adsr env{1.1, 0.6, 0.8, 1.6};
    size_t len = static_cast<size_t>(env.length(n.seconds) * kSampleRate);
    OnePoleLowPass lp1, lp2;
    // Two filters in series cut the saws' upper harmonics more steeply than one. The cutoff
    // follows the pitch up to 440 Hz, where five times the pitch reaches the 2200 cap.
    lp1.setCutoff(std::min(2200.0, n.hz * 5));
    lp2.setCutoff(std::min(2200.0, n.hz * 5));
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The saws sit 0.35% below and above the pitch, so at 440 Hz they beat about three times a
        // second. The 0.37 offset keeps them from starting in phase, and the sine adds the octave
        // below.
        double v = sawTable(n.hz * 0.9965 * t) + sawTable(n.hz * 1.0035 * t + 0.37) +
                   0.5 * std::sin(kTwoPi * n.hz * 0.5 * t);
        double s = lp2.process(lp1.process(v)) * env.at(t, n.seconds);
        out.add(n.start + i, 0.09 * n.vel * s, n.pan);
    }
}

// The held length is ignored: t60 alone sets how long the strike rings.
void fmStrike(Loop& out, const Note& n, double ratio, double index, double t60, double gain) {
    size_t len = static_cast<size_t>(t60 * kSampleRate);
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Velocity scales the modulation depth as well as the level, so harder notes are brighter.
        // The depth has a quarter of the note's decay time, leaving a nearly plain sine at the
        // end.
        double mod =
            index * n.vel * percEnv(t, t60 * 0.25, 0.001) * std::sin(kTwoPi * n.hz * ratio * t);
        double v = std::sin(kTwoPi * n.hz * t + mod) * percEnv(t, t60, 0.002);
        out.add(n.start + i, gain * n.vel * v, n.pan);
    }
}

void musicBox(Loop& out, const Note& n) {
    size_t len = static_cast<size_t>(1.8 * kSampleRate);
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double v = std::sin(kTwoPi * n.hz * t) * percEnv(t, 1.8, 0.001) +
                   0.35 * std::sin(kTwoPi * n.hz * 3.01 * t) * percEnv(t, 0.5, 0.001) +
                   0.15 * std::sin(kTwoPi * n.hz * 5.43 * t) * percEnv(t, 0.2, 0.001);
        out.add(n.start + i, 0.16 * n.vel * v, n.pan);
    }
}

void flute(Loop& out, const Note& n, Rng& rng) {
    Adsr env{0.07, 0.12, 0.8, 0.25};
    size_t len = static_cast<size_t>(env.length(n.seconds) * kSampleRate);
    OnePoleLowPass breath;
    breath.setCutoff(2500);
    double phase = 0;
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Vibrato of 0.5% either way, faded in over the first 0.4 s.
        double vib = 1.0 + 0.005 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t * 2.5);
        // Phase is accumulated because the frequency varies; multiplying the changing frequency by
        // t would make the pitch swing grow as the note goes on.
        phase += n.hz * vib / kSampleRate;
        double v = std::sin(kTwoPi * phase) + 0.18 * std::sin(2 * kTwoPi * phase) +
                   0.06 * std::sin(3 * kTwoPi * phase) + 0.05 * breath.process(rng.noise());
        out.add(n.start + i, 0.17 * n.vel * v * env.at(t, n.seconds), n.pan);
    }
}

void pluck(Loop& out, const Note& n, Rng& rng) {
    auto s = pluckString(n.hz, 1.6, 0.55, 0.997, rng);
    for (size_t i = 0; i < s.size(); ++i) {
        out.add(n.start + i, 0.3 * n.vel * s[i], n.pan);
    }
}

void bass(Loop& out, const Note& n) {
    Adsr env{0.012, 0.25, 0.65, 0.18};
    size_t len = static_cast<size_t>(env.length(n.seconds) * kSampleRate);
    OnePoleLowPass lp;
    lp.setCutoff(n.hz * 4);
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double v = std::sin(kTwoPi * n.hz * t) + 0.35 * lp.process(sawTable(n.hz * t));
        out.add(n.start + i, 0.2 * n.vel * v * env.at(t, n.seconds), n.pan);
    }
}

void kick(Loop& out, const Note& n) {
    size_t len = static_cast<size_t>(0.35 * kSampleRate);
    double phase = 0;
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 115 Hz towards 45, reaching about 47 after 0.1 s. The note's own
        // pitch is not used.
        phase += (45 + 70 * std::exp(-t * 35)) / kSampleRate;
        out.add(n.start + i, 0.28 * n.vel * std::sin(kTwoPi * phase) * percEnv(t, 0.35, 0.001),
                n.pan);
    }
}

void shaker(Loop& out, const Note& n, Rng& rng) {
    size_t len = static_cast<size_t>(0.07 * kSampleRate);
    Biquad hp;
    hp.highPass(6000, 0.7);
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double env = std::min(1.0, t / 0.008) * std::exp(-t * 55);
        out.add(n.start + i, 0.07 * n.vel * env * hp.process(rng.noise()), n.pan);
    }
}

void handDrum(Loop& out, const Note& n, Rng& rng) {
    size_t len = static_cast<size_t>(0.3 * kSampleRate);
    double phase = 0;
    OnePoleLowPass lp;
    lp.setCutoff(1800);
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Starts at 1.5 times the note's pitch and settles onto it, about 1.07 times after 0.05 s.
        phase += n.hz * (1.0 + 0.5 * std::exp(-t * 40)) / kSampleRate;
        double v = std::sin(kTwoPi * phase) * percEnv(t, 0.3, 0.001) +
                   0.5 * lp.process(rng.noise()) * percEnv(t, 0.03, 0.0005);
        out.add(n.start + i, 0.2 * n.vel * v, n.pan);
    }
}

void play(Loop& out, Voice voice, const Note& n, Rng& rng) {
    // There is no default case, so a new Voice stays silent until it is added here.
    switch (voice) {
    case Voice::Pad:
        pad(out, n);
        break;
    case Voice::EPiano:
        fmStrike(out, n, 1.0, 1.4, 1.6, 0.17);
        break;
    case Voice::Celesta:
        fmStrike(out, n, 3.5, 1.3, 2.2, 0.15);
        break;
    case Voice::Marimba:
        fmStrike(out, n, 4.0, 2.2, 0.7, 0.22);
        break;
    case Voice::MusicBox:
        musicBox(out, n);
        break;
    case Voice::Flute:
        flute(out, n, rng);
        break;
    case Voice::Pluck:
        pluck(out, n, rng);
        break;
    case Voice::Bass:
        bass(out, n);
        break;
    case Voice::Kick:
        kick(out, n);
        break;
    case Voice::Shaker:
        shaker(out, n, rng);
        break;
    case Voice::HandDrum:
        handDrum(out, n, rng);
        break;
    }
}

} // namespace

StereoBuffer renderLoop(const TrackScore& score, size_t samples, size_t beatSamples,
                        unsigned long long seed) {
    Loop dry(samples);
    // One generator serves all notes in score order, so inserting or moving a noisy note changes
    // the noise of those after it.
    Rng rng(seed);
    double beatSeconds = static_cast<double>(beatSamples) / kSampleRate;
    for (const NoteEvent& e : score.notes) {
        // Beat 2.5 at 22050 samples per beat starts at sample 55125. Beats must not be negative,
        // since the start is unsigned.
        Note n{static_cast<size_t>(std::llround(e.beat * beatSamples)), e.beats * beatSeconds,
               midiToHz(e.midi), e.velocity, e.pan};
        play(dry, e.voice, n, rng);
    }

    // The reverb runs over the loop twice; only the second pass is kept, so its tail from the
    // end of the track is already sounding at the start.
    Reverb reverb(score.reverbSize, 0.45, 0.9);
    StereoBuffer out{std::vector<float>(samples), std::vector<float>(samples)};
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < samples; ++i) {
            double wl, wr;
            reverb.process(dry.l[i], dry.r[i], wl, wr);
            if (pass == 1) {
                out.left[i] = static_cast<float>(dry.l[i] + score.reverbWet * wl);
                out.right[i] = static_cast<float>(dry.r[i] + score.reverbWet * wr);
            }
        }
    }

    float peak = 0;
    for (size_t i = 0; i < samples; ++i) {
        // Both channels share one peak and one gain, which preserves the stereo balance.
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    }
    // A silent track has peak 0 and skips the division. A peak of 1.25 gives a gain of 0.4.
    if (peak > 0) {
        float k = kMusicPeak / peak;
        for (size_t i = 0; i < samples; ++i) {
            out.left[i] *= k;
            out.right[i] *= k;
        }
    }
    return out;
}

} // namespace sound

// Obstacles and special cards: each material has its own texture of sound, so ice, snow, rock
// and ivy tell apart without looking.
#include "sound/EffectRecipes.h"

#include <cmath>

namespace sound {

void iceCrack(Buffer& b, Rng& rng) {
    // A sharp crack, glassy splinters, and a little melt-water splash.
    addTick(b, 0.0, 1.0, 2500, rng);
    addThump(b, 0.0, 900, 300, 0.05, 0.35);
    addGrains(b, 0.005, 0.18, 260, 0.004, 3000, 9000, 0.8, rng);
    for (int i = 0; i < 6; ++i) {
        addBell(b, 0.02 + 0.03 * i + rng.range(0, 0.02), rng.range(2600, 5200), 0.25, 0.12, 3.1,
                1.5);
    }
    addSwish(b, 0.12, 0.35, 900, 450, 1.0, 0.25, rng);
    for (int i = 0; i < 4; ++i) { // drops
        addPing(b, 0.16 + 0.07 * i + rng.range(0, 0.03), rng.range(900, 1400),
                rng.range(1700, 2300), 0.05, 0.15);
    }
    addRoom(b, 0.4, 0.2);
}

void iceClear(Buffer& b, Rng& rng) {
    // Glassy chimes climbing up, with a cold shimmer.
    const double notes[] = {76, 79, 83, 86, 88, 91};
    for (int i = 0; i < 6; ++i) {
        addBell(b, 0.08 * i, midiToHz(notes[i]), 0.8, 0.3, 3.5, 2.0);
    }
    for (int i = 0; i < 20; ++i) {
        addPing(b, rng.range(0.1, 0.8), rng.range(5000, 9000), rng.range(5000, 9000), 0.08, 0.04);
    }
    addRoom(b, 0.7, 0.35);
}

void snowCrunch(Buffer& b, Rng& rng) {
    // Two soft crunches, like a boot in fresh snow: sparse crackles of packed flakes.
    addGrains(b, 0.0, 0.18, 260, 0.004, 900, 3800, 0.8, rng);
    addGrains(b, 0.24, 0.20, 220, 0.004, 800, 3400, 0.65, rng);
    addThump(b, 0.0, 160, 90, 0.08, 0.15);
    addThump(b, 0.24, 150, 85, 0.08, 0.12);
}

void stoneCrack(Buffer& b, Rng& rng) {
    // A heavy knock, the split, and gravel settling.
    addThump(b, 0.0, 140, 55, 0.30, 0.9);
    addTick(b, 0.0, 0.9, 800, rng);
    addGrains(b, 0.01, 0.55, 220, 0.012, 250, 1800, 0.7, rng);
    addBell(b, 0.0, 420, 0.12, 0.2, 1.41, 3.0);
    addRoom(b, 0.35, 0.15);
}

void grassRustle(Buffer& b, Rng& rng) {
    // A stem snaps, then leaves brush aside in soft little gusts.
    addTick(b, 0.0, 0.5, 1800, rng);
    addThump(b, 0.0, 420, 260, 0.05, 0.25);
    Biquad bp;
    bp.bandPass(2800, 1.6);
    OnePoleLowPass smooth;
    smooth.setCutoff(25);
    size_t n = b.size();
    double gust = 0;
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / n;
        if (i % 1323 == 0) {
            gust = rng.range(0.2, 1.0);
        }
        double env = std::sin(kPi * std::pow(x, 0.45)) * smooth.process(gust);
        b[i] += static_cast<float>(0.35 * env * bp.process(rng.noise()));
    }
    addGrains(b, 0.02, 0.45, 60, 0.012, 2000, 5000, 0.2, rng);
}

void batFly(Buffer& b, Rng& rng) {
    // Leathery wing beats drawing away, with a few high squeaks.
    double at = 0;
    double beat = 0.085;
    int flap = 0;
    while (at < 1.15) {
        double gain = 0.9 * (1.0 - at / 1.3);
        addSwish(b, at, beat * 0.8, 500, 1400, 1.0, gain, rng);
        addThump(b, at, 110, 70, 0.04, gain * 0.3);
        at += beat + rng.range(-0.008, 0.008);
        if (++flap % 4 == 1) {
            double s = at + rng.range(0, 0.04);
            addPing(b, s, rng.range(4200, 5200), rng.range(6000, 7500), 0.05, 0.18);
        }
    }
}

void bomb(Buffer& b, Rng& rng) {
    // A soft puff of an explosion: low boom, smoke rushing out, a crackle.
    addThump(b, 0.0, 120, 40, 0.55, 1.0);
    Biquad lp;
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / 44100.0;
        if (i % 64 == 0) {
            lp.lowPass(200 + 3500 * std::exp(-t * 7.0), 0.8);
        }
        b[i] += static_cast<float>(0.9 * percEnv(t, 0.7, 0.004) * lp.process(rng.noise()));
    }
    addGrains(b, 0.03, 0.4, 80, 0.006, 1500, 5000, 0.25, rng);
    addRoom(b, 0.5, 0.25);
}

void hammerFound(Buffer& b, Rng& rng) {
    // Hammer on anvil, then a bright "found it" chime.
    const double partials[] = {1.0, 2.76, 5.40, 8.93};
    for (int p = 0; p < 4; ++p) {
        addPing(b, 0.0, 620 * partials[p], 620 * partials[p], 0.6 / (1 + p), 0.35 / (1 + p * 0.5));
    }
    addTick(b, 0.0, 0.8, 1500, rng);
    addThump(b, 0.0, 200, 90, 0.12, 0.4);
    addBell(b, 0.28, midiToHz(84), 0.6, 0.25, 3.5, 1.8);
    addBell(b, 0.38, midiToHz(91), 0.6, 0.25, 3.5, 1.8);
    addRoom(b, 0.5, 0.25);
}

void swordFound(Buffer& b, Rng& rng) {
    // A blade drawn from its sheath: a rising metallic scrape that rings on.
    addSwish(b, 0.0, 0.35, 2500, 8000, 4.0, 0.6, rng);
    const double partials[] = {1.0, 1.51, 2.27, 3.1};
    for (int p = 0; p < 4; ++p) {
        addPing(b, 0.22, 1480 * partials[p], 1500 * partials[p], 0.75 / (1 + p * 0.4),
                0.22 / (1 + p * 0.3));
    }
    addRoom(b, 0.55, 0.3);
}

void useWildCard(Buffer& b, Rng& rng) {
    // Magic: a glissando up through the scale with sparkles.
    const double scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    for (int i = 0; i < 10; ++i) {
        addBell(b, 0.04 * i, midiToHz(scale[i]), 0.45, 0.22, 2.0, 1.2);
    }
    for (int i = 0; i < 24; ++i) {
        addPing(b, rng.range(0.05, 0.7), rng.range(4000, 8000), rng.range(6000, 10000), 0.06, 0.05);
    }
    addSwish(b, 0.0, 0.5, 1000, 7000, 2.0, 0.2, rng);
    addRoom(b, 0.6, 0.3);
}

void birds(Buffer& b, Rng& rng) {
    // Two birds calling to each other at dusk.
    double at = 0.05;
    while (at < 1.9) {
        double base = rng.range(2600, 3600);
        int chirps = 2 + rng.pick(3);
        for (int c = 0; c < chirps; ++c) {
            addPing(b, at, base, base * rng.range(1.25, 1.6), 0.07, 0.3);
            at += rng.range(0.07, 0.1);
        }
        at += rng.range(0.15, 0.35);
    }
    addRoom(b, 0.7, 0.35);
}

} // namespace sound

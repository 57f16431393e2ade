// Scoring, combos and the end of a level: tuned to one key (C major) so that overlapping
// rewards stay in harmony with each other.
#include "sound/EffectRecipes.h"

namespace sound {

namespace {

// A combo step: a two-note mallet figure a fifth apart, climbing with each step.
void comboStep(Buffer& b, Rng& rng, double midi, double sparkle) {
    addBell(b, 0.0, midiToHz(midi), 0.45, 0.45, 1.0, 2.2);
    addBell(b, 0.07, midiToHz(midi + 7), 0.5, 0.4, 1.0, 2.2);
    addBell(b, 0.07, midiToHz(midi + 19), 0.3, 0.08, 3.5, 1.0);
    for (int i = 0; i < static_cast<int>(sparkle * 10); ++i) {
        addPing(b, rng.range(0.08, 0.4), rng.range(5000, 9000), rng.range(6000, 10000), 0.05, 0.04);
    }
    addRoom(b, 0.45, 0.25);
}

void chordHit(Buffer& b, double start, const double* notes, int count, double hold, double amp) {
    for (int i = 0; i < count; ++i) {
        addBrass(b, start, notes[i], hold, amp);
    }
}

} // namespace

void comboStep1(Buffer& b, Rng& rng) {
    comboStep(b, rng, 72, 0.2);
}
void comboStep2(Buffer& b, Rng& rng) {
    comboStep(b, rng, 74, 0.4);
}
void comboStep3(Buffer& b, Rng& rng) {
    comboStep(b, rng, 76, 0.6);
}
void comboStep4(Buffer& b, Rng& rng) {
    comboStep(b, rng, 79, 0.8);
}
void comboStep5(Buffer& b, Rng& rng) {
    comboStep(b, rng, 81, 1.4);
    addBell(b, 0.14, midiToHz(93), 0.5, 0.25, 1.0, 2.0);
}

void comboEnd(Buffer& b, Rng& rng) {
    // The run is over: three notes falling back down, and a soft whoosh away.
    const double notes[] = {84, 79, 76};
    for (int i = 0; i < 3; ++i) {
        addBell(b, 0.09 * i, midiToHz(notes[i]), 0.5, 0.4, 1.0, 1.8);
    }
    addSwish(b, 0.0, 0.5, 3000, 1200, 3.0, 0.08, rng);
    addRoom(b, 0.5, 0.25);
}

void comboBlitz(Buffer& b, Rng& rng) {
    const double notes[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 7; ++i) {
        addBell(b, 0.05 * i, midiToHz(notes[i]), 0.55, 0.35, 1.0, 2.0);
    }
    const double chord[] = {84, 88, 91};
    for (double n : chord) {
        addBell(b, 0.38, midiToHz(n), 0.7, 0.3, 3.5, 1.5);
    }
    for (int i = 0; i < 30; ++i) {
        addPing(b, rng.range(0.3, 0.9), rng.range(5000, 10000), rng.range(6000, 11000), 0.05, 0.05);
    }
    addRoom(b, 0.55, 0.3);
}

void scoreBonus(Buffer& b, Rng& rng) {
    // Points arrive: a bright "ding" with a small upward shimmer.
    addBell(b, 0.0, midiToHz(88), 0.4, 0.5, 3.5, 1.6);
    addBell(b, 0.04, midiToHz(95), 0.3, 0.2, 3.5, 1.2);
    addPing(b, 0.0, 2000, 4000, 0.12, 0.08);
    addTick(b, 0.0, 0.15, 4000, rng);
    addRoom(b, 0.4, 0.2);
}

void coin(Buffer& b, Rng&) {
    addCoin(b, 0.0, 0.5, 1.0);
    addRoom(b, 0.3, 0.15);
}

void coins(Buffer& b, Rng& rng) {
    // A handful of coins poured into the chest.
    for (int i = 0; i < 9; ++i) {
        addCoin(b, 0.08 * i + rng.range(0, 0.04), rng.range(0.2, 0.4), rng.range(0.92, 1.1));
    }
    addRoom(b, 0.4, 0.2);
}

void playStart(Buffer& b, Rng& rng) {
    // "Play!": a quick rising call and a bright chord.
    const double call[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        addBrass(b, 0.09 * i, call[i], 0.07, 0.22);
    }
    const double chord[] = {72, 76, 79, 84};
    chordHit(b, 0.27, chord, 4, 0.45, 0.16);
    addBell(b, 0.27, midiToHz(96), 0.7, 0.15, 3.5, 1.5);
    addSwish(b, 0.18, 0.2, 2000, 7000, 1.5, 0.15, rng);
    addRoom(b, 0.5, 0.25);
}

void endPerfect(Buffer& b, Rng& rng) {
    // The big win: a triplet call, a held major chord and a shower of sparkles.
    const double call[] = {72, 76, 79, 84, 79, 84};
    for (int i = 0; i < 6; ++i) {
        addBrass(b, 0.12 * i, call[i], 0.09, 0.22);
    }
    const double chord[] = {60, 72, 76, 79, 84, 88};
    chordHit(b, 0.75, chord, 6, 1.3, 0.12);
    const double sparkle[] = {84, 88, 91, 96, 88, 91, 96, 100};
    for (int i = 0; i < 8; ++i) {
        addBell(b, 0.75 + 0.06 * i, midiToHz(sparkle[i]), 0.8, 0.12, 3.5, 1.5);
    }
    for (int i = 0; i < 40; ++i) {
        addPing(b, rng.range(0.75, 2.3), rng.range(4000, 9000), rng.range(5000, 11000), 0.06, 0.04);
    }
    addThump(b, 0.75, 110, 50, 0.5, 0.4);
    addRoom(b, 0.7, 0.35);
}

void endRegular(Buffer& b, Rng& rng) {
    // A cheerful, smaller win.
    const double call[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        addBrass(b, 0.13 * i, call[i], 0.1, 0.22);
    }
    const double chord[] = {60, 67, 72, 76, 79};
    chordHit(b, 0.42, chord, 5, 0.9, 0.12);
    addBell(b, 0.42, midiToHz(91), 0.9, 0.15, 3.5, 1.4);
    for (int i = 0; i < 12; ++i) {
        addPing(b, rng.range(0.45, 1.4), rng.range(4000, 8000), rng.range(5000, 9000), 0.06, 0.04);
    }
    addRoom(b, 0.6, 0.3);
}

void endFail(Buffer& b, Rng&) {
    // The losing sting: four falling, muted notes, the last one sagging.
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        addBrass(b, 0.32 * i, notes[i] - 12, 0.22, 0.3);
    }
    addBrass(b, 0.96, 52, 0.6, 0.3);
    addBell(b, 0.96, midiToHz(40), 0.9, 0.2, 1.0, 1.0);
    addRoom(b, 0.5, 0.25);
}

void endPerfectShort(Buffer& b, Rng& rng) {
    const double call[] = {76, 79, 84};
    for (int i = 0; i < 3; ++i) {
        addBell(b, 0.1 * i, midiToHz(call[i]), 0.6, 0.35, 1.0, 2.0);
    }
    const double chord[] = {72, 76, 79, 84};
    chordHit(b, 0.3, chord, 4, 0.9, 0.12);
    for (int i = 0; i < 24; ++i) {
        addPing(b, rng.range(0.3, 1.6), rng.range(4000, 9000), rng.range(5000, 11000), 0.06, 0.04);
    }
    addRoom(b, 0.65, 0.3);
}

void endRegularShort(Buffer& b, Rng&) {
    const double call[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        addBell(b, 0.11 * i, midiToHz(call[i]), 0.6, 0.35, 1.0, 2.0);
    }
    const double chord[] = {67, 72, 76};
    chordHit(b, 0.33, chord, 3, 0.6, 0.13);
    addRoom(b, 0.55, 0.25);
}

void endFailShort(Buffer& b, Rng&) {
    const double notes[] = {64, 63, 62};
    for (int i = 0; i < 3; ++i) {
        addBell(b, 0.25 * i, midiToHz(notes[i]), 0.7, 0.35, 1.0, 1.2);
    }
    addBrass(b, 0.75, 50, 0.4, 0.25);
    addRoom(b, 0.45, 0.2);
}

} // namespace sound

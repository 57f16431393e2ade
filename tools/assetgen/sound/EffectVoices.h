#pragma once

// The voices the one-shot effects are layered from. Each adds into a mono buffer at a start
// time in seconds; anything that would run past the buffer's end is cut (the caller fades).

#include "sound/Dsp.h"

#include <vector>

namespace sound {

using Buffer = std::vector<float>;

// A sine that glides from hz to hzEnd (exponentially), decaying to -60 dB over t60.
void addPing(Buffer& b, double start, double hz, double hzEnd, double t60, double amp);

// A struck bar or bell by two-operator FM: ratio sets the timbre (1 and 4 woody, 3.5 bell-like),
// the modulation index decays faster than the tone, so the attack is bright and the tail pure.
void addBell(Buffer& b, double start, double hz, double t60, double amp, double ratio,
             double index);

// A brassy held note (band-limited saws, a filter that opens with the attack).
void addBrass(Buffer& b, double start, double midi, double hold, double amp);

// Filtered noise whose band-pass centre sweeps from hz to hzEnd: swishes, whooshes, rustles.
void addSwish(Buffer& b, double start, double length, double hz, double hzEnd, double q, double amp,
              Rng& rng);

// A low drum-like thump whose pitch falls from hz to hzEnd.
void addThump(Buffer& b, double start, double hz, double hzEnd, double t60, double amp);

// A bright click: a few samples of high-passed noise.
void addTick(Buffer& b, double start, double amp, double hz, Rng& rng);

// One coin: two quick bright metallic tones.
void addCoin(Buffer& b, double start, double amp, double pitch);

// Dense short noise grains, low-passed: crunches and crumbles. Density falls over the length.
void addGrains(Buffer& b, double start, double length, double perSecond, double grainSeconds,
               double lowHz, double highHz, double amp, Rng& rng);

// Mixes a small room into the buffer (wet amount 0..1).
void addRoom(Buffer& b, double size, double wet);

} // namespace sound

#pragma once

// Every sound file the game plays or preloads, with the exact length it is made at. Shared by
// the generator and its tests, so a length checked after decoding is the length meant here.

#include <cmath>
#include <cstddef>

namespace sound {

constexpr int kSampleRate = 44100;

// How loud the files are made, measured as the game decodes them. The music sits at a steady
// -20 LUFS; each effect's loudest 400 ms at a common level under it, which at the table (a play
// every 0.4 s, its sounds overlapping) puts the effects as a whole 0 to 3 LU over the music. No
// file's true peak passes -1 dBTP, and no effect's -6 dBTP: two at once over the music then
// still stay under the mix's ceiling.
constexpr double kTrackLufs = -20.0;
constexpr double kEffectLufs = -22.0;
constexpr double kMaxTruePeakDb = -1.0;
constexpr double kEffectPeakDb = -6.0;
constexpr double kMaxDcOffsetDb = -60.0;

struct EffectSpec {
    const char* file; // under the asset root
    double seconds;
};

// A background track is whole bars of 4/4, so that its end flows into its start.
struct TrackSpec {
    const char* file;
    int bpm;
    int bars;
};

inline constexpr EffectSpec kEffects[] = {
    {"sound/ButtonClick.mp3", 0.09},
    {"sound/cards-move.mp3", 1.10},
    {"sound/play.mp3", 1.20},
    {"sound/card-to-holder.mp3", 0.40},
    {"sound/s1.mp3", 0.60},
    {"sound/s2.mp3", 0.60},
    {"sound/s3.mp3", 0.60},
    {"sound/s4.mp3", 0.60},
    {"sound/s5.mp3", 0.70},
    {"sound/combo-start.mp3", 0.80},
    {"sound/combo-blitz-6.mp3", 1.10},
    {"sound/deck-card.mp3", 0.32},
    {"sound/puready.mp3", 0.45},
    {"sound/coin-1.mp3", 0.45},
    {"sound/coins.mp3", 1.00},
    {"sound/use-wildcard.mp3", 0.90},
    {"sound/rocks-uncovered.mp3", 1.00},
    {"sound/sword_found.mp3", 1.00},
    {"sound/water.mp3", 0.60},
    {"sound/ice-clear.mp3", 1.20},
    {"sound/snow.mp3", 0.50},
    {"sound/stone.mp3", 0.70},
    {"sound/grass.mp3", 0.60},
    {"sound/batfly.mp3", 1.30},
    {"sound/bomb.mp3", 0.90},
    {"sound/card-fly-0.mp3", 0.55},
    {"sound/buttocard.mp3", 0.35},
    {"sound/birds.mp3", 2.20},
    {"sound/end-level-perfect.mp3", 2.80},
    {"sound/end-level-normal.mp3", 2.00},
    {"sound/game-over.mp3", 2.00},
    {"sound/end_perfect.mp3", 2.20},
    {"sound/end_regular.mp3", 1.60},
    {"sound/end_fail.mp3", 1.60},
};

inline constexpr TrackSpec kTracks[] = {
    {"sound/background0.mp3", 88, 16},  // menus and results
    {"sound/background1.mp3", 92, 16},  // chapter 1: dusk meadow
    {"sound/background2.mp3", 72, 12},  // chapter 2: frozen lake
    {"sound/background3.mp3", 96, 20},  // chapter 3: ivy forest
    {"sound/background4.mp3", 100, 20}, // chapter 4: rocky canyon
    {"sound/background5.mp3", 80, 16},  // chapter 5: crimson glacier
    {"sound/background6.mp3", 70, 12},  // chapter 6: starry night
    {"sound/background7.mp3", 84, 16},  {"sound/background8.mp3", 76, 16},
    {"sound/background9.mp3", 104, 20}, {"sound/background10.mp3", 66, 12},
};

inline constexpr size_t effectSamples(const EffectSpec& e) {
    return static_cast<size_t>(e.seconds * kSampleRate + 0.5);
}

// A beat is a whole number of samples, so every bar starts on a sample.
inline constexpr size_t beatSamples(const TrackSpec& t) {
    return static_cast<size_t>(60.0 * kSampleRate / t.bpm + 0.5);
}

inline constexpr size_t trackSamples(const TrackSpec& t) {
    return beatSamples(t) * 4 * static_cast<size_t>(t.bars);
}

} // namespace sound

#pragma once

// Brings the sounds to the loudness they are heard at. Effects are mono and play on both
// speakers, so they are measured that way: as two equal channels.

#include "sound/MusicRenderer.h"

#include <vector>

namespace sound {

using Mono = std::vector<float>;

// The loudest 400 ms of a mono effect, as heard; an effect shorter than that is heard in a
// window with silence after it.
double effectMomentary(const Mono& samples);

// A 20 Hz high-pass: what lies below it is inaudible and only spends headroom.
void highPass20(Mono& samples);

// Takes out whatever mean is left, spread over the sound so its ends stay at zero.
void cancelMean(Mono& samples);

// Scales an effect so its loudest 400 ms read `lufs`; any peak above `ceilingDb` is bent
// softly under it, and the gain made up for what the bending took.
void levelEffect(Mono& samples, double lufs, double ceilingDb);

// Integrated loudness of a loop as it is heard repeating.
double loopLoudness(const StereoBuffer& loop);

// Scales both channels by `db`.
void applyGain(StereoBuffer& loop, double db);

// Integrated loudness, loudest 400 ms and true peak of interleaved stereo; a sound shorter than
// 400 ms is heard with silence after it.
struct Reading {
    double integrated, momentaryMax, truePeakDb;
};
Reading readStereo(const std::vector<float>& interleaved);

} // namespace sound

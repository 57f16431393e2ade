#pragma once

#include "sound/MusicScore.h"

#include <cstddef>
#include <vector>

namespace sound {

struct StereoBuffer {
    std::vector<float> left, right;
};

// Plays the score into a loop of exactly `samples` samples: every note tail and the reverb that
// run past the end come back in at the start, so the track repeats without a seam.
StereoBuffer renderLoop(const TrackScore& score, size_t samples, size_t beatSamples,
                        unsigned long long seed);

} // namespace sound

#pragma once

// A background track as notes: what the composer writes and the renderer plays.

#include <vector>

namespace sound {

enum class Voice {
    Pad,
    EPiano,
    Celesta,
    MusicBox,
    Marimba,
    Flute,
    Pluck,
    Bass,
    Kick,
    Shaker,
    HandDrum
};

struct NoteEvent {
    double beat;  // start, in beats from the top of the track
    double beats; // held length in beats (tails ring on past it)
    double midi;
    double velocity; // 0..1
    double pan;      // -1 left .. 1 right
    Voice voice;
};

struct TrackScore {
    std::vector<NoteEvent> notes;
    double reverbSize; // 0..1
    double reverbWet;  // 0..1
};

} // namespace sound

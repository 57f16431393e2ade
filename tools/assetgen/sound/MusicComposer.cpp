#include "sound/MusicComposer.h"

#include "sound/Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sound {

namespace {

constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kDorian[] = {0, 2, 3, 5, 7, 9, 10};

enum Percussion { kNoDrums, kShaker, kShakerKick, kHandDrums };

struct Mood {
    int tonic;             // pitch class of the key, 0 = C
    const int* scale;      // seven intervals
    const char* chords[4]; // one chord a bar, repeating
    Voice melody, accompaniment;
    int melodyLow, melodyHigh; // MIDI range of the tune
    Percussion drums;
    double padLevel;
    double reverbSize, reverbWet;
};

// The twilight moods: menus, the six chapters, four extras.
const Mood kMoods[] = {
    {0,
     kMajor,
     {"Fmaj7", "G6", "Em7", "Am7"},
     Voice::Flute,
     Voice::EPiano,
     69,
     84,
     kShaker,
     0.55,
     0.7,
     0.30}, // menus: warm and welcoming
    {2,
     kMajor,
     {"D", "Bm7", "Gmaj7", "Asus4"},
     Voice::Flute,
     Voice::Pluck,
     69,
     86,
     kShakerKick,
     0.45,
     0.6,
     0.25}, // dusk meadow
    {4,
     kMinor,
     {"Em9", "Cmaj7", "G", "D"},
     Voice::Celesta,
     Voice::MusicBox,
     71,
     88,
     kNoDrums,
     0.7,
     0.9,
     0.40}, // frozen lake
    {9,
     kDorian,
     {"Am7", "D9", "Am7", "G6"},
     Voice::Flute,
     Voice::Marimba,
     69,
     84,
     kHandDrums,
     0.45,
     0.55,
     0.25}, // ivy forest
    {4,
     kMinor,
     {"Em7", "D", "Cmaj7", "D"},
     Voice::Marimba,
     Voice::Pluck,
     64,
     81,
     kHandDrums,
     0.4,
     0.5,
     0.22}, // rocky canyon
    {1,
     kMinor,
     {"C#m7", "Amaj7", "E", "Bsus4"},
     Voice::Celesta,
     Voice::Pluck,
     68,
     85,
     kShakerKick,
     0.65,
     0.8,
     0.35}, // crimson glacier
    {5,
     kMajor,
     {"Fmaj7", "Dm7", "Bbmaj7", "C6"},
     Voice::MusicBox,
     Voice::EPiano,
     72,
     89,
     kNoDrums,
     0.6,
     0.85,
     0.38}, // starry night
    {7,
     kMajor,
     {"G", "Em7", "Cadd9", "D"},
     Voice::Flute,
     Voice::EPiano,
     67,
     83,
     kShaker,
     0.5,
     0.65,
     0.28},
    {7,
     kMinor,
     {"Gm7", "Ebmaj7", "Bb", "F"},
     Voice::Celesta,
     Voice::Pluck,
     67,
     84,
     kShaker,
     0.6,
     0.75,
     0.32},
    {9,
     kMajor,
     {"A", "F#m7", "D", "Esus4"},
     Voice::Marimba,
     Voice::Pluck,
     69,
     85,
     kShakerKick,
     0.4,
     0.5,
     0.22},
    {3,
     kMajor,
     {"Ebmaj7", "Cm7", "Abmaj7", "Bb6"},
     Voice::MusicBox,
     Voice::Celesta,
     70,
     87,
     kNoDrums,
     0.65,
     0.9,
     0.40},
};

struct Chord {
    int root;               // pitch class
    std::vector<int> tones; // semitones above the root
};

Chord parseChord(const std::string& name) {
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    int root = letters[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') {
        ++root, ++i;
    } else if (i < name.size() && name[i] == 'b') {
        --root, ++i;
    }
    root = (root + 12) % 12;
    std::string q = name.substr(i);
    std::vector<int> tones = {0, 4, 7};
    if (q == "m") {
        tones = {0, 3, 7};
    } else if (q == "7") {
        tones = {0, 4, 7, 10};
    } else if (q == "maj7") {
        tones = {0, 4, 7, 11};
    } else if (q == "m7") {
        tones = {0, 3, 7, 10};
    } else if (q == "9") {
        tones = {0, 4, 10, 14};
    } else if (q == "m9") {
        tones = {0, 3, 10, 14};
    } else if (q == "add9") {
        tones = {0, 4, 7, 14};
    } else if (q == "6") {
        tones = {0, 4, 7, 9};
    } else if (q == "sus4") {
        tones = {0, 5, 7};
    }
    return {root, tones};
}

// Pitches of a chord spread over a comfortable pad register (around MIDI 52-67).
std::vector<int> voicing(const Chord& c) {
    std::vector<int> out;
    int base = 48 + c.root;
    if (base < 50) {
        base += 12;
    }
    for (int t : c.tones) {
        out.push_back(base + t);
    }
    return out;
}

bool inChord(const Chord& c, int midi) {
    for (int t : c.tones) {
        if ((midi - c.root - t) % 12 == 0) {
            return true;
        }
    }
    return false;
}

bool inScale(const Mood& m, int midi) {
    int pc = ((midi - m.tonic) % 12 + 12) % 12;
    for (int k = 0; k < 7; ++k) {
        if (m.scale[k] == pc) {
            return true;
        }
    }
    return false;
}

// Nearest note to `from` in the range that satisfies `ok`, searching outwards.
template <class Pred> int nearest(int from, int lo, int hi, Pred ok) {
    for (int d = 0; d < 12; ++d) {
        if (from + d <= hi && from + d >= lo && ok(from + d)) {
            return from + d;
        }
        if (from - d >= lo && from - d <= hi && ok(from - d)) {
            return from - d;
        }
    }
    return std::clamp(from, lo, hi);
}

struct Slot {
    int eighth, length;
};

// Rhythms of one bar in eighth notes; the last one closes a phrase on a long note.
const std::vector<std::vector<Slot>> kRhythms = {
    {{0, 2}, {2, 2}, {4, 3}, {7, 1}},         {{0, 3}, {3, 1}, {4, 4}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}}, {{0, 4}, {4, 2}, {6, 2}},
    {{1, 1}, {2, 2}, {4, 2}, {6, 1}, {7, 1}}, {{0, 2}, {2, 6}},
};

// Shapes a phrase can follow, as heights 0..1 of the tune's range at the start, the middle and
// the end of the four bars.
struct Contour {
    double start, peak, end;
};
constexpr Contour kContours[] = {
    {0.35, 0.95, 0.25}, // arch
    {0.15, 0.70, 0.85}, // rising question
    {0.80, 0.55, 0.10}, // falling answer
    {0.50, 0.90, 0.45}, // high arch
};

double contourAt(const Contour& c, double x) {
    return x < 0.5 ? c.start + (c.peak - c.start) * (x / 0.5)
                   : c.peak + (c.end - c.peak) * ((x - 0.5) / 0.5);
}

// A four-bar phrase of the tune over the four chords: chord tones on the strong beats, scale
// steps between them, following a contour so the line goes somewhere.
std::vector<NoteEvent> writePhrase(const Mood& m, const std::vector<Chord>& chords,
                                   const Contour& shape, Rng& rng) {
    std::vector<NoteEvent> out;
    int span = m.melodyHigh - m.melodyLow;
    int note = m.melodyLow + static_cast<int>(span * shape.start);
    int repeats = 0;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        const auto& rhythm = bar == 3 ? kRhythms.back() : kRhythms[rng.pick(5)];
        for (const Slot& s : rhythm) {
            double x = (bar * 8 + s.eighth) / 32.0;
            int target =
                m.melodyLow + static_cast<int>(span * contourAt(shape, x)) + rng.pick(5) - 2;
            // Lean from the last note towards the contour, a step or a leap at a time.
            int toward = std::clamp(target - note, -5, 5);
            int want = note + toward;
            bool strong = s.eighth == 0 || s.eighth == 4 || s.length >= 3;
            int next = strong ? nearest(want, m.melodyLow, m.melodyHigh,
                                        [&](int n) { return inChord(c, n); })
                              : nearest(want, m.melodyLow, m.melodyHigh,
                                        [&](int n) { return inScale(m, n) && n != note; });
            repeats = next == note ? repeats + 1 : 0;
            if (repeats >= 2) { // never three of the same in a row
                int dir = target >= note ? 1 : -1;
                next = nearest(note + 3 * dir, m.melodyLow, m.melodyHigh,
                               [&](int n) { return inChord(c, n) && n != note; });
                repeats = 0;
            }
            note = next;
            double vel = strong ? 0.85 : 0.65 + 0.1 * rng.uniform();
            out.push_back({bar * 4.0 + s.eighth * 0.5, s.length * 0.5 * 0.95,
                           static_cast<double>(note), vel, 0.15, m.melody});
        }
    }
    return out;
}

// Figures for the broken-chord accompaniment: (eighth, chord tone, length in eighths).
struct Figure {
    int eighth, tone, length;
};
const std::vector<std::vector<Figure>> kFigures = {
    {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 2, 1}, {5, 1, 1}, {6, 2, 1}, {7, 3, 1}},
    {{0, 0, 1}, {1, 2, 1}, {2, 1, 1}, {3, 2, 1}, {4, 0, 1}, {5, 3, 1}, {6, 1, 1}, {7, 2, 1}},
    {{0, 0, 3}, {3, 2, 3}, {6, 3, 1}, {7, 1, 1}},
    {{0, 0, 2}, {2, 2, 2}, {4, 1, 2}, {6, 3, 2}}, // spacious, for the slow tracks
};

void addAccompaniment(const Mood& m, const std::vector<int>& pitches, int figure, double barStart,
                      TrackScore& score, Rng& rng) {
    // An octave above the pad.
    int size = static_cast<int>(pitches.size());
    for (const Figure& f : kFigures[figure]) {
        int idx = f.tone % size;
        int midi = pitches[idx] + 12;
        double vel = (f.eighth % 2 == 0 ? 0.6 : 0.45) + 0.08 * rng.uniform();
        double pan = -0.45 + 0.9 * idx / std::max(1, size - 1);
        score.notes.push_back({barStart + f.eighth * 0.5, f.length * 0.5, static_cast<double>(midi),
                               vel, pan, m.accompaniment});
    }
}

void addDrums(const Mood& m, double barStart, TrackScore& score, Rng& rng) {
    if (m.drums == kNoDrums) {
        return;
    }
    for (int e = 0; e < 8; ++e) {
        double accent = e % 2 == 1 ? 0.55 : 0.3;
        if (m.drums != kHandDrums) {
            score.notes.push_back(
                {barStart + e * 0.5, 0.1, 0, accent + 0.1 * rng.uniform(), 0.35, Voice::Shaker});
        }
    }
    if (m.drums == kShakerKick) {
        score.notes.push_back({barStart, 0.2, 0, 0.7, 0.0, Voice::Kick});
        score.notes.push_back({barStart + 2.0, 0.2, 0, 0.55, 0.0, Voice::Kick});
    }
    if (m.drums == kHandDrums) {
        const double hits[] = {0, 1.5, 2, 3, 3.5};
        const double pitch[] = {52, 57, 52, 59, 57};
        for (int i = 0; i < 5; ++i) {
            score.notes.push_back({barStart + hits[i], 0.2, pitch[i],
                                   (i == 0 ? 0.8 : 0.55) + 0.1 * rng.uniform(), i % 2 ? 0.3 : -0.3,
                                   Voice::HandDrum});
        }
        for (int e = 1; e < 8; e += 2) {
            score.notes.push_back({barStart + e * 0.5, 0.1, 0, 0.3, 0.4, Voice::Shaker});
        }
    }
}

} // namespace

TrackScore composeTrack(int index, const TrackSpec& plan) {
    const Mood& m = kMoods[std::clamp(index, 0, static_cast<int>(std::size(kMoods)) - 1)];
    Rng rng(seedFor(plan.file));
    TrackScore score;
    score.reverbSize = m.reverbSize;
    score.reverbWet = m.reverbWet;

    std::vector<Chord> chords;
    for (const char* name : m.chords) {
        chords.push_back(parseChord(name));
    }

    // Two phrases, A and B, heard as: intro (no tune), A, B, A ... so the tune comes back
    // after the loop point as it would after any intro.
    bool slow = plan.bpm < 75;
    int figure = slow ? 3 : index % 3;
    int shapeA = rng.pick(4);
    int shapeB = (shapeA + 1 + rng.pick(3)) % 4;
    std::vector<NoteEvent> phraseA = writePhrase(m, chords, kContours[shapeA], rng);
    std::vector<NoteEvent> phraseB = writePhrase(m, chords, kContours[shapeB], rng);

    for (int bar = 0; bar < plan.bars; ++bar) {
        const Chord& c = chords[bar % 4];
        std::vector<int> pitches = voicing(c);
        double start = bar * 4.0;
        int section = bar / 4;
        // Pad: the chord held through the bar, its release overlapping the next.
        for (size_t i = 0; i < pitches.size(); ++i) {
            score.notes.push_back({start, 4.0, static_cast<double>(pitches[i]), m.padLevel,
                                   -0.6 + 1.2 * i / std::max<size_t>(1, pitches.size() - 1),
                                   Voice::Pad});
        }
        // Bass: root on the one, fifth on the three, the last bar walking back to the first;
        // slow tracks hold the root through the bar.
        int bass = 36 + c.root;
        if (bass < 38) {
            bass += 12;
        }
        if (slow) {
            score.notes.push_back({start, 3.8, static_cast<double>(bass), 0.8, 0.0, Voice::Bass});
        } else {
            score.notes.push_back({start, 1.9, static_cast<double>(bass), 0.8, 0.0, Voice::Bass});
            score.notes.push_back({start + 2.0, 1.9,
                                   static_cast<double>(bass + 7 - (bar % 4 == 3 ? 2 : 0)), 0.65,
                                   0.0, Voice::Bass});
        }
        if (section > 0 || bar % 4 >= 2) {
            addAccompaniment(m, pitches, figure, start, score, rng);
        }
        if (section > 0) {
            addDrums(m, start, score, rng);
        }
        if (section > 0 && bar % 4 == 0) {
            const auto& phrase = (section % 2 == 1) ? phraseA : phraseB;
            for (NoteEvent n : phrase) {
                n.beat += start;
                score.notes.push_back(n);
            }
        }
    }
    return score;
}

} // namespace sound

// The sounds assetgen makes, checked the way the game uses them: decoded by SDL2_mixer.
#include "support/ScratchDir.h"
#include "tools/assetgen/sound/LoudnessMeter.h"
#include "tools/assetgen/sound/SoundCatalog.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The environment variable wins. Without it the path is relative, so the tests then have to run
// from the directory that holds "assets".
fs::path assetRoot() {
    const char* dir = std::getenv("GLOAMDECK_ASSETS");
    return dir ? dir : "assets";
}

// Every sound file the game plays or preloads, named as the game names them.
const char* const kGameSounds[] = {
    "sound/ButtonClick.mp3",
    "sound/cards-move.mp3",
    "sound/play.mp3",
    "sound/card-to-holder.mp3",
    "sound/s1.mp3",
    "sound/s2.mp3",
    "sound/s3.mp3",
    "sound/s4.mp3",
    "sound/s5.mp3",
    "sound/combo-start.mp3",
    "sound/deck-card.mp3",
    "sound/puready.mp3",
    "sound/coin-1.mp3",
    "sound/use-wildcard.mp3",
    "sound/rocks-uncovered.mp3",
    "sound/sword_found.mp3",
    "sound/water.mp3",
    "sound/ice-clear.mp3",
    "sound/snow.mp3",
    "sound/stone.mp3",
    "sound/grass.mp3",
    "sound/batfly.mp3",
    "sound/bomb.mp3",
    "sound/card-fly-0.mp3",
    "sound/end-level-perfect.mp3",
    "sound/end-level-normal.mp3",
    "sound/game-over.mp3",
    "sound/birds.mp3",
    "sound/buttocard.mp3",
    "sound/coins.mp3",
    "sound/end_fail.mp3",
    "sound/end_perfect.mp3",
    "sound/end_regular.mp3",
    "sound/combo-blitz-6.mp3",
};

// Intended length in samples of a catalogued file; 0 when the catalogue lacks it.
size_t intendedSamples(const std::string& file) {
    // Names are compared whole, "sound/" prefix included, effects before tracks.
    for (const auto& e : sound::kEffects) {
        if (file == e.file) {
            return sound::effectSamples(e);
        }
    }
    for (const auto& t : sound::kTracks) {
        if (file == t.file) {
            return sound::trackSamples(t);
        }
    }
    // No length is also the signal for an uncatalogued name: the caller asserts a value above 0
    // before it decodes anything.
    return 0;
}

// One decoded file held in memory. A frame is a left and right pair, so 6 samples make 3 frames,
// and lengths are compared in frames.
struct Decoded {
    std::vector<int16_t> samples; // interleaved stereo
    size_t frames() const { return samples.size() / 2; }
};

// The audio device is opened once for the whole suite and shared by its tests. It must be open
// before decode runs, since Mix_LoadWAV converts what it loads to the device's format.
class MixerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // The code below relies on this format: decode reads 16-bit values, frames() assumes two
        // channels, and times are frames divided by kSampleRate. A change here has to be carried
        // through to all three.
        ASSERT_EQ(Mix_OpenAudio(sound::kSampleRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static bool decode(const std::string& file, Decoded& out) {
        Mix_Chunk* chunk = Mix_LoadWAV((assetRoot() / file).c_str());
        // On failure out keeps its old contents and the mixer's error text is left for the caller
        // to print.
        if (!chunk) {
            return false;
        }
        auto* data = reinterpret_cast<const int16_t*>(chunk->abuf);
        // alen counts bytes, so 8000 bytes give 4000 samples, or 2000 frames. The samples are
        // copied because Mix_FreeChunk releases the buffer that data points into.
        out.samples.assign(data, data + chunk->alen / sizeof(int16_t));
        Mix_FreeChunk(chunk);
        return true;
    }
};

// Tight enough to notice codec padding: an MP3 frame of 1152 samples lasts 24 ms at 48 kHz, so one
// frame too many is well outside it.
constexpr double kToleranceSeconds = 0.004;

bool isTrack(const std::string& file) {
    for (const auto& t : sound::kTracks) {
        if (file == t.file) {
            return true;
        }
    }
    return false;
}

} // namespace

// Read as the game plays them: the tracks over their length, the effects by their loudest
// 400 ms (a short one with silence after it), every file's peak between the samples too.
TEST_F(MixerFixture, EveryGameSoundDecodesAtItsIntendedLengthLoudnessAndPeak) {
    std::vector<std::string> files(std::begin(kGameSounds), std::end(kGameSounds));
    for (const auto& t : sound::kTracks) {
        files.push_back(t.file);
    }
    // The fixed total makes a track added to or dropped from the catalogue fail here until the
    // number is updated too.
    ASSERT_EQ(files.size(), 45u); // 34 effects and 11 tracks
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        size_t want = intendedSamples(file);
        ASSERT_GT(want, 0u) << "not made by the generator";
        Decoded d;
        ASSERT_TRUE(decode(file, d)) << Mix_GetError();
        // The frame count becomes a double before the subtraction. With unsigned values, a file of
        // 1000 frames meant to have 1100 would wrap to a huge number instead of giving 100.
        double error = std::fabs(static_cast<double>(d.frames()) - want) / sound::kSampleRate;
        EXPECT_LE(error, kToleranceSeconds) << d.frames() << " frames, meant " << want;

        sound::LoudnessMeter meter(sound::kSampleRate, 2);
        meter.add(d.samples.data(), d.frames());
        // Taken before the silence is added, so a track's figure covers its own samples alone.
        const double integrated = meter.integrated();
        // 0.4 s of stereo zeros: at 48 kHz that is 38400 samples, or 19200 frames. It lets even a
        // very short effect fill one whole 400 ms window.
        const std::vector<int16_t> silence(sound::kSampleRate * 2 * 4 / 10, 0);
        meter.add(silence.data(), silence.size() / 2);
        if (isTrack(file)) {
            EXPECT_NEAR(integrated, sound::kTrackLufs, 0.5);
            EXPECT_LE(meter.truePeakDb(), sound::kMaxTruePeakDb);
        } else {
            EXPECT_NEAR(meter.momentaryMax(), sound::kEffectLufs, 0.5);
            EXPECT_LE(meter.truePeakDb(), sound::kEffectPeakDb);
        }
        EXPECT_LE(meter.dcOffsetDb(), sound::kMaxDcOffsetDb);
        EXPECT_EQ(meter.clippedSamples(), 0u);
    }
}

// A button answers the finger at once: its click is under way within 0.4 ms of the file's start.
TEST_F(MixerFixture, TheButtonClickIsHeardAtOnce) {
    Decoded d;
    ASSERT_TRUE(decode("sound/ButtonClick.mp3", d)) << Mix_GetError();
    // The threshold below is relative to this peak, so the test measures when the click starts,
    // not how loud it is.
    int peak = 0;
    for (int16_t s : d.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    size_t first = 0;
    // Stops at the first sample above a tenth of the peak: for a peak of 20000, the first beyond
    // 2000 either way. In a silent file no sample exceeds 0, so the bounds check ends the search.
    while (first < d.samples.size() && std::abs(static_cast<int>(d.samples[first])) <= peak / 10) {
        ++first;
    }
    // first counts interleaved samples, so halving it gives the frame. At 48 kHz the limit is 19.2
    // frames: frame 19 passes and frame 20 fails.
    EXPECT_LT(static_cast<double>(first / 2) / sound::kSampleRate, 0.0004);
}

// Goes through Mix_LoadMUS, the mixer's music path, instead of decode, and checks the duration the
// mixer itself reports.
TEST_F(MixerFixture, BackgroundTracksLoadAsMusicAndLastHalfAMinute) {
    for (const auto& t : sound::kTracks) {
        SCOPED_TRACE(t.file);
        Mix_Music* music = Mix_LoadMUS((assetRoot() / t.file).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        double seconds = Mix_MusicDuration(music);
        EXPECT_NEAR(seconds, static_cast<double>(sound::trackSamples(t)) / sound::kSampleRate,
                    kToleranceSeconds);
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 60.0);
        // Reached even when a length check fails, because EXPECT carries on where ASSERT would
        // return.
        Mix_FreeMusic(music);
    }
}

// Treats each track as a ring and judges the join by the track's own statistics, so a lively track
// is allowed a larger step there than a calm one.
TEST_F(MixerFixture, BackgroundTracksLoopWithoutAJump) {
    for (const auto& t : sound::kTracks) {
        SCOPED_TRACE(t.file);
        Decoded d;
        ASSERT_TRUE(decode(t.file, d)) << Mix_GetError();
        size_t n = d.frames();
        ASSERT_GT(n, 10000u);
        for (int ch = 0; ch < 2; ++ch) {
            auto at = [&](size_t frame) { return static_cast<int>(d.samples[frame * 2 + ch]); };
            // Across the loop point the wave goes on as it does everywhere else: both the step
            // and the bend (second difference) there stay within what the track itself does.
            auto wrapped = [&](long i) { return at(static_cast<size_t>((i + n) % n)); };
            std::vector<int> steps, bends;
            steps.reserve(n);
            bends.reserve(n);
            // Starts at 2 because a bend needs the two frames before it.
            for (size_t i = 2; i < n; ++i) {
                steps.push_back(std::abs(at(i) - at(i - 1)));
                bends.push_back(std::abs(at(i) - 2 * at(i - 1) + at(i - 2)));
            }
            auto percentile = [](std::vector<int>& v, double q) {
                // Of 9999 values, q = 0.99 picks index 9899 in sorted order. q must stay below 1,
                // or k would be the end iterator. nth_element reorders v, which is harmless as
                // only the values matter here.
                auto k = v.begin() + static_cast<long>(v.size() * q);
                std::nth_element(v.begin(), k, v.end());
                return *k;
            };
            int usualStep = percentile(steps, 0.99), usualBend = percentile(bends, 0.999);
            // wrapped(-1) is frame n - 1, so this is the step from the last frame to the first.
            EXPECT_LE(std::abs(wrapped(0) - wrapped(-1)), usualStep) << "channel " << ch;
            // The two bends that span the join: i = 0 uses frames n - 2, n - 1 and 0, and i = 1
            // uses n - 1, 0 and 1.
            for (long i : {0L, 1L}) {
                EXPECT_LE(std::abs(wrapped(i) - 2 * wrapped(i - 1) + wrapped(i - 2)), usualBend)
                    << "channel " << ch << " at " << i;
            }

            // No fade or drop-out either side of the loop point: 50 ms windows hold their level.
            size_t w = sound::kSampleRate / 20;
            auto rms = [&](size_t from) {
                double sum = 0;
                for (size_t i = from; i < from + w; ++i) {
                    sum += static_cast<double>(at(i)) * at(i);
                }
                return std::sqrt(sum / w);
            };
            double head = rms(0), tail = rms(n - w);
            EXPECT_GT(head, 300.0) << "silent start, channel " << ch;
            EXPECT_GT(tail, 300.0) << "silent end, channel " << ch;
            // Larger over smaller, so a drop on either side counts: 900 against 400 gives 2.25 and
            // passes, 1200 against 400 gives 3 and fails.
            EXPECT_LT(std::max(head, tail) / std::min(head, tail), 3.0) << "channel " << ch;
        }
    }
}

// The files under assetRoot() stand as the earlier run; assetgen runs again into a scratch folder
// and each new file is compared with its namesake there.
TEST(SoundGenerator, MakesTheSameBytesEveryRun) {
    const char* build = std::getenv("GLOAMDECK_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const ScratchDir scratch("assetgen");
    const fs::path fresh = scratch.path() / "assets";
    std::string cmd = (fs::path(build) / "assetgen").string() + " --out " + fresh.string() + " > " +
                      (fresh.string() + ".log") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "assetgen failed, see " << fresh << ".log";

    // A file that cannot be opened reads as an empty string, so a missing counterpart shows up as
    // a difference from any file with content.
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    size_t compared = 0;
    for (const char* dir : {"sound", "fonts"}) {
        for (const auto& entry : fs::directory_iterator(fresh / dir)) {
            fs::path rel = fs::relative(entry.path(), fresh);
            EXPECT_TRUE(bytes(entry.path()) == bytes(assetRoot() / rel)) << rel << " differs";
            ++compared;
        }
    }
    // Keeps the test from passing on empty folders, where the loop would compare nothing.
    EXPECT_GE(compared, 45u);
}

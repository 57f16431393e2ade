// Synthesises every effect and background track and encodes them to MP3. The files are
// independent, so they are made in parallel; each has its own fixed seed, so the output does
// not depend on the order the threads run in.
#include "Generators.h"
#include "sound/Dsp.h"
#include "sound/EffectRecipes.h"
#include "sound/Levelling.h"
#include "sound/Mp3Decoder.h"
#include "sound/Mp3Encoder.h"
#include "sound/MusicComposer.h"
#include "sound/MusicRenderer.h"
#include "sound/SoundCatalog.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kEffectKbps = 64;       // mono
constexpr int kMusicKbps = 96;        // joint stereo
constexpr size_t kLoopContext = 1152; // one frame of the loop's other end on each side
// The encoder moves peaks, and the game's decoder is not ours: aim a little under the limit.
constexpr double kPeakMargin = 0.2;
constexpr int kEncodeAttempts = 6;
// The encoder's bit allocation jumps as the level changes: a few tenths either way is as close as
// a gain gets.
constexpr double kLoudnessTolerance = 0.25;

bool makeEffect(const fs::path& outDir, const sound::EffectSpec& plan) {
    sound::Recipe recipe = sound::recipeFor(plan.file);
    if (!recipe) {
        std::fprintf(stderr, "assetgen: no recipe for %s\n", plan.file);
        return false;
    }
    sound::Buffer dry(sound::effectSamples(plan), 0.0f);
    sound::Rng rng(sound::seedFor(plan.file));
    recipe(dry, rng);
    sound::highPass20(dry);
    sound::fadeEdges(dry, 0.001, std::min(0.03, plan.seconds * 0.2));

    // Levelled, encoded and read back until the decoded sound has the loudness meant and its
    // peak is under the limit: the encoder drops the highest highs and moves peaks.
    const std::string path = (outDir / plan.file).string();
    double aim = sound::kEffectLufs;
    double ceiling = sound::kEffectPeakDb - kPeakMargin;
    for (int attempt = 0; attempt < kEncodeAttempts; ++attempt) {
        sound::Buffer buffer = dry;
        sound::levelEffect(buffer, aim, ceiling);
        sound::cancelMean(buffer);
        if (!sound::writeMp3(path, buffer, {}, kEffectKbps)) {
            return false;
        }
        const sound::Reading heard = sound::readStereo(sound::readMp3(path));
        const double miss = sound::kEffectLufs - heard.momentaryMax;
        const double over = heard.truePeakDb - (sound::kEffectPeakDb - kPeakMargin);
        if (std::fabs(miss) < kLoudnessTolerance && over <= kPeakMargin / 2) {
            return true;
        }
        aim += miss;
        if (over > 0) {
            ceiling -= over;
        }
    }
    std::fprintf(stderr, "assetgen: %s misses its loudness or passes %.1f dBTP\n", plan.file,
                 sound::kEffectPeakDb);
    return false;
}

bool makeTrack(const fs::path& outDir, int index) {
    const sound::TrackSpec& plan = sound::kTracks[index];
    sound::TrackScore score = sound::composeTrack(index, plan);
    sound::StereoBuffer audio =
        sound::renderLoop(score, sound::trackSamples(plan), sound::beatSamples(plan),
                          sound::seedFor(plan.file) ^ 0x5EEDull);
    // The codec sees the loop wrapped around itself; decoders then drop the extra frames.
    auto wrap = [](const std::vector<float>& loop) {
        std::vector<float> out(loop.end() - kLoopContext, loop.end());
        out.insert(out.end(), loop.begin(), loop.end());
        out.insert(out.end(), loop.begin(), loop.begin() + kLoopContext);
        return out;
    };
    // Levelled by loudness, then once more by what the encoder made of it (it drops the
    // highest highs, which the loudness weighting counts up).
    const std::string path = (outDir / plan.file).string();
    sound::applyGain(audio, sound::kTrackLufs - sound::loopLoudness(audio));
    for (int attempt = 0;; ++attempt) {
        if (!sound::writeMp3(path, wrap(audio.left), wrap(audio.right), kMusicKbps, kLoopContext)) {
            return false;
        }
        const sound::Reading heard = sound::readStereo(sound::readMp3(path));
        if (heard.truePeakDb > sound::kMaxTruePeakDb - kPeakMargin / 2) {
            std::fprintf(stderr, "assetgen: %s peaks at %.2f dBTP\n", plan.file, heard.truePeakDb);
            return false;
        }
        const double error = sound::kTrackLufs - heard.integrated;
        if (std::fabs(error) < 0.05 || attempt == 2) {
            break;
        }
        sound::applyGain(audio, error);
    }
    return true;
}

} // namespace

int generateSound(const std::string& outDir) {
    fs::path root(outDir);
    std::error_code ec;
    fs::create_directories(root / "sound", ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s/sound: %s\n", outDir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    // Tracks first: they take longest, so the effects fill in around them.
    std::vector<std::function<bool()>> jobs;
    for (int i = 0; i < static_cast<int>(std::size(sound::kTracks)); ++i) {
        jobs.push_back([&root, i] { return makeTrack(root, i); });
    }
    for (const sound::EffectSpec& plan : sound::kEffects) {
        jobs.push_back([&root, &plan] { return makeEffect(root, plan); });
    }

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        for (size_t job; (job = next++) < jobs.size();) {
            if (!jobs[job]()) {
                ++failures;
            }
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (auto& t : pool) {
        t.join();
    }
    return failures;
}

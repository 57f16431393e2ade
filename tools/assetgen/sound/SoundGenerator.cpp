// Synthesises every effect and background track and encodes them to MP3. The files are
// independent, so they are made in parallel; each has its own fixed seed, so the output does
// not depend on the order the threads run in.
#include "Generators.h"
#include "sound/Dsp.h"
#include "sound/EffectRecipes.h"
#include "sound/Mp3Encoder.h"
#include "sound/MusicComposer.h"
#include "sound/MusicRenderer.h"
#include "sound/SoundCatalog.h"

#include <algorithm>
#include <atomic>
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

bool makeEffect(const fs::path& outDir, const sound::EffectSpec& plan) {
    sound::Recipe recipe = sound::recipeFor(plan.file);
    if (!recipe) {
        std::fprintf(stderr, "assetgen: no recipe for %s\n", plan.file);
        return false;
    }
    sound::Buffer buffer(sound::effectSamples(plan), 0.0f);
    sound::Rng rng(sound::seedFor(plan.file));
    recipe(buffer, rng);
    sound::levelEffect(buffer, 0.12, 0.85);
    sound::fadeEdges(buffer, 0.001, std::min(0.03, plan.seconds * 0.2));
    return sound::writeMp3((outDir / plan.file).string(), buffer, {}, kEffectKbps);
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
    return sound::writeMp3((outDir / plan.file).string(), wrap(audio.left), wrap(audio.right),
                           kMusicKbps, kLoopContext);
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

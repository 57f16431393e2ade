// What a player hears, measured: a scripted run of the game (the title with its music, a shop
// purchase, level 1 from its deal through its combos to the win and the result screen, then a
// chapter 6 level with ice, snow and red ice the same way) played through the real mixer with
// no sound card, into memory, and read with a broadcast loudness meter.
//
// SDL_mixer mixes its channels and music as it does for a device; only the clock is the game's:
// the device is paused and the mixer's own callback is called for each 1024 frames as the game's
// frames (1/60 s each) pass, so every effect starts where the game's timing puts it, however fast
// the run goes. Moves come at a player's pace (one every 0.4 s) and at autoplay's (a tap as soon
// as a card can be played). Each run is made three times, with both switches on, with the sound
// switch off and with the music switch off, so the effects can be weighed against the music over
// the table's play.
#include "GameServices.h"
#include "app/AppDelegate.h"
#include "app/FrameDriver.h"
#include "app/ScratchProfile.h"
#include "app/TableLinePlayer.h"

#include "Solver.h"
#include "tools/assetgen/sound/LoudnessMeter.h"

#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "data/CardType.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/HowToPlayLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/LevelButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Shutdown.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <optional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// The device SDL_mixer opened, and the callback it mixes with.
struct MixerDevice {
    SDL_AudioDeviceID id = 0;
    // Stays null until a playback device has been opened, which child() checks before it relies on
    // pulling the mixer itself.
    SDL_AudioCallback callback = nullptr;
    void* userdata = nullptr;
    // The format the callback really fills. Recorder takes its buffer length from `samples` here,
    // and child() checks the rate, channels and sample format.
    SDL_AudioSpec spec{};
} device;

} // namespace

// SDL_mixer opens its device through here; the benchmark keeps the callback it hands SDL.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* name, int iscapture,
                                                 const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowedChanges) {
    using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    // RTLD_NEXT finds the definition that comes after this one in the library search order, which
    // is SDL's own. A plain call by name would come straight back here and recurse.
    static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    const SDL_AudioDeviceID id = real(name, iscapture, desired, obtained, allowedChanges);
    // A failed open (id 0) or a capture device leaves the record untouched, so `device` describes
    // a successful playback open.
    if (id != 0 && iscapture == 0 && desired != nullptr) {
        device.id = id;
        device.callback = desired->callback;
        device.userdata = desired->userdata;
        // When the caller passes no `obtained`, SDL converts to the hardware itself and the
        // callback keeps working in the desired format.
        device.spec = obtained != nullptr ? *obtained : *desired;
    }
    return id;
}

namespace {

// The one rate behind frame counts, seconds and the meters. child() refuses a device opened at
// another.
constexpr int kRate = 44100;
constexpr int kWidth = 1136, kHeight = 640;
constexpr int kPlayerMoveFrames = 24; // 0.4 s
constexpr float kPatience = 10.f;
constexpr float kTitleSeconds = 3.f;
constexpr float kResultSeconds = 5.f;
constexpr float kGuideSeconds = 4.f;

// Both enums travel to the child process as plain integers on its command line, and come back
// through casts in main().
enum class Pace { Player, Autoplay };
// Named for what is left sounding: Music runs with the sound switch off, Effects with the music
// switch off.
enum class Stem { Mix, Music, Effects };

// What one run sends back: the recording, and where the table's play lies in it.
struct Recording {
    std::vector<int16_t> pcm; // interleaved stereo
    // Start and end of each table's play, counted in stereo frames rather than single samples,
    // with the end excluded. Kept per recording, since the shop's wait on real time can put the
    // tables at different places in each run.
    std::vector<std::pair<uint64_t, uint64_t>> tables;
    uint64_t limitedFrames = 0;
    uint64_t saturatedSamples = 0;
    double deepestCutDb = 0;
    // The full level number (500 + level), or 0 when the run stopped before choosing one.
    int chapterSixLevel = 0;
    // Empty when the script went through; otherwise the reason it stopped, which measure() prints.
    std::string failure;
};

// Pulls the mixer as game time passes: at the start of each frame, every buffer that ends by
// then.
class Recorder {
public:
    explicit Recorder(Recording& out) : out_(out) {}
    // The total is compared, not each frame's share, so what does not fill a buffer carries over.
    // At 1/60 s a frame is worth about 735 samples per channel: with 1024-frame buffers nothing is
    // due after the first (735), one buffer after the second (1470), another after the third
    // (2205, past 2048), and none after the fourth (2940, short of 3072).
    void frameStarted(double dt) {
        gameSeconds_ += dt;
        const auto due = static_cast<uint64_t>(gameSeconds_ * kRate);
        const int samples = device.spec.samples;
        while (frames() + uint64_t(samples) <= due) {
            const size_t at = out_.pcm.size();
            // Two values per stereo frame. The pointer for the callback is taken only after this,
            // because growing the vector can move its storage.
            out_.pcm.resize(at + size_t(samples) * 2);
            // SDL holds this lock around its own calls of the callback, so the mixer sees the same
            // conditions here.
            SDL_LockAudioDevice(device.id);
            // The length is in bytes: two channels of two bytes make 4 per frame, so 1024 frames
            // are 4096 bytes.
            device.callback(device.userdata, reinterpret_cast<Uint8*>(out_.pcm.data() + at),
                            samples * 4);
            SDL_UnlockAudioDevice(device.id);
        }
    }
    uint64_t frames() const { return out_.pcm.size() / 2; }

private:
    Recording& out_;
    double gameSeconds_ = 0;
};

class Script {
public:
    Script(FrameDriver& driver, Recorder& recorder, Recording& out, Pace pace)
        : driver_(driver), recorder_(recorder), out_(out), pace_(pace) {}

    // Each step starts from the screen the one before left, so the order is fixed. The first
    // failure ends the run with its reason in the recording; what was recorded up to then is still
    // sent back.
    bool run() {
        if (!driver_.waitFor([&] { return driver_.find<WelcomeLayer>() != nullptr; }, kPatience)) {
            return fail("the title never showed");
        }
        driver_.advance(kTitleSeconds);
        if (!buyInTheShop()) {
            return false;
        }
        if (!reachLevelOne()) {
            return false;
        }
        if (!playTable(0, 1)) {
            return false;
        }
        // The search reads and solves level files without running a frame, so however long it
        // takes, it adds nothing to the recording.
        const int level = chapterSixLevel();
        if (level == 0) {
            return fail("no chapter 6 level has ice, snow, red ice and a combo of five");
        }
        out_.chapterSixLevel = 500 + level;
        // Theme 5 is the sixth chapter, counted from 0. The table is opened directly, without
        // going through the chapter and level lists.
        Director::getInstance()->replaceScene(CMainGameLayer::createScene(level, 5, false));
        return playTable(5, level);
    }

private:
    bool fail(const std::string& what) {
        out_.failure = what;
        return false;
    }

    // Waits until the named node is shown and neither it nor any ancestor has an action running,
    // since a parent still sliding would carry the node away from the tapped spot. If patience
    // runs out, the tap is still tried on the node last found; with no node the result is false.
    bool tapWhenSettled(const std::string& name) {
        Node* node = nullptr;
        driver_.waitFor(
            [&] {
                node = driver_.findByName(name);
                for (const Node* n = node; n != nullptr; n = n->getParent()) {
                    if (n->getNumberOfRunningActions() != 0) {
                        return false;
                    }
                }
                return node != nullptr && FrameDriver::isShown(node);
            },
            kPatience);
        return node != nullptr && driver_.tapNode(node);
    }

    bool buyInTheShop() {
        if (!tapWhenSettled("btn_shop")) {
            return fail("no shop button");
        }
        // The prices come from the store's own thread, in its time, not the frames'.
        for (int wait = 0; wait < 2000; ++wait) {
            // Real sleep and game frames alternate: the sleep gives the store's thread time, the
            // frame lets the game take up its answer. This ends after 2000 tries at the latest, at
            // least 2 s of real time, and the taps below then decide whether the purchase fails.
            auto* price = dynamic_cast<ui::Text*>(driver_.findByName("price1"));
            if (price != nullptr && !price->getString().empty()) {
                break;
            }
            usleep(1000);
            driver_.frames(1);
        }
        // The confirm button is looked for only once the package has been tapped.
        if (!tapWhenSettled("package1") || !tapWhenSettled("store_confirm")) {
            return fail("the shop sold nothing");
        }
        driver_.advance(2.f); // the coins fly to the counter
        if (!tapWhenSettled("shop_back")) {
            return fail("the shop did not close");
        }
        driver_.advance(1.f);
        return true;
    }

    bool reachLevelOne() {
        if (!tapWhenSettled("btn_start") || !tapWhenSettled("chapter0")) {
            return fail("the chapters did not open");
        }
        LevelButton* tile = nullptr;
        driver_.waitFor(
            [&] {
                // The tile can be found before its button exists, so the wait asks for both.
                tile = driver_.find<LevelButton>(
                    [](LevelButton* b) { return b->getTheme() == 0 && b->getLevel() == 1; });
                return tile != nullptr && tile->getTileButton() != nullptr;
            },
            kPatience);
        if (tile == nullptr) {
            return fail("level 1 is not in the list");
        }
        driver_.advance(1.f);
        driver_.tapNode(tile->getTileButton());
        // The first level's guide comes before its deal: read, and put away.
        HowToPlayLayer* guide = nullptr;
        driver_.waitFor(
            [&] {
                // Either the guide or the table ends the wait. A game that shows no guide is no
                // failure here; playTable() checks that the table came.
                guide = driver_.find<HowToPlayLayer>();
                return guide != nullptr || driver_.find<CMainGameLayer>() != nullptr;
            },
            kPatience);
        if (guide != nullptr) {
            driver_.waitFor([&] { return guide->getOkButton() != nullptr; }, kPatience);
            driver_.advance(kGuideSeconds);
            driver_.tapNode(guide->getOkButton());
        }
        return true;
    }

    // Works from the level's file, not from the table on screen, and needs the Director's window
    // size, so the game must have been launched. The cards are renumbered before solving because
    // the line is later played on the dealt table. Any verdict but Winnable gives no line:
    // playTable() treats that as a failure, chapterSixLevel() as a level to pass over.
    static std::optional<std::vector<LineMove>> winningLine(int theme, int level) {
        CLevel file;
        file.level = theme * 100 + level;
        file.ParseLevelData();
        Singleton<CCardInfoManager>::instance()->RenumberAsDealt(file);
        const Size design = Director::getInstance()->getWinSize();
        const levelgen::SolveResult solved =
            levelgen::solve(file, levelgen::DesignSize{design.width, design.height});
        if (solved.verdict != levelgen::Verdict::Winnable) {
            return std::nullopt;
        }
        return lineMovesOf(solved.line);
    }

    // The first level of the last chapter with all three covers whose winning line holds a
    // combo of five (ten plays in a row, the combo starting at the sixth).
    static int chapterSixLevel() {
        for (int level = 1; level <= 100; ++level) {
            CLevel file;
            file.level = 500 + level;
            file.ParseLevelData();
            std::set<int> props;
            for (const CCardInfo& card : file.cards) {
                props.insert(card.prop);
            }
            // The cheap test comes first, so the solver runs only for levels that have all three
            // covers.
            if (!props.count(PROP_ICE) || !props.count(PROP_SNOW) || !props.count(PROP_RED_ICE)) {
                continue;
            }
            const auto line = winningLine(5, level);
            int run = 0, longest = 0;
            // With no winning line this loops over an empty vector, `longest` stays 0 and the
            // level is passed over.
            for (const LineMove& move : line ? *line : std::vector<LineMove>{}) {
                // Any move that is not a play breaks the row. Six plays, a draw and ten plays take
                // `run` to 6, to 0 and to 10, so `longest` ends at 10 and the level qualifies.
                run = move.kind == LineMove::Play ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (longest >= 10) {
                return level;
            }
        }
        return 0;
    }

    bool playTable(int theme, int level) {
        const std::string name = "level " + std::to_string(theme * 100 + level);
        CMainGameLayer* table = nullptr;
        if (!driver_.waitFor(
                [&] {
                    // Theme and level are both compared so that the table of the previous level,
                    // if it is still in the scene, is not taken for the new one.
                    table = driver_.find<CMainGameLayer>();
                    return table != nullptr && table->theme == theme && table->level == level;
                },
                kPatience)) {
            return fail(name + ": no table");
        }
        // Taken before the line is solved and the first move made, so what is still to come of the
        // deal counts as table play. Solving runs no frames and leaves no gap.
        const uint64_t start = recorder_.frames();
        const auto line = winningLine(theme, level);
        if (!line) {
            return fail(name + ": no winning line");
        }
        TableLinePlayer player(driver_, table);
        std::string failure;
        if (pace_ == Pace::Autoplay) {
            failure = player.play(*line);
        } else {
            Director* director = Director::getInstance();
            // The same player gets the same line each time, with a count that grows by one. A
            // table that ends early stops the loop.
            for (size_t move = 1; move <= line->size() && !table->gameOver; ++move) {
                const unsigned long began = director->getTotalFrames();
                failure = player.playSome(*line, move);
                if (!failure.empty()) {
                    break;
                }
                // The frames a move used up count towards its 24: after a move of 10 frames 14
                // more pass, and after one of 30 the difference is -6, which becomes 0, so the
                // next move follows at once.
                const long spent = long(director->getTotalFrames() - began);
                driver_.frames(int(std::max(0L, kPlayerMoveFrames - spent)));
            }
            // The last move can be made before the table notices its end, so the win is waited for
            // separately.
            if (failure.empty() && !driver_.waitFor([&] { return table->gameOver; }, kPatience)) {
                failure = "the table was not cleared";
            }
        }
        if (!failure.empty()) {
            return fail(name + ": " + failure);
        }
        if (!driver_.waitFor([&] { return driver_.find<CMainGameScoreLayer>() != nullptr; },
                             kPatience)) {
            return fail(name + ": no result screen");
        }
        // Closed as soon as the result screen exists and before the seconds below are run, so they
        // count in the whole recording but not in the table figures.
        out_.tables.emplace_back(start, recorder_.frames());
        driver_.advance(kResultSeconds);
        return true;
    }

    FrameDriver& driver_;
    Recorder& recorder_;
    Recording& out_;
    Pace pace_;
};

void writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // A pipe may take only part of the data at once, so the rest is offered again. On an error
        // the writing just stops, and the parent notices because its readAll() comes up short.
        const ssize_t n = write(fd, p, size);
        if (n <= 0) {
            return;
        }
        p += n;
        size -= size_t(n);
    }
}

// One run in a process of its own (the game's singletons live as long as the process), written
// to `fd`.
int child(const char* argv0, Pace pace, Stem stem, int fd) {
    // Set before anything opens SDL, and overriding the caller's environment, so that no sound
    // card or display is used.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setLogToStderr(false);
    Recording out;
    {
        // This block ends the game's objects and the scratch profile before SDL_Quit() below; only
        // `out` outlives it.
        const ScratchProfile scratch;
        bench::installGameServices(bench::Services::Window, scratch.file(), argv0);
        addShutdownHook([] { AudioEngine::end(); });
        auto* mixer = dynamic_cast<SdlMixerAudioBackend*>(AudioEngine::backend());
        // Recorder counts on 16-bit stereo at kRate. Any other format would make its byte counts
        // and its clock wrong, so the run is refused, and the exit status of 1 tells the parent.
        if (mixer == nullptr || !mixer->isOpen() || device.callback == nullptr ||
            device.spec.freq != kRate || device.spec.channels != 2 ||
            device.spec.format != AUDIO_S16SYS) {
            std::fprintf(stderr, "loudness: the mixer did not open as the game opens it\n");
            return 1;
        }
        SDL_PauseAudioDevice(device.id, 1); // from here the game's frames pull it
        // A fixed seed starts rand() from the same point in each of the three runs that are
        // compared.
        std::srand(1);
        Recorder recorder(out);
        AppDelegate app;
        app.setFrameSize(kWidth, kHeight);
        app.setHeadless(true);
        GLView::setDefaultFrameSize(app.getFrameSize());
        GLView::setDefaultFactory(nullptr);
        app.initGLContextAttrs();
        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "loudness: the game did not launch\n");
            return 1;
        }
        CUserData* profile = Singleton<CUserData>::instance();
        // Mix turns neither off. The switches are set before the script runs its first frame.
        profile->SetSoundOff(stem == Stem::Music ? 1 : 0);
        profile->SetMusicOff(stem == Stem::Effects ? 1 : 0);
        Director::getInstance()->setFrameHook(
            [&] { recorder.frameStarted(Director::getInstance()->getDeltaTime()); });
        FrameDriver driver;
        // The result is not needed here: a failed script still sends its recording, with the
        // reason, and the process exits with 0.
        Script(driver, recorder, out, pace).run();
        // Read while the backend still exists; shutdownEngine() comes later, and a hook was
        // registered above to end the audio engine.
        const SdlMixerAudioBackend::LimiterStats limits = mixer->limiterStats();
        out.limitedFrames = limits.limitedFrames;
        out.saturatedSamples = limits.saturatedSamples;
        out.deepestCutDb = limits.deepestCutDb;
        // The hook refers to `recorder`, which dies with this block, so it is taken off first.
        Director::getInstance()->setFrameHook(nullptr);
        shutdownEngine();
        KeyValueStore::closeInstance();
    }
    SDL_Quit();

    // The sizes go first so that the parent can make room before reading the rest. record() reads
    // the same fields in the same order, so a change here needs one there. Both ends are the same
    // executable, which is why raw memory can be sent.
    const uint64_t header[6] = {out.pcm.size(),     out.tables.size(),
                                out.limitedFrames,  out.saturatedSamples,
                                out.failure.size(), uint64_t(out.chapterSixLevel)};
    writeAll(fd, header, sizeof header);
    writeAll(fd, &out.deepestCutDb, sizeof out.deepestCutDb);
    writeAll(fd, out.tables.data(), out.tables.size() * sizeof out.tables[0]);
    writeAll(fd, out.failure.data(), out.failure.size());
    writeAll(fd, out.pcm.data(), out.pcm.size() * sizeof(int16_t));
    close(fd);
    return 0;
}

bool readAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        // Zero means that the writer has closed its end, so a child that died early gives false
        // instead of an endless wait.
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

std::optional<Recording> record(const char* self, Pace pace, Stem stem) {
    int fds[2];
    if (pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string paceArg = std::to_string(int(pace)), stemArg = std::to_string(int(stem));
        // The program is run afresh instead of going on from the fork, so the child starts with no
        // state from this process. The pipe's write end stays open across exec, and its number is
        // passed as the last argument.
        execl("/proc/self/exe", self, "--child", paceArg.c_str(), stemArg.c_str(), fd.c_str(),
              nullptr);
        // Reached only if exec failed. _exit skips the exit handlers and stdio buffers copied from
        // the parent, and the status 127 makes the recording count as missing.
        _exit(127);
    }
    // While the parent held a write end of its own, reading would never see the end of the pipe,
    // and a dead child would hang it.
    close(fds[1]);
    Recording out;
    uint64_t header[6] = {};
    bool ok = readAll(fds[0], header, sizeof header) &&
              readAll(fds[0], &out.deepestCutDb, sizeof out.deepestCutDb);
    if (ok) {
        out.tables.resize(header[1]);
        out.failure.resize(header[4]);
        out.pcm.resize(header[0]);
        out.limitedFrames = header[2];
        out.saturatedSamples = header[3];
        out.chapterSixLevel = int(header[5]);
        ok = readAll(fds[0], out.tables.data(), out.tables.size() * sizeof out.tables[0]) &&
             readAll(fds[0], out.failure.data(), out.failure.size()) &&
             readAll(fds[0], out.pcm.data(), out.pcm.size() * sizeof(int16_t));
    }
    close(fds[0]);
    int status = 0;
    // Waited for only after reading: one minute of sound is over 10 MB, far more than a pipe
    // holds, and the child would block in its write while the parent waited for it to exit.
    waitpid(pid, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return out;
}

// The recording's stretches of table play, one after another.
sound::LoudnessMeter tableMeter(const Recording& r) {
    sound::LoudnessMeter meter(kRate, 2);
    for (const auto& [from, to] : r.tables) {
        // Positions are in frames and the samples interleaved, so the offset is doubled: frame
        // 44100 begins at sample 88200. The length stays in frames.
        meter.add(r.pcm.data() + from * 2, size_t(to - from));
    }
    return meter;
}

struct Figures {
    double integrated, effectsOverMusic, range, truePeak;
    size_t clipped;
    double seconds, tableMusic, tableEffects, limitedMs, deepestCutDb;
    uint64_t saturated;
    int chapterSixLevel;
};

std::optional<Figures> measure(const char* self, Pace pace) {
    const auto mix = record(self, pace, Stem::Mix);
    const auto music = record(self, pace, Stem::Music);
    const auto effects = record(self, pace, Stem::Effects);
    for (const auto* r : {&mix, &music, &effects}) {
        // Two kinds of failure: no recording at all (the process failed or the pipe broke off), or
        // a recording whose script stopped with a reason.
        if (!*r || !(*r)->failure.empty()) {
            std::fprintf(stderr, "loudness: the run failed: %s\n",
                         *r ? (*r)->failure.c_str() : "no recording");
            return std::nullopt;
        }
    }
    // Integrated loudness, range, peak and clipping come from the full mix, title and shop
    // included; the table figures below come from the single-stem runs.
    sound::LoudnessMeter whole(kRate, 2);
    whole.add(mix->pcm.data(), mix->pcm.size() / 2);
    Figures f{};
    f.integrated = whole.integrated();
    f.range = whole.range();
    f.truePeak = whole.truePeakDb();
    f.clipped = whole.clippedSamples();
    f.seconds = double(whole.frames()) / kRate;
    f.tableMusic = tableMeter(*music).integrated();
    f.tableEffects = tableMeter(*effects).integrated();
    // Both are in LUFS, so the difference is in LU: effects at -20 over music at -23 give 3, and a
    // negative value means the music is louder.
    f.effectsOverMusic = f.tableEffects - f.tableMusic;
    // Frames to milliseconds: 441 limited frames at 44100 Hz are 10 ms.
    f.limitedMs = double(mix->limitedFrames) * 1000.0 / kRate;
    f.deepestCutDb = mix->deepestCutDb;
    f.saturated = mix->saturatedSamples;
    f.chapterSixLevel = mix->chapterSixLevel;
    return f;
}

void print(const char* prefix, const Figures& f) {
    std::printf("%schapter 6 level: %d\n", prefix, f.chapterSixLevel);
    std::printf("%sseconds recorded: %.1f\n", prefix, f.seconds);
    std::printf("%stable music lufs: %.2f\n", prefix, f.tableMusic);
    std::printf("%stable effects lufs: %.2f\n", prefix, f.tableEffects);
    std::printf("%slimiter active ms: %.1f\n", prefix, f.limitedMs);
    std::printf("%slimiter deepest cut db: %.2f\n", prefix, f.deepestCutDb);
    std::printf("%smixer sums past headroom: %llu\n", prefix, (unsigned long long)f.saturated);
    std::printf("%sintegrated lufs: %.2f\n", prefix, f.integrated);
    std::printf("%seffects over music lu: %.2f\n", prefix, f.effectsOverMusic);
    std::printf("%sloudness range lu: %.2f\n", prefix, f.range);
    std::printf("%strue peak dbtp: %.2f\n", prefix, f.truePeak);
    std::printf("%sclipped samples: %zu\n", prefix, f.clipped);
}

} // namespace

int main(int argc, char** argv) {
    // The form record() starts: the program's name, the flag, the pace, the stem and the pipe's
    // descriptor, five arguments in all.
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        return child(argv[0], Pace(std::atoi(argv[2])), Stem(std::atoi(argv[3])),
                     std::atoi(argv[4]));
    }
    const auto autoplay = measure(argv[0], Pace::Autoplay);
    const auto player = measure(argv[0], Pace::Player);
    // Tested after both have run, so each can report its own failure, and no figures are printed
    // unless both are complete.
    if (!autoplay || !player) {
        return 1;
    }
    print("autoplay ", *autoplay);
    // The player's pace is printed without a prefix; the word "autoplay" is all that tells the two
    // sets of lines apart.
    print("", *player);
    return 0;
}

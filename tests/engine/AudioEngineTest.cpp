/*
 * Tests the audio facade against a recording backend, and the SDL_mixer backend with SDL's dummy
 * driver, so no sound card is needed. The mixer tests share a fixture that writes WAV tones into a
 * scratch folder, points the shared FileUtils at it and puts the old search roots back afterwards.
 * Outcomes are read from play ids, where 0 means nothing was started, from captured log lines and
 * from the limiter's counters. Some tests create files midway to act out late content, so the
 * order of copying, announcing and checking matters there.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/ContentParts.h"
#include "engine/platform/FileUtils.h"

#include "support/ScratchDir.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>

using namespace engine;
using Kind = RecordingAudioBackend::Kind;

namespace {

// A mono 16-bit tone, long enough to still be playing when the test looks.
void writeWav(const std::filesystem::path& file, double seconds, double amplitude = 8000) {
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    // WAV fields are little-endian and these helpers write the host's own byte order, so the
    // fixture counts on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers plus two per sample. Ten
    // seconds give 220500 samples and a size of 441036.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. One 16-bit channel makes a frame of 2 bytes, hence 44100 bytes per
    // second.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // A step of 0.05 radians per sample is a tone of about 175 Hz at this rate. The amplitude
        // must stay within 32767 to fit the signed sample.
        u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(i * 0.05))));
    }
}

// Collects log lines for as long as it lives and keeps them off stderr. The sink holds this
// object's address, so the destructor must clear it.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        setLogToStderr(false);
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        setLogSink({});
        setLogToStderr(true);
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines) {
            // Adds one per matching line, even when the text occurs in it twice.
            n += line.find(text) != std::string::npos;
        }
        return n;
    }
};

// Sound files in a scratch asset root, and the shared FileUtils pointed at it.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No test may need a sound card; the suite's environment says the same.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // FileUtils is shared by the whole process, so the old roots are kept for TearDown;
        // otherwise later tests would search this scratch folder.
        saved_ = FileUtils::getInstance()->getSearchRoots();
        FileUtils::getInstance()->setSearchRoots({dir_.path().string()});
        std::filesystem::create_directories(dir_.path() / "sound");
        writeWav(dir_.path() / "sound/a.wav", 10.0);
        writeWav(dir_.path() / "sound/b.wav", 10.0);
        writeWav(dir_.path() / "sound/click.wav", 2.0);
    }
    void TearDown() override { FileUtils::getInstance()->setSearchRoots(saved_); }

    ScratchDir dir_{"mixer"};
    std::vector<std::string> saved_;
};

} // namespace

TEST(AudioEngine, PassesEveryCallWithItsArgumentsToTheBackendInOrder) {
    auto recording = std::make_unique<RecordingAudioBackend>();
    // Ownership moves to the engine, so a plain pointer is kept for reading the calls. Neither it
    // nor the calls reference may be used after the backend is replaced at the end.
    RecordingAudioBackend* rec = recording.get();
    AudioEngine::setBackend(std::move(recording));
    AudioEngine* audio = AudioEngine::getInstance();

    audio->preloadBackgroundMusic("sound/background0.mp3");
    audio->preloadEffect("sound/play.mp3");
    audio->playBackgroundMusic("sound/background0.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Loop, pitch, pan and gain are left out here, so the matching row below also pins their
    // defaults: false, 1, 0 and 1.
    unsigned first = audio->playEffect("sound/s1.mp3");
    unsigned second = audio->playEffect("sound/s2.mp3", true, 1.5f, -0.5f, 0.25f);
    audio->stopBackgroundMusic();
    audio->unloadEffect("sound/play.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(first, second);

    const auto& calls = rec->calls();
    // This has to be an ASSERT: the loop below runs to calls.size(), and an eighth call would read
    // past the seven expected rows.
    ASSERT_EQ(calls.size(), 7u);
    struct Expected {
        Kind kind;
        const char* file;
        bool loop;
        float pitch, pan, gain;
    } expected[] = {
        {Kind::PreloadMusic, "sound/background0.mp3", false, 1, 0, 1},
        {Kind::PreloadEffect, "sound/play.mp3", false, 1, 0, 1},
        {Kind::PlayMusic, "sound/background0.mp3", true, 1, 0, 1},
        {Kind::PlayEffect, "sound/s1.mp3", false, 1, 0, 1},
        {Kind::PlayEffect, "sound/s2.mp3", true, 1.5f, -0.5f, 0.25f},
        {Kind::StopMusic, "", false, 1, 0, 1},
        {Kind::UnloadEffect, "sound/play.mp3", false, 1, 0, 1},
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, expected[i].kind) << toString(calls[i].kind);
        EXPECT_EQ(calls[i].file, expected[i].file);
        EXPECT_EQ(calls[i].loop, expected[i].loop);
        EXPECT_EQ(calls[i].pitch, expected[i].pitch);
        EXPECT_EQ(calls[i].pan, expected[i].pan);
        EXPECT_EQ(calls[i].gain, expected[i].gain);
    }
    // Row 5 is the stop, made without an argument, so this pins the default of keeping the data.
    EXPECT_FALSE(calls[5].releaseData);
    EXPECT_EQ(rec->filesOf(Kind::PlayEffect),
              (std::vector<std::string>{"sound/s1.mp3", "sound/s2.mp3"}));
    AudioEngine::setBackend(nullptr);
}

TEST_F(MixerTest, ANewTrackReplacesThePlayingOneAndStopSilencesIt) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isOpen()) << "the dummy audio driver should open";
    mixer.preloadBackgroundMusic("sound/a.wav");
    mixer.playBackgroundMusic("sound/a.wav", true);
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    // No stop comes between the two plays. The new track does not loop, but at ten seconds long it
    // is still running when checked.
    mixer.playBackgroundMusic("sound/b.wav", false);
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    mixer.stopBackgroundMusic(true);
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    // Released data loads again on the next play.
    mixer.playBackgroundMusic("sound/b.wav", true);
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
}

TEST_F(MixerTest, EffectsGetChannelsAsNeededWithPanAndGainInRange) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isOpen());
    mixer.preloadEffect("sound/click.wav");
    // More at once than the channels opened at start; out-of-range pan and gain are clamped.
    for (int i = 0; i < 40; ++i) {
        // Even calls pan to -1 and odd ones to 3, and every third asks for a gain of 7, so values
        // in and out of range are mixed. The clip lasts two seconds, so the forty calls overlap.
        EXPECT_NE(mixer.playEffect("sound/click.wav", false, 1.0f, i % 2 ? 3.0f : -1.0f,
                                   i % 3 ? 1.0f : 7.0f),
                  0u)
            << i;
    }
    // Unloading a playing effect must not leave the mixer reading freed memory.
    mixer.unloadEffect("sound/click.wav");
    // Nothing preloads the clip again after the unload, so this play has to load it by itself.
    EXPECT_NE(mixer.playEffect("sound/click.wav", false, 1, 0, 1), 0u);
}

// Effects still decoding when the backend goes are finished and freed, never read after.
TEST_F(MixerTest, ABackendGoesCleanlyWithDecodesStillQueued) {
    // Round 0 leaves straight after the preloads, round 1 unloads one file first, and round 2
    // starts an effect first. The mixer is local to the loop body, so each round ends in its
    // destructor.
    for (int round = 0; round < 3; ++round) {
        SdlMixerAudioBackend mixer;
        ASSERT_TRUE(mixer.isOpen());
        for (const char* file : {"sound/a.wav", "sound/b.wav", "sound/click.wav"}) {
            mixer.preloadEffect(file);
        }
        if (round == 1) {
            mixer.unloadEffect("sound/b.wav");
        }
        if (round == 2) {
            EXPECT_NE(mixer.playEffect("sound/click.wav", false, 1, 0, 1), 0u);
        }
    }
}

TEST_F(MixerTest, AMissingFileLogsOnceAndPlaysNothing) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isOpen());
    mixer.playBackgroundMusic("sound/a.wav", true);
    // Capturing starts once the mixer is open and playing, so the counts cover only the bad files
    // below.
    LogCapture log;
    mixer.preloadEffect("sound/none.mp3");
    EXPECT_EQ(mixer.playEffect("sound/none.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(mixer.playEffect("sound/none.mp3", false, 1, 0, 1), 0u);
    // One preload and two plays asked for the same missing name, yet a single line is allowed.
    EXPECT_EQ(log.count("\"sound/none.mp3\" not found"), 1);
    // A damaged file decodes to nothing in the background and says so once, when first needed.
    std::ofstream(dir_.path() / "sound/broken.mp3") << "not a sound at all";
    mixer.preloadEffect("sound/broken.mp3");
    EXPECT_EQ(mixer.playEffect("sound/broken.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(mixer.playEffect("sound/broken.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(log.count("cannot load effect \"sound/broken.mp3\""), 1);
    // A missing track replaces the playing one with silence.
    mixer.playBackgroundMusic("sound/gone.mp3", true);
    // a.wav has been looping since the top of the test, so silence here shows that the failed
    // request stopped it.
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    EXPECT_EQ(log.count("\"sound/gone.mp3\" not found"), 1);
}

// The browser fetches the music after the first screen: a track asked for before its file
// arrived starts when content arrives, unless it was stopped meanwhile.
TEST_F(MixerTest, MusicAskedForBeforeItsFileArrivedStartsWhenItArrives) {
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isOpen());
    LogCapture log;
    mixer.playBackgroundMusic("sound/late.wav", true);
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.contentArrived(); // something else arrived
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.playBackgroundMusic("sound/late.wav", true);
    // The count spans both requests and the arrival between them: asking again for a track already
    // reported must stay quiet.
    EXPECT_EQ(log.count("\"sound/late.wav\" not found"), 1);

    std::filesystem::copy_file(dir_.path() / "sound/a.wav", dir_.path() / "sound/late.wav");
    // No play call follows the copy; the arrival alone must start the remembered track.
    mixer.contentArrived();
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());

    mixer.stopBackgroundMusic(false);
    mixer.playBackgroundMusic("sound/missing.wav", true);
    mixer.stopBackgroundMusic(false); // the player turned the music off
    std::filesystem::copy_file(dir_.path() / "sound/a.wav", dir_.path() / "sound/missing.wav");
    // The file is in place by now, so silence shows that the stop withdrew the waiting request.
    mixer.contentArrived();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
}

// While parts are still to come, a missing file is not news: it is looked for again as each
// lands (an effect asked for then decodes at once), and said once if it never came.
TEST_F(MixerTest, FilesStillToComeAreQuietUntilTheLastPartLands) {
    // The expected parts are shared state. They are reset here and again after the inner block,
    // when the mixer is already gone, so they do not carry over into other tests.
    ContentParts::resetForTests();
    ContentParts::expect({"sounds", "music"});
    {
        SdlMixerAudioBackend mixer;
        ASSERT_TRUE(mixer.isOpen());
        LogCapture log;
        mixer.preloadEffect("sound/late.wav");
        mixer.preloadEffect("sound/never.wav");
        mixer.preloadBackgroundMusic("sound/track.wav");
        EXPECT_EQ(mixer.playEffect("sound/late.wav", false, 1, 0, 1), 0u);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();

        std::filesystem::copy_file(dir_.path() / "sound/click.wav", dir_.path() / "sound/late.wav");
        ContentParts::arrived("sounds");
        mixer.contentArrived();
        EXPECT_NE(mixer.playEffect("sound/late.wav", false, 1, 0, 1), 0u);
        EXPECT_EQ(log.count("1 effect(s) arrived"), 1);
        // The other two files are still missing, but the music part is outstanding, so neither may
        // be reported yet.
        EXPECT_EQ(log.lines.size(), 1u);

        ContentParts::arrived("music");
        mixer.contentArrived();
        // The repeated arrival and the two requests after it must not add to the reports: the
        // counts below stay at one for each missing file.
        mixer.contentArrived();
        EXPECT_EQ(mixer.playEffect("sound/never.wav", false, 1, 0, 1), 0u);
        mixer.playBackgroundMusic("sound/track.wav", true);
        EXPECT_EQ(log.count("\"sound/never.wav\" not found"), 1);
        EXPECT_EQ(log.count("\"sound/track.wav\" not found"), 1);
        EXPECT_EQ(log.count("\"sound/late.wav\""), 0);
    }
    ContentParts::resetForTests();
}

// The device pulls the mix in its own time; the test waits for it, a while at most.
bool waitFor(const std::function<bool()>& ready) {
    // At most 300 waits of 10 ms, about three seconds. The condition is asked once more after the
    // loop, so a change during the last wait still counts.
    for (int i = 0; i < 300 && !ready(); ++i) {
        SDL_Delay(10);
    }
    return ready();
}

TEST_F(MixerTest, TheMixGoesThroughItsLimiterWhichActsOnlyWhenItMust) {
    // 32000 lies just under the 16-bit limit of 32767, so one tone fits by itself.
    writeWav(dir_.path() / "sound/loud.wav", 2.0, 32000);
    SdlMixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isOpen());
    mixer.playBackgroundMusic("sound/a.wav", true);
    // Waits for more than 8820 frames, a fifth of a second at 44100 a second. Without the wait,
    // the zero checked next could merely mean that nothing had been mixed yet.
    ASSERT_TRUE(waitFor([&] { return mixer.limiterStats().frames > 44100 / 5; }));
    EXPECT_EQ(mixer.limiterStats().limitedFrames, 0u) << "a quiet track passes untouched";

    // Two near-full-scale effects at once sum to twice full scale.
    mixer.stopBackgroundMusic(false);
    for (int i = 0; i < 2; ++i) {
        mixer.playEffect("sound/loud.wav", false, 1, 0, 1);
    }
    ASSERT_TRUE(waitFor([&] { return mixer.limiterStats().limitedFrames > 0; }));
    // Two tones in step reach 64000, and bringing that down to 32767 takes about 5.8 dB. A cut
    // deeper than 6 dB therefore means a ceiling a little below full scale.
    EXPECT_LT(mixer.limiterStats().deepestCutDb, -6.0);
    EXPECT_EQ(mixer.limiterStats().saturatedSamples, 0u) << "the mixer's headroom held the sum";
}

TEST_F(MixerTest, NoSoundDeviceRunsSilentWithOneLogLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    std::string saved = old ? old : "";
    // SetUp has made sure the variable exists, so it must be overwritten here for the bad name to
    // take effect.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // Declared before the mixer so that a line logged by the mixer's constructor is caught
        // too.
        LogCapture log;
        SdlMixerAudioBackend mixer;
        EXPECT_FALSE(mixer.isOpen());
        // Each call from here to the unload must do nothing without a device, and none may add a
        // second log line.
        mixer.preloadBackgroundMusic("sound/a.wav");
        mixer.playBackgroundMusic("sound/a.wav", true);
        EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
        EXPECT_EQ(mixer.playEffect("sound/click.wav", false, 1, 0, 1), 0u);
        mixer.stopBackgroundMusic(true);
        mixer.unloadEffect("sound/click.wav");
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.count("running silent"), 1);
    }
    // SetUp does not overwrite an existing value, so a bad driver name left behind would keep the
    // mixers of later tests from opening.
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

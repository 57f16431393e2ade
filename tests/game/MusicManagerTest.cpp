/*
 * Checks the music manager through a recording audio back end that logs each request, so the tests
 * compare lists of file names instead of sound. The fixture installs a new recorder for every
 * test, and the manager is created only when a test first asks for it, because creating it already
 * issues the preload calls. Music tests follow the remembered track through the music switch.
 * Effect tests move game time by hand, since whether an effect is heard depends on what sounded
 * shortly before. The last test drives the timing rules directly with explicit times.
 */
#include "audio/MusicManager.h"
#include "data/CUserData.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"

#include "support/ScopedProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Kind = engine::RecordingAudioBackend::Kind;
using Files = std::vector<std::string>;

// A fresh profile, a recording audio back end and no music manager yet.
class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A manager left from an earlier test would have done its preloading already, so it goes
        // first and the next one is built against the new recorder.
        Singleton<MusicManager>::destroyForTests();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves the local pointer empty.
        // The engine then owns the recorder, and audio_ only observes it until TearDown replaces
        // the back end.
        audio_ = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override {
        Singleton<MusicManager>::destroyForTests();
        engine::AudioEngine::setBackend(nullptr);
    }
    CUserData* user() { return Singleton<CUserData>::instance(); }
    // Creating the manager logs its preloads, so the log is cleared before the manager is handed
    // out and a test can index calls from 0. Calling this again in mid-test would also wipe what
    // was recorded so far.
    MusicManager* music() {
        MusicManager* manager = Singleton<MusicManager>::instance();
        audio_->clear();
        return manager;
    }
    Files played() const { return audio_->filesOf(Kind::PlayMusic); }
    Files effects() const { return audio_->filesOf(Kind::PlayEffect); }
    // Game time passes as frames do.
    static void pass(double seconds) {
        engine::Director::getInstance()->mainLoop(static_cast<float>(seconds));
    }

    ScopedProfile profile_;
    engine::RecordingAudioBackend* audio_ = nullptr;
};

} // namespace

TEST_F(MusicManagerTest, PreloadsAllTracksThenEffectsWhateverTheSwitches) {
    user()->SetSoundOff(1);
    user()->SetMusicOff(1);
    // Created directly and not through music(), which would clear the very preload calls checked
    // here. Both switches are set beforehand, so they are already off while the manager is built.
    Singleton<MusicManager>::instance();

    Files tracks;
    for (int i = 0; i < 11; ++i) {
        tracks.push_back("sound/background" + std::to_string(i) + ".mp3");
    }
    EXPECT_EQ(audio_->filesOf(Kind::PreloadMusic), tracks);
    Files effects = audio_->filesOf(Kind::PreloadEffect);
    ASSERT_EQ(effects.size(), 32u);
    EXPECT_EQ(effects.front(), "sound/batfly.mp3");
    EXPECT_EQ(effects.back(), "sound/combo-blitz-6.mp3");
    for (const char* lazy : {"sound/bomb.mp3", "sound/combo-start.mp3"}) {
        EXPECT_EQ(std::count(effects.begin(), effects.end(), lazy), 0) << lazy;
    }
    // Tracks first, and nothing plays.
    EXPECT_EQ(audio_->calls()[10].kind, Kind::PreloadMusic);
    EXPECT_EQ(audio_->calls()[11].kind, Kind::PreloadEffect);
    // 11 tracks and 32 effects make 43, so one stray play or stop call would break the count.
    EXPECT_EQ(audio_->calls().size(), 43u);
}

// A track requested while music is off is silent but still remembered. Here 3 and then 0 are
// requested, so switching music on and resuming plays background0, the latest choice.
TEST_F(MusicManagerTest, TrackChoiceFollowsScreensWhileMusicIsOff) {
    MusicManager* manager = music();
    user()->SetMusicOff(1);
    manager->ResumeMusic();          // no track chosen yet, and music off
    manager->PlayBackGroundMusic(3); // the table of theme 2
    manager->PlayBackGroundMusic(0); // its pause dialog opens
    EXPECT_TRUE(played().empty());

    user()->SetMusicOff(0); // switched on in the dialog
    manager->ResumeMusic();
    EXPECT_EQ(played(), Files{"sound/background0.mp3"});
    manager->PlayBackGroundMusic(3); // dismissed: back to the table
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(played(), (Files{"sound/background0.mp3", "sound/background3.mp3"}));
    for (const auto& call : audio_->callsOf(Kind::PlayMusic)) {
        EXPECT_TRUE(call.loop);
    }

    // The current track is not restarted by asking for it again, even once stopped.
    audio_->clear();
    manager->StopBackGroundMusic();
    manager->PlayBackGroundMusic(3);
    // The stop is the only call logged: track 3 is still the current one, so asking for it again
    // does nothing. Only ResumeMusic starts it again.
    ASSERT_EQ(audio_->calls().size(), 1u);
    EXPECT_EQ(audio_->calls()[0].kind, Kind::StopMusic);
    EXPECT_FALSE(audio_->calls()[0].releaseData);
    manager->ResumeMusic();
    EXPECT_EQ(played(), Files{"sound/background3.mp3"});
}

TEST_F(MusicManagerTest, EachEffectPlaysItsFileOnceAndNothingWithSoundOff) {
    MusicManager* manager = music();
    struct Case {
        void (*play)(MusicManager*);
        const char* file;
    } cases[] = {
        {[](MusicManager* m) { m->PlayButton(); }, "sound/ButtonClick.mp3"},
        {[](MusicManager* m) { m->PlayCardsMove(); }, "sound/cards-move.mp3"},
        {[](MusicManager* m) { m->PlayStart(); }, "sound/play.mp3"},
        {[](MusicManager* m) { m->PlayCardToHolder(); }, "sound/card-to-holder.mp3"},
        {[](MusicManager* m) { m->PlayCombo(1); }, "sound/s1.mp3"},
        {[](MusicManager* m) { m->PlayCombo(5); }, "sound/s5.mp3"},
        {[](MusicManager* m) { m->PlayComboEnd(); }, "sound/combo-start.mp3"},
        {[](MusicManager* m) { m->PlayDeckCard(); }, "sound/deck-card.mp3"},
        {[](MusicManager* m) { m->PlayScoreBonus(); }, "sound/puready.mp3"},
        {[](MusicManager* m) { m->PlayCoins(); }, "sound/coin-1.mp3"},
        {[](MusicManager* m) { m->PlayUseWildCard(); }, "sound/use-wildcard.mp3"},
        {[](MusicManager* m) { m->PlayFindHammer(); }, "sound/rocks-uncovered.mp3"},
        {[](MusicManager* m) { m->PlaySwordfly(); }, "sound/sword_found.mp3"},
        {[](MusicManager* m) { m->PlayIceCrack(); }, "sound/water.mp3"},
        {[](MusicManager* m) { m->PlayIceClear(); }, "sound/ice-clear.mp3"},
        {[](MusicManager* m) { m->PlaySnowCrack(); }, "sound/snow.mp3"},
        {[](MusicManager* m) { m->PlayRockCrack(); }, "sound/stone.mp3"},
        {[](MusicManager* m) { m->PlayGrassCrack(); }, "sound/grass.mp3"},
        {[](MusicManager* m) { m->PlayBatFly(); }, "sound/batfly.mp3"},
        {[](MusicManager* m) { m->PlayBatToCard(); }, "sound/bomb.mp3"},
        {[](MusicManager* m) { m->PlaySceneSlide(); }, "sound/card-fly-0.mp3"},
        {[](MusicManager* m) { m->PlayEndPerfect(); }, "sound/end-level-perfect.mp3"},
        {[](MusicManager* m) { m->PlayEndRegular(); }, "sound/end-level-normal.mp3"},
        {[](MusicManager* m) { m->PlayEndFail(); }, "sound/game-over.mp3"},
    };
    for (const auto& c : cases) {
        pass(0.2); // each alone, out of the last one's burst
        audio_->clear();
        c.play(manager);
        ASSERT_EQ(audio_->calls().size(), 1u) << c.file;
        const auto& call = audio_->calls()[0];
        EXPECT_EQ(call.kind, Kind::PlayEffect) << c.file;
        EXPECT_EQ(call.file, c.file);
        EXPECT_FALSE(call.loop);
        EXPECT_EQ(call.pitch, 1.0f);
        EXPECT_EQ(call.pan, 0.0f);
        EXPECT_EQ(call.gain, 1.0f);
    }

    user()->SetSoundOff(1);
    audio_->clear();
    for (const auto& c : cases) {
        // Spacing the calls out here too means the silence can only come from the sound switch,
        // not from the limits on repeats and bursts.
        pass(0.2);
        c.play(manager);
    }
    EXPECT_TRUE(audio_->calls().empty());
}

TEST_F(MusicManagerTest, TheSameEffectAgainWithin50MillisecondsIsHeardOnce) {
    MusicManager* manager = music();
    pass(1.0);
    manager->PlayScoreBonus(); // two score flights landing together
    manager->PlayScoreBonus();
    pass(0.03);
    manager->PlayScoreBonus();
    manager->PlayCoins(); // another effect is not held back
    EXPECT_EQ(effects(), (Files{"sound/puready.mp3", "sound/coin-1.mp3"}));

    // The refused request at 30 ms did not restart the wait. Counted from it only 25 ms have
    // passed, yet the effect plays, because the 50 ms run from the last time it was heard.
    pass(0.025); // 55 ms after the first
    manager->PlayScoreBonus();
    manager->PlayButton();
    manager->PlayButton(); // two cards under one finger
    EXPECT_EQ(effects(), (Files{"sound/puready.mp3", "sound/coin-1.mp3", "sound/puready.mp3",
                                "sound/ButtonClick.mp3"}));
}

// No time passes between the requests, so all eight fall into one burst. Water, ice-clear and
// puready take three voices, which leaves none for coin-1. The combo may still take the fourth,
// stone is dropped, and the card sounds as a fifth because the answer to a touch is exempt from
// the limit.
TEST_F(MusicManagerTest, ABurstKeepsToFourVoicesAndAlwaysAnswersTheTouch) {
    MusicManager* manager = music();
    pass(1.0);
    // A play that breaks ice and snow on the fifth step of a combo, as score and gold land.
    manager->PlayIceCrack();
    manager->PlayIceClear();
    manager->PlayScoreBonus();
    manager->PlaySnowCrack();
    manager->PlayCoins();
    manager->PlayCombo(5);
    manager->PlayRockCrack();
    manager->PlayCardToHolder();
    EXPECT_EQ(effects(), (Files{"sound/water.mp3", "sound/ice-clear.mp3", "sound/puready.mp3",
                                "sound/s5.mp3", "sound/card-to-holder.mp3"}))
        << "covers as one voice, score within three, the combo within four, the card always";

    // A tenth of a second on, a new burst has its voices again.
    audio_->clear();
    pass(0.1);
    manager->PlayCoins();
    manager->PlayCombo(5);
    EXPECT_EQ(effects(), (Files{"sound/coin-1.mp3", "sound/s5.mp3"}));
}

// With plain subtraction the last request would lie 4.99 seconds before the first, which is under
// the 50 ms limit, and the effect would stay silent until the new clock had passed the old time.
TEST(VoiceRules, AClockThatWentBackForgetsWhatWasRecent) {
    VoiceRules rules;
    EXPECT_TRUE(rules.admit("sound/a.mp3", VoiceRules::Weight::Event, 5.0));
    EXPECT_FALSE(rules.admit("sound/a.mp3", VoiceRules::Weight::Event, 5.01));
    // The director was reset: its game time starts again from zero.
    EXPECT_TRUE(rules.admit("sound/a.mp3", VoiceRules::Weight::Event, 0.01));
}

/*
 * Plays background tracks and sound effects through the audio engine, as far as the player's
 * settings allow. The constructor loads the sounds ahead. After that the effect methods hand a
 * file and a weight to playEffect(), which asks the sound setting and then the voice rules before
 * the engine hears of it. Music works from a remembered track index, so that a stopped track can
 * be taken up again.
 */
#include "audio/MusicManager.h"

#include "data/CUserData.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Shutdown.h"

#include <string>

namespace {

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

// Index 0 gives "sound/background0.mp3". The constructor loads 0 up to kBackgroundTracks - 1, and
// an index is not checked against that range when it is played.
std::string trackFile(int index) {
    return "sound/background" + std::to_string(index) + ".mp3";
}

// "sound/bomb.mp3" and "sound/combo-start.mp3" are left out on purpose: they load on first use.
const char* const kPreloadedEffects[] = {
    "sound/batfly.mp3",
    "sound/play.mp3",
    "sound/birds.mp3",
    "sound/grass.mp3",
    "sound/buttocard.mp3",
    "sound/ButtonClick.mp3",
    "sound/card-fly-0.mp3",
    "sound/card-to-holder.mp3",
    "sound/ice-clear.mp3",
    "sound/cards-move.mp3",
    "sound/coin-1.mp3",
    "sound/coins.mp3",
    "sound/deck-card.mp3",
    "sound/end_fail.mp3",
    "sound/end_perfect.mp3",
    "sound/end_regular.mp3",
    "sound/rocks-uncovered.mp3",
    "sound/s1.mp3",
    "sound/s2.mp3",
    "sound/s3.mp3",
    "sound/s4.mp3",
    "sound/s5.mp3",
    "sound/snow.mp3",
    "sound/stone.mp3",
    "sound/sword_found.mp3",
    "sound/use-wildcard.mp3",
    "sound/water.mp3",
    "sound/end-level-perfect.mp3",
    "sound/end-level-normal.mp3",
    "sound/game-over.mp3",
    "sound/puready.mp3",
    "sound/combo-blitz-6.mp3",
};

} // namespace

MusicManager::MusicManager() {
    // Kept until the process ends; the engine's shutdown is that end, and its leak count must
    // not see the manager.
    static bool hooked = false;
    // The flag belongs to the process, not to the object, so a manager constructed a second time
    // adds no second hook.
    if (!hooked) {
        engine::addShutdownHook([] { Singleton<MusicManager>::destroyForTests(); });
        hooked = true;
    }
    for (int i = 0; i < kBackgroundTracks; ++i) {
        audio()->preloadBackgroundMusic(trackFile(i));
    }
    for (const char* file : kPreloadedEffects) {
        audio()->preloadEffect(file);
    }
}

// The index follows the request even while music is off, so switching music on later plays the
// track of the screen that is showing.
void MusicManager::PlayBackGroundMusic(int index) {
    // Asking for the current track again does not start it over, so screens that share a track can
    // each request it. StopBackGroundMusic() leaves the index as it is, so the same track comes
    // back through ResumeMusic() and not through here.
    if (index == backgroundIndex_) {
        return;
    }
    backgroundIndex_ = index;
    if (Singleton<CUserData>::instance()->IsMusicOn()) {
        playBackGroundMusic(index);
    }
}

// Starts the track looping without asking the setting; both callers have checked IsMusicOn()
// first.
void MusicManager::playBackGroundMusic(int index) {
    audio()->playBackgroundMusic(trackFile(index), true);
}

void MusicManager::StopBackGroundMusic() {
    audio()->stopBackgroundMusic(false);
}

// Before any screen has chosen a track there is nothing to resume.
void MusicManager::ResumeMusic() {
    if (backgroundIndex_ >= 0 && Singleton<CUserData>::instance()->IsMusicOn()) {
        playBackGroundMusic(backgroundIndex_);
    }
}

void MusicManager::playEffect(const std::string& file, VoiceRules::Weight weight) {
    // The order matters: with sound off, admit() is not called, so an effect nobody hears is not
    // put before the voice rules. They are given game time, not the clock's.
    if (!Singleton<CUserData>::instance()->IsSoundOn() ||
        !voices_.admit(file, weight, engine::Director::getInstance()->getGameTime())) {
        return;
    }
    audio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// From here on a method is just a file and a weight. A new effect needs both, and a place in
// kPreloadedEffects unless loading at its first play is acceptable.
void MusicManager::PlayButton() {
    playEffect("sound/ButtonClick.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayCardsMove() {
    playEffect("sound/cards-move.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayStart() {
    playEffect("sound/play.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayCardToHolder() {
    playEffect("sound/card-to-holder.mp3", VoiceRules::Weight::Answer);
}
// The number goes straight into the file name: 3 plays "sound/s3.mp3". Only s1 to s5 are loaded
// ahead and n is not limited here, so the caller has to keep it in range.
void MusicManager::PlayCombo(int n) {
    playEffect("sound/s" + std::to_string(n) + ".mp3", VoiceRules::Weight::Event);
}
void MusicManager::PlayComboEnd() {
    playEffect("sound/combo-start.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayDeckCard() {
    playEffect("sound/deck-card.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayScoreBonus() {
    playEffect("sound/puready.mp3", VoiceRules::Weight::Arrival);
}
void MusicManager::PlayCoins() {
    playEffect("sound/coin-1.mp3", VoiceRules::Weight::Arrival);
}
void MusicManager::PlayUseWildCard() {
    playEffect("sound/use-wildcard.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayFindHammer() {
    playEffect("sound/rocks-uncovered.mp3", VoiceRules::Weight::Event);
}
void MusicManager::PlaySwordfly() {
    playEffect("sound/sword_found.mp3", VoiceRules::Weight::Event);
}
// The ice, snow, rock and grass cracks share the Cover weight. Besides the file and the time, the
// weight is all that admit() is told, so a crack given another weight would be judged apart from
// its kin.
void MusicManager::PlayIceCrack() {
    playEffect("sound/water.mp3", VoiceRules::Weight::Cover);
}
void MusicManager::PlayIceClear() {
    playEffect("sound/ice-clear.mp3", VoiceRules::Weight::Event);
}
void MusicManager::PlaySnowCrack() {
    playEffect("sound/snow.mp3", VoiceRules::Weight::Cover);
}
void MusicManager::PlayRockCrack() {
    playEffect("sound/stone.mp3", VoiceRules::Weight::Cover);
}
void MusicManager::PlayGrassCrack() {
    playEffect("sound/grass.mp3", VoiceRules::Weight::Cover);
}
void MusicManager::PlayBatFly() {
    playEffect("sound/batfly.mp3", VoiceRules::Weight::Event);
}
void MusicManager::PlayBatToCard() {
    playEffect("sound/bomb.mp3", VoiceRules::Weight::Event);
}
void MusicManager::PlaySceneSlide() {
    playEffect("sound/card-fly-0.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayEndPerfect() {
    playEffect("sound/end-level-perfect.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayEndRegular() {
    playEffect("sound/end-level-normal.mp3", VoiceRules::Weight::Answer);
}
void MusicManager::PlayEndFail() {
    playEffect("sound/game-over.mp3", VoiceRules::Weight::Answer);
}

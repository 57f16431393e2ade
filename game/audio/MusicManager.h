#pragma once

#include "audio/VoiceRules.h"
#include "common/Singleton.h"

#include "engine/base/Ref.h"

#include <string>

// The one place the game makes sound: background music per screen and one effect per event.
// Effects play only while the profile's sound switch is on, music only while its music switch is,
// and only when the voice rules give them a voice (see VoiceRules), by game time.
class MusicManager : public engine::Ref {
    friend class Singleton<MusicManager>;

public:
    // Track 0 is the menus' and the result's; the table of theme t plays track t + 1.
    void PlayBackGroundMusic(int index);
    // Plays track `index`, looping, whatever the switch says.
    void playBackGroundMusic(int index);
    void StopBackGroundMusic();
    // Starts the current track again from its beginning, if music is on.
    void ResumeMusic();

    void PlayButton();
    void PlayCardsMove();
    void PlayStart();
    void PlayCardToHolder();
    // "sound/s" + n + ".mp3"; the table passes 1 to 5.
    void PlayCombo(int n);
    void PlayComboEnd();
    void PlayDeckCard();
    void PlayScoreBonus();
    void PlayCoins();
    void PlayUseWildCard();
    void PlayFindHammer();
    void PlaySwordfly();
    void PlayIceCrack();
    void PlayIceClear();
    void PlaySnowCrack();
    void PlayRockCrack();
    void PlayGrassCrack();
    void PlayBatFly();
    void PlayBatToCard();
    void PlaySceneSlide();
    void PlayEndPerfect();
    void PlayEndRegular();
    void PlayEndFail();

    static constexpr int kBackgroundTracks = 11;

private:
    MusicManager();
    ~MusicManager() override = default;

    void playEffect(const std::string& file, VoiceRules::Weight weight);

    int backgroundIndex_ = -1;
    VoiceRules voices_;
};

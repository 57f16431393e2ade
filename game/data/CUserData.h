#pragma once

#include "common/Singleton.h"
#include "data/CLevelData.h"
#include "data/Tips.h"

#include "engine/base/Signal.h"

#include <bitset>
#include <string>
#include <vector>

// The player's profile: every value that survives between runs. Each setter writes through to
// the key/value store and flushes at once; nothing else in the game touches the store.
class CUserData {
    friend class Singleton<CUserData>;

public:
    // Emitted synchronously, in connection order, after every change of the extra-card stock or
    // of the gold.
    engine::Signal MoreCardsChanged;
    engine::Signal GoldsChanged;

    static constexpr int kThemes = 6;
    static constexpr int kLevelsPerTheme = 100;

    int GetGolds() const { return golds_; }
    int GetMoreCards() const { return moreCards_; }
    int GetUnlockLevels() const { return unlock_; }
    int GetTotalLevels() const { return TotalLevels; }
    int GetCurTheme() const { return curTheme_; }
    int GetTopCombo() const { return topCombo_; }
    int GetTopScore() const { return topScore_; }
    bool GetFreeGold() const { return freeGold_; }
    bool IsSoundOn() const { return soundOn_; }
    bool IsMusicOn() const { return musicOn_; }
    bool IsRated() const { return rated_; }
    bool GetHint() const { return hint_; }

    bool isUnlock(int theme) const;
    bool isUnlock(int theme, int level) const;
    // Out-of-range levels read as 0.
    int GetStars(int theme, int level) const;
    int GetScore(int theme, int level) const;
    // Null outside the level table.
    CLevelData* GetLevelData(int index);
    CLevelData* GetLevelData(int theme, int level);
    void SetLevelData(int index, int stars, int score);
    void SetUnlockLevels(int index);
    void SetUnlockLevels(int theme, int level);
    void SetThemeTotal(int theme);
    int GetThemeTotal(int theme) const;
    void SetActiveLevel(int index);
    int GetActiveLevel() const;

    void SetGolds(int n);
    void AddGold(int n);
    void SetMoreCards(int n);
    void AddMoreCards(int n);
    void DecreaseMoreCards();
    void FlushMoreCards(int n);

    void SetTopCombo(int n);
    void SetTopScore(int n);
    void SetSoundOff(int off);
    void SetMusicOff(int off);
    void SetRate(bool rated);
    void SetCurTheme(int theme);
    void setSelectPos(int theme, float pos);
    float getSelectPos(int theme) const;
    void SetFreeGold(bool freeGold);
    void ToggleHint();

    // What the game has explained already: each tip and the how-to-play pages are shown once.
    bool IsTipSeen(Tip tip) const { return tipsSeen_.test(static_cast<size_t>(tip)); }
    void SetTipSeen(Tip tip);
    bool IsHowToPlaySeen() const { return howToPlaySeen_; }
    void SetHowToPlaySeen();

    const std::vector<int>& GetSwordCards() const { return swordCards_; }
    void AddSwordCard(int num);
    void DelSwordCard(int num);
    void flushSwordCard();

private:
    CUserData();
    ~CUserData() = default;

    void InitData();
    // Null outside theme 0 to 5, level 0 to 99.
    const CLevelData* levelAt(int theme, int level) const;
    void LoadSwordCards();
    void LoadLevels();
    void WriteGolds();
    void WriteMoreCards();

    std::vector<CLevelData> levels_;
    int unlock_ = 0;
    int TotalLevels = 600;
    int curTheme_ = 0;
    int moreCards_ = 0;
    int golds_ = 200;
    int topCombo_ = 0;
    int topScore_ = 0;
    bool freeGold_ = false;
    bool hint_ = false;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool rated_ = false;
    std::bitset<kTipCount> tipsSeen_;
    bool howToPlaySeen_ = false;
    std::vector<int> swordCards_;
    std::vector<int> themeTotals_;
};

#pragma once

#include "common/Singleton.h"
#include "data/CLevelData.h"

#include "engine/base/Signal.h"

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

    int GetGolds() const { return m_golds; }
    int GetMoreCards() const { return m_moreCards; }
    int GetUnlockLevels() const { return m_unlock; }
    int GetTotalLevels() const { return TotalLevels; }
    int GetCurTheme() const { return m_curTheme; }
    int GetTopCombo() const { return m_topCombo; }
    int GetTopScore() const { return m_topScore; }
    bool GetFreeGold() const { return m_freeGold; }
    bool IsSoundOn() const { return m_soundOn; }
    bool IsMusicOn() const { return m_musicOn; }
    bool IsRated() const { return m_rated; }
    bool GetHint() const { return m_hint; }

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

    const std::vector<int>& GetSwordCards() const { return m_swordCards; }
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

    std::vector<CLevelData> m_levels;
    int m_unlock = 0;
    int TotalLevels = 600;
    int m_curTheme = 0;
    int m_moreCards = 0;
    int m_golds = 200;
    int m_topCombo = 0;
    int m_topScore = 0;
    bool m_freeGold = false;
    bool m_hint = false;
    bool m_soundOn = true;
    bool m_musicOn = true;
    bool m_rated = false;
    std::vector<int> m_swordCards;
    std::vector<int> m_themeTotals;
};

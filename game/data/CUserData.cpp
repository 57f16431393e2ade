#include "data/CUserData.h"

#include "common/Saturating.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

engine::KeyValueStore* store() {
    return engine::KeyValueStore::getInstance();
}

std::string levelKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// A stored counter the data model cannot hold is clamped into range at load, with a log line,
// so no later screen indexes or formats a value it was never meant to see.
int readBounded(const std::string& key, int def, int lo, int hi) {
    int v = store()->getIntegerForKey(key.c_str(), def);
    if (v >= lo && v <= hi)
        return v;
    int fixed = std::clamp(v, lo, hi);
    engine::log("CUserData::InitData %s = %d out of range, using %d", key.c_str(), v, fixed);
    return fixed;
}

// The C library's decimal conversion: leading digits, 0 when none.
int parseSwordPiece(const std::string& piece) {
    long v = std::strtol(piece.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

constexpr int kFirstSword = 1;
constexpr int kLastSword = 13;

} // namespace

CUserData::CUserData() {
    engine::log("CUserData::CUserData() enter");
    InitData();
    engine::log("CUserData::CUserData() leave");
}

void CUserData::InitData() {
    engine::log("CUserData::InitData() enter");
    LoadSwordCards();

    TotalLevels = kThemes * kLevelsPerTheme;
    m_levels.reserve(TotalLevels);

    m_rated = store()->getBoolForKey("rate", false);
    m_musicOn = store()->getBoolForKey("music", true);
    m_soundOn = store()->getBoolForKey("sound", true);
    m_unlock = readBounded("unlock", 0, 0, TotalLevels);
    m_curTheme = readBounded("curtheme", 0, 0, kThemes - 1);
    m_moreCards = readBounded("morecards", 0, 0, INT_MAX);
    m_golds = readBounded("golds", 200, 0, INT_MAX);

    // Extra cards no longer carry over between runs: each stored card is paid out as 10 gold.
    if (m_moreCards > 0) {
        int64_t golds = int64_t{m_golds} + int64_t{m_moreCards} * 10;
        if (golds > INT_MAX) {
            engine::log("CUserData::InitData morecards = %d overflows golds, capped at %d",
                        m_moreCards, INT_MAX);
            golds = INT_MAX;
        }
        SetMoreCards(0);
        SetGolds(static_cast<int>(golds));
    }

    m_topCombo = readBounded("topcombo", 0, 0, INT_MAX);
    m_topScore = readBounded("topscore", 0, 0, INT_MAX);
    m_freeGold = store()->getBoolForKey("freegold", false);
    m_hint = store()->getBoolForKey("hintstate", false);

    engine::log("CUserData::InitData() unlocklevels = %d, TotalLevels = %d", m_unlock, TotalLevels);
    LoadLevels();
    engine::log("CUserData::InitData() leave");
}

void CUserData::LoadSwordCards() {
    std::string text = store()->getStringForKey("sword", "");
    engine::log("CUserData::InitData sword string = %s", text.c_str());
    if (text.empty())
        return;
    text += ",";
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos;
         start = comma + 1, comma = text.find(',', start)) {
        int num = parseSwordPiece(text.substr(start, comma - start));
        // The table has one place per sword number, so only distinct numbers 1 to 13 fit.
        if (num < kFirstSword || num > kLastSword) {
            engine::log("CUserData::InitData sword card %d out of range, dropped", num);
            continue;
        }
        if (std::find(m_swordCards.begin(), m_swordCards.end(), num) != m_swordCards.end()) {
            engine::log("CUserData::InitData sword card %d repeated, dropped", num);
            continue;
        }
        m_swordCards.push_back(num);
    }
    // The add operation and the table's sword row both rely on ascending order.
    if (!std::is_sorted(m_swordCards.begin(), m_swordCards.end())) {
        engine::log("CUserData::InitData sword cards out of order, sorted");
        std::sort(m_swordCards.begin(), m_swordCards.end());
    }
}

void CUserData::LoadLevels() {
    for (int j = 0; j < m_unlock && j < TotalLevels; ++j) {
        CLevelData data;
        data.stars = readBounded(levelKey("stars", j), 0, 0, 3);
        data.score = readBounded(levelKey("totalscore", j), 0, 0, INT_MAX);
        // Raised in memory only: "topscore" is written again by the next SetTopScore.
        m_topScore = std::max(m_topScore, data.score);
        m_levels.push_back(data);
    }
    m_levels.resize(TotalLevels);
    m_themeTotals.assign(kThemes, 0);
    for (int t = 0; t < kThemes; ++t)
        SetThemeTotal(t);
}

bool CUserData::isUnlock(int theme) const {
    return m_unlock >= theme * kLevelsPerTheme;
}

bool CUserData::isUnlock(int theme, int level) const {
    return m_unlock >= theme * kLevelsPerTheme + level;
}

const CLevelData* CUserData::levelAt(int theme, int level) const {
    if (theme < 0 || theme >= kThemes || level < 0 || level >= kLevelsPerTheme)
        return nullptr;
    return &m_levels[theme * kLevelsPerTheme + level];
}

int CUserData::GetStars(int theme, int level) const {
    const CLevelData* data = levelAt(theme, level);
    return data ? data->stars : 0;
}

int CUserData::GetScore(int theme, int level) const {
    const CLevelData* data = levelAt(theme, level);
    return data ? data->score : 0;
}

CLevelData* CUserData::GetLevelData(int index) {
    if (index < 0 || index >= static_cast<int>(m_levels.size()))
        return nullptr;
    return &m_levels[index];
}

CLevelData* CUserData::GetLevelData(int theme, int level) {
    return const_cast<CLevelData*>(levelAt(theme, level));
}

void CUserData::SetLevelData(int index, int stars, int score) {
    if (index < 0 || index >= TotalLevels)
        return;
    stars = std::min(stars, 3);
    CLevelData& data = m_levels[index];
    if (data.stars < stars) {
        data.stars = stars;
        store()->setIntegerForKey(levelKey("stars", index).c_str(), stars);
    }
    if (data.score < score) {
        data.score = score;
        store()->setIntegerForKey(levelKey("totalscore", index).c_str(), score);
    }
    store()->flush();
    SetThemeTotal(index / kLevelsPerTheme);
}

void CUserData::SetUnlockLevels(int index) {
    if (index >= TotalLevels - 1)
        m_unlock = TotalLevels;
    else if (index > m_unlock)
        m_unlock = index;
    store()->setIntegerForKey("unlock", m_unlock);
    store()->flush();
}

void CUserData::SetUnlockLevels(int theme, int level) {
    SetUnlockLevels(theme * kLevelsPerTheme + level);
}

void CUserData::SetThemeTotal(int theme) {
    if (theme < 0 || theme >= kThemes)
        return;
    // Saturating: a hundred large scores must not wrap the total.
    int64_t sum = 0;
    for (int i = 0; i < kLevelsPerTheme; ++i)
        sum += m_levels[theme * kLevelsPerTheme + i].score;
    m_themeTotals[theme] = saturate(sum);
}

int CUserData::GetThemeTotal(int theme) const {
    if (theme < 0 || theme >= kThemes)
        return 0;
    return m_themeTotals[theme];
}

void CUserData::SetActiveLevel(int index) {
    store()->setIntegerForKey("active", index);
    store()->flush();
}

int CUserData::GetActiveLevel() const {
    return store()->getIntegerForKey("active", 0);
}

void CUserData::WriteGolds() {
    store()->setIntegerForKey("golds", m_golds);
    store()->flush();
    GoldsChanged.emit();
}

void CUserData::WriteMoreCards() {
    store()->setIntegerForKey("morecards", m_moreCards);
    store()->flush();
    MoreCardsChanged.emit();
}

void CUserData::SetGolds(int n) {
    m_golds = n;
    WriteGolds();
}

void CUserData::AddGold(int n) {
    m_golds = saturatingAdd(m_golds, n);
    WriteGolds();
}

void CUserData::SetMoreCards(int n) {
    if (static_cast<unsigned>(n) > 99u)
        return;
    m_moreCards = n;
    WriteMoreCards();
}

void CUserData::AddMoreCards(int n) {
    m_moreCards = saturatingAdd(m_moreCards, n);
    WriteMoreCards();
}

void CUserData::DecreaseMoreCards() {
    if (m_moreCards <= 0)
        return;
    m_moreCards = std::max(m_moreCards - 5, 0);
    WriteMoreCards();
}

void CUserData::FlushMoreCards(int n) {
    m_moreCards = n;
    WriteMoreCards();
}

void CUserData::SetTopCombo(int n) {
    if (n <= m_topCombo)
        return;
    m_topCombo = n;
    store()->setIntegerForKey("topcombo", n);
    store()->flush();
}

void CUserData::SetTopScore(int n) {
    if (n <= m_topScore)
        return;
    m_topScore = n;
    store()->setIntegerForKey("topscore", n);
    store()->flush();
}

void CUserData::SetSoundOff(int off) {
    m_soundOn = (off == 0);
    store()->setBoolForKey("sound", m_soundOn);
    store()->flush();
}

void CUserData::SetMusicOff(int off) {
    m_musicOn = (off == 0);
    store()->setBoolForKey("music", m_musicOn);
    store()->flush();
}

// Rating pays once. Declining (false) is not a rating and pays nothing, or every "no" would be
// worth 500 gold.
void CUserData::SetRate(bool rated) {
    if (m_rated || !rated)
        return;
    m_rated = rated;
    AddGold(500);
    store()->setBoolForKey("rate", m_rated);
    store()->flush();
}

void CUserData::SetCurTheme(int theme) {
    if (theme == m_curTheme)
        return;
    m_curTheme = theme;
    store()->setIntegerForKey("curtheme", theme);
    store()->flush();
}

void CUserData::setSelectPos(int theme, float pos) {
    store()->setIntegerForKey(levelKey("tp", theme).c_str(), saturatingTrunc(pos));
    store()->flush();
}

float CUserData::getSelectPos(int theme) const {
    return static_cast<float>(store()->getIntegerForKey(levelKey("tp", theme).c_str(), 0));
}

void CUserData::SetFreeGold(bool freeGold) {
    m_freeGold = freeGold;
    store()->setBoolForKey("freegold", freeGold);
    store()->flush();
}

void CUserData::ToggleHint() {
    m_hint = !m_hint;
    store()->setBoolForKey("hintstate", m_hint);
    store()->flush();
}

void CUserData::AddSwordCard(int num) {
    engine::log("CUserData::AddSwordCard Add Sword Card %d.", num);
    auto it = std::find_if(m_swordCards.begin(), m_swordCards.end(),
                           [num](int card) { return card >= num; });
    if (it != m_swordCards.end() && *it == num) {
        engine::log("CUserData::AddSwordCard the card is already in list. num = %d", num);
        return;
    }
    m_swordCards.insert(it, num);
    flushSwordCard();
}

void CUserData::DelSwordCard(int num) {
    engine::log("CUserData::DelSwordCard del Sword card %d.", num);
    if (m_swordCards.empty()) {
        engine::log("CUserData::DelSwordCard error. size if 0");
        return;
    }
    auto it = std::find(m_swordCards.begin(), m_swordCards.end(), num);
    if (it != m_swordCards.end())
        m_swordCards.erase(it);
    flushSwordCard();
}

void CUserData::flushSwordCard() {
    std::string text;
    for (size_t i = 0; i < m_swordCards.size(); ++i) {
        if (i > 0)
            text += ",";
        text += std::to_string(m_swordCards[i]);
    }
    store()->setStringForKey("sword", text);
    store()->flush();
}

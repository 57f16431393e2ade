/*
 * Loads the player's profile from the key/value store into memory and writes changes back.
 * Construction reads the counters and switches first, then the level results, whose loading
 * depends on the unlock count and the top score. Levels sit in one flat table indexed by theme *
 * 100 + level, and theme totals are derived from it rather than stored. Gold and extra-card
 * changes go through one writer each, which saves the value and then signals listeners. Sword
 * cards are held as an ascending list without repeats and saved as comma-separated text.
 */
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

// Joins prefix and index without a separator, so ("stars", 7) gives "stars7". Saved results are
// found by these exact names, so changing the format would orphan them.
std::string levelKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// A stored counter the data model cannot hold is clamped into range at load, with a log line,
// so no later screen indexes or formats a value it was never meant to see.
int readBounded(const std::string& key, int def, int lo, int hi) {
    int v = store()->getIntegerForKey(key.c_str(), def);
    if (v >= lo && v <= hi) {
        return v;
    }
    // Only the returned value is corrected; the store keeps the old number until a setter writes
    // that key.
    int fixed = std::clamp(v, lo, hi);
    engine::log("CUserData::InitData %s = %d out of range, using %d", key.c_str(), v, fixed);
    return fixed;
}

// The C library's decimal conversion: leading digits, 0 when none.
int parseSwordPiece(const std::string& piece) {
    // Clamping comes before the narrowing: where long has 64 bits, 4294967299 would otherwise turn
    // into 3 and pass as a real sword number.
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
    levels_.reserve(TotalLevels);

    rated_ = store()->getBoolForKey("rate", false);
    musicOn_ = store()->getBoolForKey("music", true);
    soundOn_ = store()->getBoolForKey("sound", true);
    // The upper bound is TotalLevels itself, not the last index: 600 is the value SetUnlockLevels
    // uses once everything is open.
    unlock_ = readBounded("unlock", 0, 0, TotalLevels);
    curTheme_ = readBounded("curtheme", 0, 0, kThemes - 1);
    moreCards_ = readBounded("morecards", 0, 0, INT_MAX);
    golds_ = readBounded("golds", 200, 0, INT_MAX);

    // Extra cards no longer carry over between runs: each stored card is paid out as 10 gold.
    if (moreCards_ > 0) {
        // The sum is made in 64 bits so that it can be compared with INT_MAX before narrowing.
        // With 200 gold and 7 cards it is 270.
        int64_t golds = int64_t{golds_} + int64_t{moreCards_} * 10;
        if (golds > INT_MAX) {
            engine::log("CUserData::InitData morecards = %d overflows golds, capped at %d",
                        moreCards_, INT_MAX);
            golds = INT_MAX;
        }
        // The stock is cleared and flushed before the gold is paid, so a run that ends between the
        // two calls cannot pay the same cards again at the next start.
        SetMoreCards(0);
        SetGolds(static_cast<int>(golds));
    }

    topCombo_ = readBounded("topcombo", 0, 0, INT_MAX);
    topScore_ = readBounded("topscore", 0, 0, INT_MAX);
    freeGold_ = store()->getBoolForKey("freegold", false);
    hint_ = store()->getBoolForKey("hintstate", false);
    for (int i = 0; i < kTipCount; ++i) {
        tipsSeen_.set(static_cast<size_t>(i),
                      store()->getBoolForKey(tipProfileKey(static_cast<Tip>(i)), false));
    }
    howToPlaySeen_ = store()->getBoolForKey("howtoplay", false);

    engine::log("CUserData::InitData() unlocklevels = %d, TotalLevels = %d", unlock_, TotalLevels);
    // Must follow the reads of "unlock", which limits how many levels are loaded, and "topscore",
    // which the loaded scores may raise.
    LoadLevels();
    engine::log("CUserData::InitData() leave");
}

void CUserData::LoadSwordCards() {
    std::string text = store()->getStringForKey("sword", "");
    engine::log("CUserData::InitData sword string = %s", text.c_str());
    if (text.empty()) {
        return;
    }
    // The added comma ends the last piece like the others, so "3,7" yields both 3 and 7 without a
    // special case after the loop. An empty piece, as in "3,,7", parses as 0 and is dropped by the
    // range check.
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
        if (std::find(swordCards_.begin(), swordCards_.end(), num) != swordCards_.end()) {
            engine::log("CUserData::InitData sword card %d repeated, dropped", num);
            continue;
        }
        swordCards_.push_back(num);
    }
    // The add operation and the table's sword row both rely on ascending order.
    if (!std::is_sorted(swordCards_.begin(), swordCards_.end())) {
        engine::log("CUserData::InitData sword cards out of order, sorted");
        std::sort(swordCards_.begin(), swordCards_.end());
    }
}

void CUserData::LoadLevels() {
    // Only results below the unlock count are read: with unlock_ at 3, that is levels 0 to 2.
    for (int j = 0; j < unlock_ && j < TotalLevels; ++j) {
        CLevelData data;
        data.stars = readBounded(levelKey("stars", j), 0, 0, 3);
        data.score = readBounded(levelKey("totalscore", j), 0, 0, INT_MAX);
        // Raised in memory only: "topscore" is written again by the next SetTopScore.
        topScore_ = std::max(topScore_, data.score);
        levels_.push_back(data);
    }
    // Fills the rest with zero results. The table must have its full size before SetThemeTotal
    // runs, since that indexes all hundred levels of a theme.
    levels_.resize(TotalLevels);
    themeTotals_.assign(kThemes, 0);
    for (int t = 0; t < kThemes; ++t) {
        SetThemeTotal(t);
    }
}

// A theme opens with its first level: theme 2 needs unlock_ to be at least 200.
bool CUserData::isUnlock(int theme) const {
    return unlock_ >= theme * kLevelsPerTheme;
}

// unlock_ is the highest open index, itself included, so at 205 level 5 of theme 2 is open and
// level 6 is not.
bool CUserData::isUnlock(int theme, int level) const {
    return unlock_ >= theme * kLevelsPerTheme + level;
}

const CLevelData* CUserData::levelAt(int theme, int level) const {
    // Both parts are checked separately, because theme 0 with level 100 would otherwise land on
    // theme 1's first level.
    if (theme < 0 || theme >= kThemes || level < 0 || level >= kLevelsPerTheme) {
        return nullptr;
    }
    return &levels_[theme * kLevelsPerTheme + level];
}

int CUserData::GetStars(int theme, int level) const {
    const CLevelData* data = levelAt(theme, level);
    return data ? data->stars : 0;
}

int CUserData::GetScore(int theme, int level) const {
    const CLevelData* data = levelAt(theme, level);
    return data ? data->score : 0;
}

// The pointer leads into the live table. Changes made through it reach neither the store nor the
// theme total; SetLevelData does both.
CLevelData* CUserData::GetLevelData(int index) {
    if (index < 0 || index >= static_cast<int>(levels_.size())) {
        return nullptr;
    }
    return &levels_[index];
}

CLevelData* CUserData::GetLevelData(int theme, int level) {
    return const_cast<CLevelData*>(levelAt(theme, level));
}

// Stars and score are kept as separate bests, possibly from different runs: a stored 3 stars and
// 900 points, given 1 star and 1200 points, becomes 3 stars and 1200 points.
void CUserData::SetLevelData(int index, int stars, int score) {
    if (index < 0 || index >= TotalLevels) {
        return;
    }
    stars = std::min(stars, 3);
    CLevelData& data = levels_[index];
    if (data.stars < stars) {
        data.stars = stars;
        store()->setIntegerForKey(levelKey("stars", index).c_str(), stars);
    }
    if (data.score < score) {
        data.score = score;
        store()->setIntegerForKey(levelKey("totalscore", index).c_str(), score);
    }
    store()->flush();
    // The total is summed afresh from the table, so this has to come after the score is updated.
    SetThemeTotal(index / kLevelsPerTheme);
}

// Progress only moves forward: at 300, an index of 250 changes nothing. The last index, 599, or
// anything above it sets 600.
void CUserData::SetUnlockLevels(int index) {
    if (index >= TotalLevels - 1) {
        unlock_ = TotalLevels;
    } else if (index > unlock_) {
        unlock_ = index;
    }
    store()->setIntegerForKey("unlock", unlock_);
    store()->flush();
}

void CUserData::SetUnlockLevels(int theme, int level) {
    SetUnlockLevels(theme * kLevelsPerTheme + level);
}

void CUserData::SetThemeTotal(int theme) {
    if (theme < 0 || theme >= kThemes) {
        return;
    }
    // Saturating: a hundred large scores must not wrap the total.
    int64_t sum = 0;
    for (int i = 0; i < kLevelsPerTheme; ++i) {
        sum += levels_[theme * kLevelsPerTheme + i].score;
    }
    themeTotals_[theme] = saturate(sum);
}

int CUserData::GetThemeTotal(int theme) const {
    if (theme < 0 || theme >= kThemes) {
        return 0;
    }
    return themeTotals_[theme];
}

// The active level has no copy in memory; setter and getter both go straight to the store.
void CUserData::SetActiveLevel(int index) {
    store()->setIntegerForKey("active", index);
    store()->flush();
}

int CUserData::GetActiveLevel() const {
    return store()->getIntegerForKey("active", 0);
}

// The signal comes last, so a listener that reads the gold finds the new amount already in memory
// and saved.
void CUserData::WriteGolds() {
    store()->setIntegerForKey("golds", golds_);
    store()->flush();
    GoldsChanged.emit();
}

void CUserData::WriteMoreCards() {
    store()->setIntegerForKey("morecards", moreCards_);
    store()->flush();
    MoreCardsChanged.emit();
}

void CUserData::SetGolds(int n) {
    golds_ = n;
    WriteGolds();
}

void CUserData::AddGold(int n) {
    golds_ = saturatingAdd(golds_, n);
    WriteGolds();
}

void CUserData::SetMoreCards(int n) {
    // The unsigned cast turns a negative number into a huge one, so this single test accepts 0 to
    // 99 and ignores the rest.
    if (static_cast<unsigned>(n) > 99u) {
        return;
    }
    moreCards_ = n;
    WriteMoreCards();
}

// The limit of 99 in SetMoreCards does not apply here; the stock can grow until it saturates at
// INT_MAX.
void CUserData::AddMoreCards(int n) {
    moreCards_ = saturatingAdd(moreCards_, n);
    WriteMoreCards();
}

void CUserData::DecreaseMoreCards() {
    if (moreCards_ <= 0) {
        return;
    }
    // Five cards go at a time, and a smaller stock ends at zero: 7 becomes 2, then 0.
    moreCards_ = std::max(moreCards_ - 5, 0);
    WriteMoreCards();
}

// Stores n as given, without the range test of SetMoreCards, and signals even when the stock is
// unchanged.
void CUserData::FlushMoreCards(int n) {
    moreCards_ = n;
    WriteMoreCards();
}

// Keeps a record: an equal or lower combo returns before any write or flush.
void CUserData::SetTopCombo(int n) {
    if (n <= topCombo_) {
        return;
    }
    topCombo_ = n;
    store()->setIntegerForKey("topcombo", n);
    store()->flush();
}

void CUserData::SetTopScore(int n) {
    if (n <= topScore_) {
        return;
    }
    topScore_ = n;
    store()->setIntegerForKey("topscore", n);
    store()->flush();
}

// The argument is an "off" flag while the profile stores "on": 0 switches sound on, any other
// value switches it off.
void CUserData::SetSoundOff(int off) {
    soundOn_ = (off == 0);
    store()->setBoolForKey("sound", soundOn_);
    store()->flush();
}

void CUserData::SetMusicOff(int off) {
    musicOn_ = (off == 0);
    store()->setBoolForKey("music", musicOn_);
    store()->flush();
}

// Rating pays once. Declining (false) is not a rating and pays nothing, or every "no" would be
// worth 500 gold.
void CUserData::SetRate(bool rated) {
    if (rated_ || !rated) {
        return;
    }
    // Set before the payment, because AddGold runs its listeners at once; one that called back
    // into this method would return without a second payment.
    rated_ = rated;
    AddGold(500);
    store()->setBoolForKey("rate", rated_);
    store()->flush();
}

void CUserData::SetCurTheme(int theme) {
    if (theme == curTheme_) {
        return;
    }
    curTheme_ = theme;
    store()->setIntegerForKey("curtheme", theme);
    store()->flush();
}

void CUserData::setSelectPos(int theme, float pos) {
    // Positions are stored as whole numbers, so 12.7 reads back as 12.
    store()->setIntegerForKey(levelKey("tp", theme).c_str(), saturatingTrunc(pos));
    store()->flush();
}

float CUserData::getSelectPos(int theme) const {
    return static_cast<float>(store()->getIntegerForKey(levelKey("tp", theme).c_str(), 0));
}

void CUserData::SetFreeGold(bool freeGold) {
    freeGold_ = freeGold;
    store()->setBoolForKey("freegold", freeGold);
    store()->flush();
}

void CUserData::ToggleHint() {
    hint_ = !hint_;
    store()->setBoolForKey("hintstate", hint_);
    store()->flush();
}

void CUserData::SetTipSeen(Tip tip) {
    if (IsTipSeen(tip)) {
        return;
    }
    tipsSeen_.set(static_cast<size_t>(tip));
    store()->setBoolForKey(tipProfileKey(tip), true);
    store()->flush();
}

void CUserData::SetHowToPlaySeen() {
    if (howToPlaySeen_) {
        return;
    }
    howToPlaySeen_ = true;
    store()->setBoolForKey("howtoplay", true);
    store()->flush();
}

// Finds the first card not below num, which is either num itself or the place to insert it. Adding
// 7 to 2, 5, 9 stops at 9 and gives 2, 5, 7, 9; a number above them all goes to the end.
void CUserData::AddSwordCard(int num) {
    engine::log("CUserData::AddSwordCard Add Sword Card %d.", num);
    auto it = std::find_if(swordCards_.begin(), swordCards_.end(),
                           [num](int card) { return card >= num; });
    if (it != swordCards_.end() && *it == num) {
        engine::log("CUserData::AddSwordCard the card is already in list. num = %d", num);
        return;
    }
    swordCards_.insert(it, num);
    flushSwordCard();
}

void CUserData::DelSwordCard(int num) {
    engine::log("CUserData::DelSwordCard del Sword card %d.", num);
    if (swordCards_.empty()) {
        engine::log("CUserData::DelSwordCard error. size if 0");
        return;
    }
    auto it = std::find(swordCards_.begin(), swordCards_.end(), num);
    // A number that is not held leaves the list as it was, though the list is still written.
    if (it != swordCards_.end()) {
        swordCards_.erase(it);
    }
    flushSwordCard();
}

// Writes the form LoadSwordCards parses, such as "2,5,9", with commas only between numbers.
void CUserData::flushSwordCard() {
    std::string text;
    for (size_t i = 0; i < swordCards_.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += std::to_string(swordCards_[i]);
    }
    store()->setStringForKey("sword", text);
    store()->flush();
}

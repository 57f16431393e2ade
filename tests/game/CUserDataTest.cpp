/*
 * Checks the player's profile against its key-value store: what a load derives from the stored
 * keys, what the setters write back and which signals they raise. Tests prepare keys in the store,
 * flush and reload, so the values pass through the file as on a restart. Results are read back as
 * raw keys from a reopened store. Some tests plant a marker value behind the profile's back to see
 * whether a call writes over it. The last two load damaged and very large values and expect them
 * to be repaired or capped.
 */
#include "data/CUserData.h"

#include "support/LogCapture.h"
#include "support/ScopedProfile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The fallback -12345 is a value that no test stores, so a missing key cannot pass for a stored 0.
int storedInt(engine::KeyValueStore* kv, const std::string& key) {
    return kv->getIntegerForKey(key.c_str(), -12345);
}

// The fallback separates a missing key from a stored empty text, which is what an emptied card
// list leaves behind.
std::string storedSword(engine::KeyValueStore* kv) {
    return kv->getStringForKey("sword", "<none>");
}

// Records its name and the current gold on each signal. Trackable ties the connection to the
// object's life, so a destroyed watcher is no longer called. The gold is read from the singleton
// during the call, which proves that the new balance is in place before the signal goes out.
struct GoldWatcher : engine::Trackable {
    explicit GoldWatcher(std::vector<std::string>& log, std::string name)
        : log(log), name(std::move(name)) {}
    void onGolds() {
        log.push_back(name + ":" + std::to_string(Singleton<CUserData>::instance()->GetGolds()));
    }
    // Borrowed: the vector has to outlive the watcher.
    std::vector<std::string>& log;
    std::string name;
};

} // namespace

TEST(CUserData, FreshProfileStartsWithDefaultsAndLogsItsLoad) {
    ScopedProfile profile;
    LogCapture log;
    CUserData* user = profile.load();

    EXPECT_EQ(user->GetGolds(), 200);
    // The 200 gold is a default held in memory; loading does not write it to the store.
    EXPECT_FALSE(profile.store()->hasKey("golds"));
    EXPECT_EQ(user->GetUnlockLevels(), 0);
    EXPECT_EQ(user->GetTotalLevels(), 600);
    EXPECT_EQ(user->GetMoreCards(), 0);
    EXPECT_TRUE(user->IsSoundOn());
    EXPECT_TRUE(user->IsMusicOn());
    EXPECT_FALSE(user->IsRated());
    EXPECT_FALSE(user->GetHint());
    EXPECT_TRUE(user->GetSwordCards().empty());
    // With two arguments the question is about one level, with one argument about a whole theme.
    // The first level and the first theme are open even with an unlock count of 0.
    EXPECT_TRUE(user->isUnlock(0, 0));
    EXPECT_FALSE(user->isUnlock(0, 1));
    EXPECT_TRUE(user->isUnlock(0));
    EXPECT_FALSE(user->isUnlock(1));
    // Level indexes run from 0 to 599. One step past either end gives null, not the nearest entry.
    ASSERT_NE(user->GetLevelData(599), nullptr);
    EXPECT_EQ(user->GetLevelData(599)->stars, 0);
    EXPECT_EQ(user->GetLevelData(600), nullptr);
    EXPECT_EQ(user->GetLevelData(-1), nullptr);
    EXPECT_EQ(user->GetThemeTotal(5), 0);

    // Comparing the full list also catches extra lines, so a fresh profile must not report a
    // repair.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "CUserData::CUserData() enter",
                               "CUserData::InitData() enter",
                               "CUserData::InitData sword string = ",
                               "CUserData::InitData() unlocklevels = 0, TotalLevels = 600",
                               "CUserData::InitData() leave",
                               "CUserData::CUserData() leave",
                           }));
}

TEST(CUserData, StoredExtraCardsAreWorthTenGoldEachAtLoad) {
    ScopedProfile profile;
    profile.store()->setIntegerForKey("morecards", 3);
    profile.store()->setIntegerForKey("golds", 120);
    profile.store()->flush();

    // The 3 stored cards become 3 * 10 = 30 gold on top of the 120.
    CUserData* user = profile.reload();
    EXPECT_EQ(user->GetGolds(), 150);
    EXPECT_EQ(user->GetMoreCards(), 0);
    // Both keys have to reach the file: if morecards stayed at 3 there, each further load would
    // pay another 30 gold.
    auto* kv = profile.reopen();
    EXPECT_EQ(storedInt(kv, "morecards"), 0);
    EXPECT_EQ(storedInt(kv, "golds"), 150);

    // Paid once: the next load finds nothing to convert.
    EXPECT_EQ(profile.load()->GetGolds(), 150);
}

TEST(CUserData, LoadReadsOpenLevelsOnlyAndRaisesTopScoreInMemory) {
    ScopedProfile profile;
    auto* kv = profile.store();
    kv->setIntegerForKey("unlock", 150);
    kv->setIntegerForKey("topscore", 500);
    // Level keys count through all themes, 100 levels to a theme: stars120 is read back as theme
    // 1, level 20.
    kv->setIntegerForKey("stars1", 2);
    kv->setIntegerForKey("totalscore1", 800);
    kv->setIntegerForKey("totalscore99", 100);
    kv->setIntegerForKey("stars120", 3);
    kv->setIntegerForKey("totalscore120", 300);
    kv->setIntegerForKey("stars160", 3); // beyond the open range: never read
    kv->setIntegerForKey("totalscore160", 999);
    kv->flush();

    CUserData* user = profile.reload();
    EXPECT_EQ(user->GetStars(0, 1), 2);
    EXPECT_EQ(user->GetScore(0, 1), 800);
    EXPECT_EQ(user->GetStars(1, 20), 3);
    EXPECT_EQ(user->GetStars(1, 60), 0);
    EXPECT_EQ(user->GetScore(1, 60), 0);
    // Levels 1 and 99 add up to 800 + 100. The 999 of level 160 must not show in theme 1, whose
    // total is the 300 of level 120.
    EXPECT_EQ(user->GetThemeTotal(0), 900);
    EXPECT_EQ(user->GetThemeTotal(1), 300);

    // The best level score, 800, replaces the stored 500 in memory, while the key keeps its old
    // value until a setter writes it.
    EXPECT_EQ(user->GetTopScore(), 800);
    EXPECT_EQ(storedInt(profile.reopen(), "topscore"), 500);
    // The comparison is with the 800 in memory: 700 would beat the stored 500, yet nothing is
    // written.
    user->SetTopScore(700); // not above the raised value
    EXPECT_EQ(storedInt(profile.reopen(), "topscore"), 500);
    user->SetTopScore(900);
    EXPECT_EQ(storedInt(profile.reopen(), "topscore"), 900);
}

TEST(CUserData, SetLevelDataKeepsTheBestOfEachFieldAndAlwaysFlushes) {
    ScopedProfile profile;
    CUserData* user = profile.load();

    // The 4 stars passed in are cut to 3.
    user->SetLevelData(5, 4, 900);
    EXPECT_EQ(user->GetStars(0, 5), 3);
    EXPECT_EQ(user->GetScore(0, 5), 900);
    // Stars and score are judged separately, so the kept result mixes two runs: 3 stars from the
    // first and 1200 points from the second.
    user->SetLevelData(5, 2, 1200);
    EXPECT_EQ(user->GetStars(0, 5), 3);
    EXPECT_EQ(user->GetScore(0, 5), 1200);
    // The theme total follows the level's best score. Adding both runs would give 2100.
    EXPECT_EQ(user->GetThemeTotal(0), 1200);
    auto* kv = profile.reopen();
    EXPECT_EQ(storedInt(kv, "stars5"), 3);
    EXPECT_EQ(storedInt(kv, "totalscore5"), 1200);

    // A worse run writes neither field but still flushes: the marks set behind the profile's
    // back reach the file untouched.
    kv->setIntegerForKey("stars5", 77);
    kv->setIntegerForKey("totalscore5", 78);
    // The profile still holds 3 stars and 1200 points in memory, so this run improves neither and
    // has no reason to touch the two marks.
    user->SetLevelData(5, 3, 100);
    kv = profile.reopen();
    EXPECT_EQ(storedInt(kv, "stars5"), 77);
    EXPECT_EQ(storedInt(kv, "totalscore5"), 78);

    // Index 250 counts towards theme 2, as 250 / 100 = 2.
    user->SetLevelData(250, 1, 40);
    EXPECT_EQ(user->GetThemeTotal(2), 40);

    // Indexes outside 0 to 599 must neither create a key nor change a theme total.
    for (int index : {600, -1, INT_MIN}) {
        user->SetLevelData(index, 3, 10);
        EXPECT_FALSE(kv->hasKey(("stars" + std::to_string(index)).c_str())) << index;
    }
    EXPECT_EQ(user->GetThemeTotal(0), 1200);
    EXPECT_EQ(user->GetThemeTotal(5), 0);
}

TEST(CUserData, SetUnlockLevelsNeverGoesDownAndOpensAllFrom599) {
    // Theme and level combine to theme * 100 + level. Theme 5, level 98 gives 598 and is kept as
    // it is; level 99 gives 599, the last index, and becomes 600. Starting from 10, a request for
    // 3 changes nothing and one for 11 raises the count.
    struct Case {
        int before;
        int theme, level;
        int after;
    } cases[] = {
        {0, 5, 99, 600}, {0, 5, 98, 598}, {10, 0, 3, 10}, {10, 0, 11, 11}, {600, 0, 0, 600},
    };
    for (const auto& c : cases) {
        ScopedProfile profile;
        profile.store()->setIntegerForKey("unlock", c.before);
        profile.store()->flush();
        CUserData* user = profile.reload();
        // Written in every case, changed or not.
        profile.store()->setIntegerForKey("unlock", -7);
        user->SetUnlockLevels(c.theme, c.level);
        EXPECT_EQ(user->GetUnlockLevels(), c.after) << c.theme << "," << c.level;
        EXPECT_EQ(storedInt(profile.reopen(), "unlock"), c.after);
    }
    ScopedProfile profile;
    CUserData* user = profile.load();
    // The form with one argument takes the overall index, so 599 means theme 5, level 99.
    user->SetUnlockLevels(599);
    EXPECT_EQ(user->GetUnlockLevels(), 600);
    EXPECT_TRUE(user->isUnlock(5, 99));
}

TEST(CUserData, SwordCardsStayAscendingAndAreStoredAsCommaText) {
    ScopedProfile profile;
    profile.store()->setStringForKey("sword", "3,12");
    profile.store()->flush();
    CUserData* user = profile.reload();
    LogCapture log;

    // The card goes to its sorted place between 3 and 12, not to the end.
    user->AddSwordCard(7);
    EXPECT_EQ(user->GetSwordCards(), (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(storedSword(profile.reopen()), "3,7,12");

    // A duplicate has to return before the list is stored; otherwise this text would be replaced
    // by "3,7,12".
    profile.store()->setStringForKey("sword", "untouched");
    profile.store()->flush();
    log.clear();
    user->AddSwordCard(7);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "CUserData::AddSwordCard Add Sword Card 7.",
                               "CUserData::AddSwordCard the card is already in list. num = 7",
                           }));
    EXPECT_EQ(storedSword(profile.reopen()), "untouched");

    // The next two cards cover insertion at the front and at the back.
    user->AddSwordCard(1);
    user->AddSwordCard(13);
    EXPECT_EQ(storedSword(profile.reopen()), "1,3,7,12,13");

    user->DelSwordCard(3);
    user->DelSwordCard(1);
    user->DelSwordCard(13);
    EXPECT_EQ(user->GetSwordCards(), (std::vector<int>{7, 12}));
    profile.store()->setStringForKey("sword", "stale");
    user->DelSwordCard(9); // not held: still written and flushed
    EXPECT_EQ(storedSword(profile.reopen()), "7,12");

    user->DelSwordCard(7);
    user->DelSwordCard(12);
    EXPECT_EQ(storedSword(profile.reopen()), "");

    log.clear();
    user->DelSwordCard(4);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "CUserData::DelSwordCard del Sword card 4.",
                               "CUserData::DelSwordCard error. size if 0",
                           }));
    // The empty text has to load as no cards at all, not as one card with the value 0.
    EXPECT_EQ(profile.load()->GetSwordCards(), std::vector<int>{});
}

TEST(CUserData, GoldListenersRunSynchronouslyInOrderAndLeaveWithTheirReceiver) {
    ScopedProfile profile;
    CUserData* user = profile.load();
    std::vector<std::string> calls;
    GoldWatcher first(calls, "first");
    // Allocated on the heap so that it can be destroyed while the signal and the first watcher
    // remain.
    auto* second = new GoldWatcher(calls, "second");
    user->GoldsChanged.connect(first, &GoldWatcher::onGolds);
    user->GoldsChanged.connect(*second, &GoldWatcher::onGolds);

    // Gold falls from 200 to 150, and both watchers have run in the order of their connection by
    // the time the call returns.
    user->AddGold(-50);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:150", "second:150"}));

    delete second;
    calls.clear();
    // Emits with one receiver already destroyed. A connection left behind would call into freed
    // memory.
    user->SetGolds(40);
    EXPECT_EQ(calls, std::vector<std::string>{"first:40"});

    // Rating pays 500 once, through the same signal; declining pays nothing.
    calls.clear();
    user->SetRate(false);
    EXPECT_TRUE(calls.empty());
    user->SetRate(true);
    // The first call brought 40 + 500 = 540; this one finds the profile already rated and pays
    // nothing.
    user->SetRate(true);
    EXPECT_EQ(calls, std::vector<std::string>{"first:540"});
    EXPECT_TRUE(user->IsRated());

    CUserData* loaded = profile.reload();
    EXPECT_EQ(loaded->GetGolds(), 540);
    EXPECT_TRUE(loaded->IsRated());
}

TEST(CUserData, MoreCardsOperationsAndTheirBounds) {
    ScopedProfile profile;
    CUserData* user = profile.load();
    int emitted = 0;
    user->MoreCardsChanged.connect([&] { ++emitted; });

    // SetMoreCards accepts 0 to 99. A number outside that range leaves the stock at 8 and raises
    // no signal, with 99 and 100 on either side of the limit.
    struct Case {
        int n;
        int stock; // after SetMoreCards(n), starting from 8
        int emissions;
    } cases[] = {{0, 0, 1}, {99, 99, 1}, {100, 8, 0}, {-1, 8, 0}, {INT_MIN, 8, 0}};
    for (const auto& c : cases) {
        user->FlushMoreCards(8);
        // Reset after FlushMoreCards, so a signal from the preparation is not counted.
        emitted = 0;
        user->SetMoreCards(c.n);
        EXPECT_EQ(user->GetMoreCards(), c.stock) << c.n;
        EXPECT_EQ(emitted, c.emissions) << c.n;
    }

    // One call takes up to 5 cards: 7 leaves 2, and 3 leaves 0 instead of -2. A stock of zero or
    // less stays as it is and raises no signal.
    struct Decrease {
        int before, after, emissions;
    } decreases[] = {{3, 0, 1}, {7, 2, 1}, {0, 0, 0}, {-4, -4, 0}};
    for (const auto& d : decreases) {
        user->FlushMoreCards(d.before);
        emitted = 0;
        user->DecreaseMoreCards();
        EXPECT_EQ(user->GetMoreCards(), d.after) << d.before;
        EXPECT_EQ(emitted, d.emissions) << d.before;
    }

    user->FlushMoreCards(150); // no bound
    // The limit of 99 in SetMoreCards does not apply here: 150 + 50 is kept and stored as 200.
    user->AddMoreCards(50);
    EXPECT_EQ(user->GetMoreCards(), 200);
    EXPECT_EQ(storedInt(profile.reopen(), "morecards"), 200);
}

TEST(CUserData, EverySetterWritesThroughToTheFile) {
    ScopedProfile profile;
    CUserData* user = profile.load();
    // The argument means "off": 1 and 2 both silence, and the 0 passed further down turns the
    // sound on again.
    user->SetSoundOff(1);
    user->SetMusicOff(2);
    user->SetCurTheme(4);
    user->SetTopCombo(12);
    user->SetTopCombo(9); // smaller: ignored
    user->SetFreeGold(true);
    // The hint is off in a fresh profile, so one toggle stores it as on.
    user->ToggleHint();
    user->SetActiveLevel(42);
    user->AddGold(5);
    user->SetUnlockLevels(37);

    CUserData* loaded = profile.reload();
    EXPECT_FALSE(loaded->IsSoundOn());
    EXPECT_FALSE(loaded->IsMusicOn());
    EXPECT_EQ(loaded->GetCurTheme(), 4);
    EXPECT_EQ(loaded->GetTopCombo(), 12);
    EXPECT_TRUE(loaded->GetFreeGold());
    EXPECT_TRUE(loaded->GetHint());
    EXPECT_EQ(loaded->GetActiveLevel(), 42);
    EXPECT_EQ(loaded->GetGolds(), 205);
    EXPECT_EQ(loaded->GetUnlockLevels(), 37);

    // An unchanged theme writes nothing; the active level is read from the store each time.
    profile.store()->setIntegerForKey("curtheme", 3);
    // The profile already holds theme 4, so the 3 planted in the store survives.
    loaded->SetCurTheme(4);
    EXPECT_EQ(storedInt(profile.store(), "curtheme"), 3);
    profile.store()->setIntegerForKey("active", 7);
    EXPECT_EQ(loaded->GetActiveLevel(), 7);
    loaded->SetSoundOff(0);
    loaded->ToggleHint();
    EXPECT_TRUE(profile.load()->IsSoundOn());
    EXPECT_FALSE(Singleton<CUserData>::instance()->GetHint());
}

TEST(CUserData, SelectPositionIsTruncatedTowardZero) {
    ScopedProfile profile;
    CUserData* user = profile.load();
    // The fraction is cut off, so -2.7 becomes -2 where rounding down would give -3. Converting
    // NaN or a number beyond the int range is undefined in C++ and has to be caught first: NaN
    // becomes 0 and the huge values become the nearest int limit.
    struct Case {
        float pos;
        int stored;
    } cases[] = {
        {34.9f, 34}, {-2.7f, -2}, {0.99f, 0}, {NAN, 0}, {1e20f, INT_MAX}, {-1e20f, INT_MIN},
    };
    for (const auto& c : cases) {
        user->setSelectPos(2, c.pos);
        // The index is part of the key: position 2 is stored under "tp2".
        EXPECT_EQ(storedInt(profile.reopen(), "tp2"), c.stored) << c.pos;
    }
    user->setSelectPos(2, 34.9f);
    // The getter returns the stored whole number, so the .9 is lost; an index that was not set
    // reads as 0.
    EXPECT_EQ(user->getSelectPos(2), 34.0f);
    EXPECT_EQ(user->getSelectPos(3), 0.0f);
}

TEST(CUserData, DamagedProfileLoadsWhatItCanAndLogsWhatItDrops) {
    ScopedProfile profile;
    auto* kv = profile.store();
    // Here 9, 3, 5x and 12 survive, with 5x read as 5. The items 0, 14 and -2 are out of range,
    // the second 9 is a repeat, and abc and the empty item yield no card. Sorting gives 3, 5, 9,
    // 12.
    kv->setStringForKey("sword", "9,0,14,3,abc,-2,9,5x,,12");
    // This count decides how many level keys are read, so it has to be brought down to 600 first.
    kv->setIntegerForKey("unlock", 100000);
    kv->setIntegerForKey("curtheme", 9);
    kv->setIntegerForKey("golds", -10);
    kv->setIntegerForKey("topcombo", -3);
    kv->setIntegerForKey("stars0", 7);
    kv->setIntegerForKey("stars1", -1);
    // Corrected to 0 before the theme total is formed; together with the 300 of level 2 the total
    // is 300, not 250.
    kv->setIntegerForKey("totalscore1", -50);
    kv->setIntegerForKey("totalscore2", 300);
    kv->flush();
    profile.reopen();
    LogCapture log;
    CUserData* user = profile.load();

    EXPECT_EQ(user->GetSwordCards(), (std::vector<int>{3, 5, 9, 12}));
    EXPECT_EQ(user->GetUnlockLevels(), 600);
    EXPECT_EQ(user->GetCurTheme(), 5);
    EXPECT_EQ(user->GetGolds(), 0);
    EXPECT_EQ(user->GetTopCombo(), 0);
    EXPECT_EQ(user->GetStars(0, 0), 3);
    EXPECT_EQ(user->GetStars(0, 1), 0);
    EXPECT_EQ(user->GetScore(0, 1), 0);
    EXPECT_EQ(user->GetScore(0, 2), 300);
    EXPECT_EQ(user->GetThemeTotal(0), 300);
    // Looks for each line by itself, which leaves the order of the repairs and any further lines
    // open.
    for (const char* line : {
             "CUserData::InitData sword string = 9,0,14,3,abc,-2,9,5x,,12",
             "CUserData::InitData sword card 0 out of range, dropped",
             "CUserData::InitData sword card 14 out of range, dropped",
             "CUserData::InitData sword card -2 out of range, dropped",
             "CUserData::InitData sword card 9 repeated, dropped",
             "CUserData::InitData sword cards out of order, sorted",
             "CUserData::InitData unlock = 100000 out of range, using 600",
             "CUserData::InitData curtheme = 9 out of range, using 5",
             "CUserData::InitData golds = -10 out of range, using 0",
             "CUserData::InitData topcombo = -3 out of range, using 0",
             "CUserData::InitData stars0 = 7 out of range, using 3",
             "CUserData::InitData stars1 = -1 out of range, using 0",
             "CUserData::InitData totalscore1 = -50 out of range, using 0",
             "CUserData::InitData() unlocklevels = 600, TotalLevels = 600",
         }) {
        EXPECT_TRUE(log.contains(line)) << line;
    }

    // A sword added to the repaired list keeps it ascending and distinct.
    user->AddSwordCard(4);
    EXPECT_EQ(storedSword(profile.reopen()), "3,4,5,9,12");
}

TEST(CUserData, HugeStoredCountsSaturateInsteadOfOverflowing) {
    ScopedProfile profile;
    auto* kv = profile.store();
    // The extra cards are worth 100000000 * 10 = 1000000000 gold. That product fits an int, but
    // the sum of 3000000000 does not, so the gold stops at 2147483647.
    kv->setIntegerForKey("golds", 2000000000);
    kv->setIntegerForKey("morecards", 100000000);
    kv->setIntegerForKey("unlock", 2);
    // Both scores belong to theme 0, so their sum would overflow as well and has to stop at
    // INT_MAX.
    kv->setIntegerForKey("totalscore0", INT_MAX);
    kv->setIntegerForKey("totalscore1", INT_MAX);
    kv->flush();
    profile.reopen();
    LogCapture log;
    CUserData* user = profile.load();

    EXPECT_EQ(user->GetGolds(), INT_MAX);
    EXPECT_EQ(user->GetMoreCards(), 0);
    EXPECT_TRUE(log.contains(
        "CUserData::InitData morecards = 100000000 overflows golds, capped at 2147483647"));
    EXPECT_EQ(user->GetThemeTotal(0), INT_MAX);
    user->AddGold(1);
    EXPECT_EQ(user->GetGolds(), INT_MAX);
    // The stock is 0 after the load, so this call lands exactly on the limit and the next one
    // tries to step over it.
    user->AddMoreCards(INT_MAX);
    user->AddMoreCards(1);
    EXPECT_EQ(user->GetMoreCards(), INT_MAX);
}

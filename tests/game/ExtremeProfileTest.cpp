// A profile whose every stored number sits at an end of the integers plays through every screen:
// title, chapters, levels, a won level with its gold and result, and back. The sanitizer suite
// runs this too, so an overflow anywhere on the way fails it.
#include "support/GameHarness.h"

#include "Solver.h"
#include "app/AppDelegate.h"
#include "app/Autoplay.h"

#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "data/CUserData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The level's winning line for its first attempt, which deals the file's cards.
std::optional<std::vector<LineMove>> firstDealLine(int theme, int level, engine::Size design) {
    CLevel file;
    file.level = theme * 100 + level;
    file.ParseLevelData();
    const levelgen::SolveResult solved =
        levelgen::solve(file, levelgen::DesignSize{design.width, design.height});
    if (solved.verdict != levelgen::Verdict::Winnable) {
        return std::nullopt;
    }
    return lineMovesOf(solved.line);
}

void storeEveryNumber(engine::KeyValueStore* kv, int value) {
    for (const char* key :
         {"golds", "morecards", "topcombo", "topscore", "unlock", "curtheme", "active"}) {
        kv->setIntegerForKey(key, value);
    }
    for (int i = 0; i < 600; ++i) {
        kv->setIntegerForKey(("stars" + std::to_string(i)).c_str(), value);
        kv->setIntegerForKey(("totalscore" + std::to_string(i)).c_str(), value);
    }
    for (int t = 0; t < 6; ++t) {
        kv->setIntegerForKey(("tp" + std::to_string(t)).c_str(), value);
    }
    kv->setStringForKey("sword", std::to_string(value) + ",13," + std::to_string(value));
}

} // namespace

TEST(ExtremeProfileTest, NumbersAtTheEndsOfTheirRangePlayALevelThroughEveryScreen) {
    struct Case {
        int value;
        int level; // the profile's next level: the last (its score the one low number), or the
                   // first
    } cases[] = {{INT_MAX, 600}, {INT_MIN, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "every number " << c.value);
        GameHarness harness(1136, 640);
        storeEveryNumber(harness.profile().store(), c.value);
        if (c.value == INT_MAX) {
            harness.profile().store()->setIntegerForKey("totalscore599", INT_MIN);
        }
        harness.profile().store()->flush();
        harness.profile().reopen();

        harness.start<AppDelegate>();
        EXPECT_EQ(Autoplay(harness.driver(), firstDealLine).run(1), 0) << "the level was not won";

        CUserData* user = Singleton<CUserData>::instance();
        const int theme = (c.level - 1) / 100;
        const int level = (c.level - 1) % 100;
        EXPECT_GT(user->GetScore(theme, level), 0);
        if (c.value == INT_MAX) {
            // Gold earned on a full purse stays at the top, in memory and on disk.
            EXPECT_EQ(user->GetGolds(), INT_MAX);
            EXPECT_EQ(user->GetTopScore(), INT_MAX);
            EXPECT_EQ(user->GetThemeTotal(5), INT_MAX);
        } else {
            EXPECT_GE(user->GetGolds(), 0);
            EXPECT_EQ(user->GetTopScore(), user->GetScore(theme, level));
        }
        const int golds = user->GetGolds();
        EXPECT_EQ(harness.profile().reopen()->getIntegerForKey("golds", -1), golds);
    }
}

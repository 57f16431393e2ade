#include "app/Autoplay.h"

#include "app/FrameDriver.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

#include <cstdio>

namespace {

// Any screen settles well within this: transitions, the loading half second, the result rows.
constexpr float kScreenPatience = 10.f;

CUserData* profile() {
    return Singleton<CUserData>::instance();
}

} // namespace

void Autoplay::fail(const std::string& what) {
    std::printf("autoplay: %s\n", what.c_str());
    std::fflush(stdout);
}

int Autoplay::run(int levels) {
    if (!driver_.waitFor([&] { return driver_.find<WelcomeLayer>() != nullptr; },
                         kScreenPatience)) {
        fail("the title screen never showed");
        return 1;
    }
    int played = 0;
    int won = 0;
    int stars = 0;
    for (int index = nextLevelIndex(); played < levels && index < kAllLevels; ++played, ++index) {
        const int theme = index / 100;
        const int level = index % 100 + 1;
        CMainGameLayer* table = reachTable(theme, level);
        if (table == nullptr) {
            fail("could not reach level " + std::to_string(index + 1));
            break;
        }
        if (!playLevel(table, theme, level)) {
            ++played;
            break;
        }
        // The profile counts levels from 0 within a theme.
        const int levelStars = profile()->GetStars(theme, level - 1);
        ++won;
        stars += levelStars;
        std::printf("autoplay: level %d (chapter %d, level %d) won, stars %d, score %d, gold %d\n",
                    index + 1, theme + 1, level, levelStars, profile()->GetScore(theme, level - 1),
                    profile()->GetGolds());
        std::fflush(stdout);
    }
    std::printf("autoplay: %d levels, %d won, stars %d, gold %d\n", played, won, stars,
                profile()->GetGolds());
    std::fflush(stdout);
    // A resumed run ends early when the last level is won.
    const bool finished = played == levels || nextLevelIndex() >= kAllLevels;
    return played == won && finished ? 0 : 1;
}

int Autoplay::nextLevelIndex() {
    // Opening the last level sets the profile's unlock value to the level count, so the last
    // level is next until it has a score.
    const int unlock = profile()->GetUnlockLevels();
    if (unlock < kAllLevels) {
        return unlock;
    }
    return profile()->GetScore(5, 99) > 0 ? kAllLevels : kAllLevels - 1;
}

CMainGameLayer* Autoplay::reachTable(int theme, int level) {
    // At most welcome, chapters, levels, table: a few taps each.
    for (int hop = 0; hop < 12; ++hop) {
        CMainGameLayer* table = nullptr;
        driver_.waitFor(
            [&] {
                table = driver_.find<CMainGameLayer>();
                return table != nullptr || driver_.find<WelcomeLayer>() != nullptr ||
                       driver_.find<ThemeSelectLayer>() != nullptr ||
                       driver_.find<GameSelectLayer>() != nullptr;
            },
            kScreenPatience);
        if (table != nullptr) {
            if (table->theme == theme && table->level == level) {
                return table;
            }
            return nullptr; // next led to another level than the profile's next one
        }
        if (!stepTowards(theme, level)) {
            return nullptr;
        }
    }
    return nullptr;
}

bool Autoplay::stepTowards(int theme, int level) {
    engine::Director* director = engine::Director::getInstance();
    // The menus are tapped where they offer a button; a screen that offers none yet is left
    // through the scene its button leads to, so the run still covers the table and the result.
    if (driver_.find<WelcomeLayer>() != nullptr) {
        director->replaceScene(engine::TransitionCrossFade::create(
            0.8f, ThemeSelectLayer::scene(profile()->GetCurTheme())));
    } else if (driver_.find<ThemeSelectLayer>() != nullptr) {
        director->replaceScene(
            engine::TransitionCrossFade::create(0.8f, GameSelectLayer::scene(theme)));
    } else if (driver_.find<GameSelectLayer>() != nullptr) {
        director->replaceScene(
            engine::TransitionFade::create(0.5f, CMainGameLayer::createScene(level, theme, false)));
    } else {
        return false;
    }
    driver_.frames(1);
    return true;
}

bool Autoplay::playLevel(CMainGameLayer* table, int theme, int level) {
    const std::optional<std::vector<LineMove>> line =
        lines_(theme, level, engine::Director::getInstance()->getWinSize());
    if (!line) {
        fail("level " + std::to_string(theme * 100 + level) + " has no winning line");
        return false;
    }
    TableLinePlayer player(driver_, table);
    const std::string failure = player.play(*line);
    if (!failure.empty()) {
        fail("level " + std::to_string(theme * 100 + level) + ": " + failure);
        return false;
    }
    return leaveResult();
}

bool Autoplay::leaveResult() {
    CMainGameScoreLayer* result = nullptr;
    if (!driver_.waitFor(
            [&] {
                result = driver_.find<CMainGameScoreLayer>();
                return result != nullptr && result->getNextButton() != nullptr &&
                       FrameDriver::isShown(result->getNextButton());
            },
            kScreenPatience)) {
        fail("the result screen offered no next button");
        return false;
    }
    XpButton* next = result->getNextButton();
    driver_.tapNode(next);
    return driver_.waitFor([&] { return driver_.find<CMainGameScoreLayer>() == nullptr; },
                           kScreenPatience);
}

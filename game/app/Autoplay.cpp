#include "app/Autoplay.h"

#include "app/FrameDriver.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/HowToPlayLayer.h"
#include "dialogs/MainGamePauseLayer.h"
#include "dialogs/ModelLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/LevelButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

// Any screen settles well within this: transitions, the loading half second, the result rows.
constexpr float kScreenPatience = 10.f;

CUserData* profile() {
    return Singleton<CUserData>::instance();
}

} // namespace

void Autoplay::fail(const std::string& what) {
    // Asked to stop (a signal): what did not happen then is no fault.
    if (engine::Director::getInstance()->isEnding()) {
        return;
    }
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
        if (!playLevel(theme, level)) {
            if (engine::Director::getInstance()->isEnding()) {
                std::printf("autoplay: stopped before level %d was won\n", index + 1);
                break;
            }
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
    // Wins that did not reach the disk are not reported as if they had.
    const engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string unsaved = store->failedSaves() > 0
                                    ? ", " + std::to_string(store->failedSaves()) + " saves failed"
                                    : "";
    std::printf("autoplay: %d levels, %d won, stars %d, gold %d%s\n", played, won, stars,
                profile()->GetGolds(), unsaved.c_str());
    std::fflush(stdout);
    // A resumed run ends early when the last level is won.
    const bool finished = played == levels || nextLevelIndex() >= kAllLevels;
    return played == won && finished && !store->hasUnsavedValues() ? 0 : 1;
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
                return table != nullptr || driver_.find<HowToPlayLayer>() != nullptr ||
                       driver_.find<WelcomeLayer>() != nullptr ||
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

bool Autoplay::tapWhenSettled(engine::Node* node) {
    if (node == nullptr) {
        return false;
    }
    // Menus slide their buttons and panels in; a button is tapped where it came to rest.
    driver_.waitFor(
        [&] {
            for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
                if (n->getNumberOfRunningActions() != 0) {
                    return false;
                }
            }
            return true;
        },
        kScreenPatience);
    driver_.tapNode(node);
    return true;
}

bool Autoplay::stepTowards(int theme, int level) {
    // The rate prompt drops in over the menus of a player who has come far; not now, thanks.
    if (ModelLayer* prompt = driver_.find<ModelLayer>()) {
        engine::Node* cancel = engine::ui::findChildByName(prompt, "btn_cancel");
        if (cancel != nullptr && tapWhenSettled(cancel)) {
            return driver_.waitFor([&] { return driver_.find<ModelLayer>() == nullptr; },
                                   kScreenPatience);
        }
        return false;
    }
    if (driver_.find<WelcomeLayer>() != nullptr) {
        return tapWhenSettled(driver_.findByName("btn_start"));
    }
    // The first level's guide: read, and put away.
    if (HowToPlayLayer* guide = driver_.find<HowToPlayLayer>()) {
        driver_.waitFor([&] { return guide->getOkButton() != nullptr; }, kScreenPatience);
        return tapWhenSettled(guide->getOkButton()) &&
               driver_.waitFor([&] { return driver_.find<HowToPlayLayer>() == nullptr; },
                               kScreenPatience);
    }
    if (ThemeSelectLayer* chapters = driver_.find<ThemeSelectLayer>()) {
        const int page = chapters->getCurrentPage();
        if (page != theme) {
            tapWhenSettled(driver_.findByName(page < theme ? "arrow_right" : "arrow_left"));
            driver_.frames(60); // the page turns
            return true;
        }
        return tapWhenSettled(driver_.findByName("chapter" + std::to_string(theme)));
    }
    if (GameSelectLayer* levels = driver_.find<GameSelectLayer>()) {
        return tapLevelTile(levels, theme, level);
    }
    return false;
}

bool Autoplay::tapLevelTile(GameSelectLayer* levels, int theme, int level) {
    engine::ui::ScrollView* scroll = levels->getScrollView();
    LevelButton* tile = driver_.find<LevelButton>(
        [&](LevelButton* b) { return b->getTheme() == theme && b->getLevel() == level; });
    if (scroll == nullptr || tile == nullptr) {
        return false;
    }
    const engine::Node* target = tile;
    if (tile->getTileButton() != nullptr) {
        target = tile->getTileButton();
    }
    const engine::Rect window = scroll->getBoundingBox();
    // The grid reopens where it was left: drag it slowly until the tile is well inside, or as
    // far as it goes (the last row rests at the bottom edge).
    float lastY = -1.f;
    for (int drag = 0; drag < 40; ++drag) {
        const engine::Vec2 at = FrameDriver::centreOf(target);
        const bool inside = at.y > window.getMinY() + 10.f && at.y < window.getMaxY() - 10.f;
        const bool wellInside = at.y > window.getMinY() + 80.f && at.y < window.getMaxY() - 80.f;
        if (wellInside || (inside && std::abs(at.y - lastY) < 1.f)) {
            driver_.tapNode(target);
            return true;
        }
        lastY = at.y;
        const float step = std::clamp(window.getMidY() - at.y, -200.f, 200.f);
        const engine::Vec2 from(window.getMidX(), window.getMidY() - step / 2.f);
        driver_.drag(from, engine::Vec2(from.x, from.y + step), 30);
        driver_.frames(90); // let it come to rest
    }
    return false;
}

bool Autoplay::playLevel(int theme, int level) {
    const std::string name = "level " + std::to_string(theme * 100 + level);
    for (int deal = 0; deal < kMaxDeals; ++deal) {
        CMainGameLayer* table = reachTable(theme, level);
        if (table == nullptr) {
            fail("could not reach " + name);
            return false;
        }
        const std::optional<std::vector<LineMove>> line =
            lines_(theme, level, engine::Director::getInstance()->getWinSize());
        if (line) {
            TableLinePlayer player(driver_, table);
            const std::string failure = player.play(*line);
            if (!failure.empty()) {
                fail(name + ": " + failure);
                return false;
            }
            return leaveResult();
        }
        // A level played before is dealt shuffled, and a shuffle seldom leaves a winning line
        // in the deck alone: the player plays on and buys more cards when the deck runs out.
        fail(name + ": this deal has no winning line; playing it with more cards");
        TableLinePlayer player(driver_, table);
        const std::string failure = player.playWithoutPlan(kMaxPurchases);
        if (failure.empty()) {
            return leaveResult();
        }
        fail(name + ": " + failure + "; leaving for a new deal");
        if (!leaveTable(table)) {
            fail(name + ": could not leave the table");
            return false;
        }
        waitForNextSecond();
    }
    fail(name + " was not won in " + std::to_string(kMaxDeals) + " deals");
    return false;
}

bool Autoplay::leaveTable(CMainGameLayer* table) {
    // The menu button answers once the deal has landed; until then a tap does nothing.
    MainGamePauseLayer* pause = nullptr;
    int waited = 0;
    const bool paused = driver_.waitFor(
        [&] {
            pause = driver_.find<MainGamePauseLayer>();
            if (pause == nullptr && waited++ % 30 == 0) {
                driver_.tapNode(table->pauseButton);
            }
            return pause != nullptr;
        },
        kScreenPatience);
    // Its buttons come once the window has popped in.
    engine::Node* back = nullptr;
    if (!paused || !driver_.waitFor([&] { return (back = pause->getChildByName("btn_back")); },
                                    kScreenPatience)) {
        return false;
    }
    if (!tapWhenSettled(back)) {
        return false;
    }
    return driver_.waitFor([&] { return driver_.find<CMainGameLayer>() == nullptr; },
                           kScreenPatience);
}

void Autoplay::waitForNextSecond() {
    // The shuffle is seeded with the clock's second; in the same second it deals the same.
    const std::time_t now = std::time(nullptr);
    while (std::time(nullptr) == now) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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
    // The result screen brings a house ad up first.
    driver_.closeAd();
    XpButton* next = result->getNextButton();
    driver_.tapNode(next);
    return driver_.waitFor([&] { return driver_.find<CMainGameScoreLayer>() == nullptr; },
                           kScreenPatience);
}

#include "app/TablePointFinder.h"
#include "menus/XpButton.h"
#include "support/GameHarness.h"
#include "support/GameProcess.h"
#include "support/ScratchDir.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "Solver.h"
#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "dialogs/MainGamePauseLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/LevelButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "table/CMainGameLayer.h"

#include "engine/base/DesignFit.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// Where the game's own screens put what the test clicks, found by running them in the
// harness at the window's size; design points map 1:1 to window pixels at this size.
struct Targets {
    engine::Vec2 start;
    engine::Vec2 chapter;
    engine::Vec2 firstLevel;
    std::vector<std::pair<int, engine::Vec2>> cards; // the first plays of level 1's line
    engine::Vec2 pauseBack; // design points: the window is another size by then
    engine::Vec2 leave;
};

engine::Vec2 toWindow(engine::Vec2 design) {
    return engine::Vec2(design.x, static_cast<float>(kHeight) - design.y);
}

Targets findTargets() {
    Targets t;
    GameHarness harness(kWidth, kHeight);
    harness.runScene(WelcomeLayer::scene(), engine::Size(kWidth, kHeight));
    harness.advance(2.f);
    t.start = toWindow(GameHarness::centreOf(harness.findByName("btn_start")));
    harness.runScene(ThemeSelectLayer::scene(0));
    harness.advance(1.f);
    t.chapter = toWindow(GameHarness::centreOf(harness.findByName("chapter0")));
    harness.runScene(GameSelectLayer::scene(0));
    harness.advance(1.f);
    for (LevelButton* tile : harness.findAll<LevelButton>()) {
        if (tile->getLevel() == 1) {
            t.firstLevel = toWindow(GameHarness::centreOf(tile->getTileButton()));
        }
    }
    harness.runScene(CMainGameLayer::createScene(1, 0, false));
    auto* table = harness.find<CMainGameLayer>();
    harness.advance(1.2f);
    CLevel file;
    file.level = 1;
    file.ParseLevelData();
    const levelgen::SolveResult solved =
        levelgen::solve(file, levelgen::DesignSize{kWidth, kHeight});
    for (const levelgen::SolverMove& move : solved.line) {
        if (move.kind != levelgen::SolverMove::Play || t.cards.size() == 3) {
            break;
        }
        for (CCardNode* card : table->tableCards) {
            if (card->index == move.index) {
                if (auto p = TablePointFinder::cardPoint(*table, card)) {
                    t.cards.emplace_back(move.index, toWindow(*p));
                    harness.tap(*p); // played here too, so the next card lies as it will
                }
                break;
            }
        }
        harness.advance(0.8f);
    }
    harness.pressBack();
    harness.advance(1.2f);
    t.pauseBack = GameHarness::centreOf(harness.find<MainGamePauseLayer>()->getBackButton());
    harness.runScene(WelcomeLayer::scene());
    harness.advance(1.f);
    harness.pressBack();
    harness.advance(1.5f);
    t.leave = GameHarness::centreOf(harness.findByName("btn_confirm"));
    return t;
}

bool haveTools() {
    return std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && "
                       "command -v import >/dev/null && command -v xprop >/dev/null") == 0;
}

} // namespace

// The real desktop game under a virtual display, driven by real mouse clicks and keys.
TEST(DesktopDisplayTest, ClicksThroughToTheTableAndEscapesBackToAQuietExit) {
    if (!haveTools()) {
        GTEST_SKIP() << "xvfb-run, xdotool, import or xprop is not installed "
                        "(scripts/install-deps)";
    }
    const Targets targets = findTargets();
    ASSERT_EQ(targets.cards.size(), 3u);

    const ScratchDir dir("xvfb");
    const std::string profile = dir.file("profile.db");
    const std::string auth = dir.file("xauth");
    const std::string shot = GameHarness::outputPath("desktop-display.png");
    const int display = 50 + ::getpid() % 200;
    GameProcess game({"--window", "1136x640", "--profile", profile});
    ASSERT_TRUE(
        game.start({"xvfb-run", "-n", std::to_string(display), "-f", auth, "-s",
                    "-screen 0 1280x800x24", "env", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                    // Under the sanitizer build the X, GL and D-Bus libraries keep
                    // allocations to the end; our own code's leaks are caught by the
                    // headless runs.
                    "ASAN_OPTIONS=detect_leaks=0"}));
    const std::string x = "DISPLAY=:" + std::to_string(display) + " XAUTHORITY=" + auth + " ";
    auto sh = [&](const std::string& command) { return std::system((x + command).c_str()); };
    auto click = [&](engine::Vec2 p) {
        char command[160];
        std::snprintf(command, sizeof command,
                      "xdotool search --name Gloamdeck mousemove --window %%1 %d %d click 1",
                      static_cast<int>(p.x), static_cast<int>(p.y));
        sh(command);
    };
    // Click until the game says the click arrived: a screen may still be fading in.
    auto clickUntil = [&](engine::Vec2 p, const std::string& line) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (game.errors().find(line) != std::string::npos) {
                return true;
            }
            click(p);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (std::chrono::steady_clock::now() < end &&
                   game.errors().find(line) == std::string::npos) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return game.errors().find(line) != std::string::npos;
    };
    auto waitForLog = [&](const std::string& line, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (game.errors().find(line) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end || game.waitExit(0.0)) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    };

    ASSERT_TRUE(waitForLog("EnterWelcome", 60.0)) << game.errors();
    ASSERT_EQ(sh("timeout 20 xdotool search --sync --name Gloamdeck >/dev/null"), 0);
    // The window manager is handed the game's own 256-pixel icon, not left to a generic glyph.
    EXPECT_EQ(sh("sh -c 'xprop -id \"$(xdotool search --name Gloamdeck | head -n 1)\" -len 16 "
                 "-f _NET_WM_ICON 32c _NET_WM_ICON' | grep -q '_NET_WM_ICON(CARDINAL) = 256, 256'"),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the buttons slide in
    ASSERT_TRUE(clickUntil(targets.start, "ExitWelcome")) << game.errors();
    ASSERT_TRUE(clickUntil(targets.chapter, "ThemeSelectLayer scene id = 0"));
    ASSERT_TRUE(clickUntil(targets.firstLevel, "CMainGameLayer::init()"));
    ASSERT_TRUE(waitForLog("CMainGameLayer::gameStart", 30.0));
    for (size_t i = 0; i + 1 < targets.cards.size(); ++i) {
        const auto& [index, point] = targets.cards[i];
        EXPECT_TRUE(clickUntil(point, "card index = " + std::to_string(index))) << index;
        std::this_thread::sleep_for(std::chrono::milliseconds(800)); // the card's flight
    }
    // Resized to another shape, the design area is scaled evenly and centred, and the last card
    // is clicked where it now shows.
    ASSERT_EQ(sh("xdotool search --name Gloamdeck windowsize --sync %1 1260 700"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    {
        const engine::DesignFit fit =
            engine::DesignFit::compute(engine::Size(kWidth, kHeight), 1260.f, 700.f);
        EXPECT_FLOAT_EQ(fit.scale, 700.f / kHeight);
        const auto& [index, point] = targets.cards.back();
        const engine::Vec2 design(point.x, static_cast<float>(kHeight) - point.y);
        EXPECT_TRUE(clickUntil(fit.toPixels(design), "card index = " + std::to_string(index)))
            << index;
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
    EXPECT_EQ(sh("import -window root '" + shot + "'"), 0);
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);

    // Escape goes one step back each time: the table pauses and goes on; then, left through the
    // pause dialog's back button, the level list goes to the chapters, the chapters to the title,
    // the title asks whether to leave, a second Escape stays, and only Leave ends the game. A key
    // pressed while a screen is still fading in is not taken, so press until the step is logged.
    auto count = [&](const std::string& line) {
        size_t n = 0;
        const std::string log = game.errors();
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
            ++n;
        }
        return n;
    };
    auto escapeUntil = [&](const std::string& step) {
        const std::string line = "back key on the " + step;
        const size_t before = count(line);
        for (int attempt = 0; attempt < 10; ++attempt) {
            sh("xdotool search --name Gloamdeck key --window %1 Escape");
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
            while (std::chrono::steady_clock::now() < end) {
                if (count(line) > before) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1200)); // the next screen
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return false;
    };
    const engine::DesignFit fit =
        engine::DesignFit::compute(engine::Size(kWidth, kHeight), 1260.f, 700.f);
    EXPECT_TRUE(escapeUntil("table"));
    EXPECT_TRUE(escapeUntil("pause dialog"));
    EXPECT_FALSE(game.waitExit(0.0));
    EXPECT_TRUE(escapeUntil("table"));
    EXPECT_TRUE(clickUntil(fit.toPixels(targets.pauseBack), "MainGamePauseLayer::menuBack"));
    EXPECT_TRUE(escapeUntil("level list"));
    EXPECT_TRUE(escapeUntil("chapters"));
    EXPECT_TRUE(escapeUntil("title"));
    EXPECT_TRUE(escapeUntil("prompt"));
    EXPECT_FALSE(game.waitExit(1.0)) << "a second Escape stays";
    EXPECT_TRUE(escapeUntil("title"));
    bool ended = false;
    for (int press = 0; press < 4 && !ended; ++press) {
        click(fit.toPixels(targets.leave));
        ended = game.waitExit(press == 3 ? 30.0 : 5.0);
    }
    ASSERT_TRUE(ended) << "Leave did not end the game";
    EXPECT_EQ(game.status(), 0) << game.errors();

    // The level that was started is in the saved profile.
    engine::KeyValueStore::resetForTests(profile);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("active", -1), 1);
    // And so is the window, for the next start without --window.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("windowwidth", -1), 1260);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("windowheight", -1), 700);
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("windowfullscreen", true));
    engine::KeyValueStore::resetForTests(dir.file("reader.db"));
}

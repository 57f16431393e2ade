#include "app/AppDelegate.h"
#include "app/TablePointFinder.h"
#include "support/GameHarness.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "Solver.h"
#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "engine/ui/Button.h"
#include "menus/GameSelectLayer.h"
#include "menus/LevelButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A device the page is played on, at its size in CSS pixels.
struct Page {
    int width;
    int height;
    bool touch; // touch events, not the mouse
    int dpr = 1;
    // A phone: opened held upright (height and width swapped), then turned and played; the
    // first visit measured on a slow link, the site installed and played offline, and a tablet
    // after the game has ended.
    bool phone = false;
    // A first screen in Chinese before the game.
    bool chinese = false;
};

// Names the case in CTest's list; without it gtest prints the struct's bytes, padding included.
void PrintTo(const Page& page, std::ostream* out) {
    *out << page.width << "x" << page.height << (page.touch ? " touch" : " mouse");
    if (page.dpr != 1) {
        *out << " at " << page.dpr << " pixels a point";
    }
}

// The tablet the phone's session ends on, upright.
constexpr Page kTablet{820, 1180, true, 2};
// The first screen's budget on a first visit, as the server sends it.
constexpr long kFirstScreenBytes = 2'500'000;

struct Point {
    float x = 0, y = 0;
};

// Where the game's screens put what the browser presses, found by running them in the harness
// at the page's frame size: the buttons, then every move of level 1's winning line (a card's
// index, or -1 for a draw from the deck), and the progress the win leaves in the profile.
struct Targets {
    Point start, chapter, level;
    Point leave; // the exit prompt's Leave, on the title
    std::vector<std::pair<int, Point>> moves;
    int gold = 0;
    int stars = 0;
    int unlock = 0;
};

// Design points to page pixels through the view's own mapping (affine on each axis), so the
// test follows however the design area is fitted into the frame.
Point toPage(engine::Vec2 design) {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 origin = view->convertFramePixelToDesign(0.f, 0.f);
    const engine::Vec2 unit = view->convertFramePixelToDesign(1.f, 1.f);
    return Point{(design.x - origin.x) / (unit.x - origin.x),
                 (design.y - origin.y) / (unit.y - origin.y)};
}

Targets findTargets(const Page& page, bool playLevelOne = true) {
    Targets t;
    GameHarness harness(page.width, page.height);
    // The design size first, as the game chooses it for this frame; the screens are made in it.
    const engine::Size frame(float(page.width), float(page.height));
    const engine::Size design = AppDelegate::chooseDesignResolution(frame);
    harness.runScene(engine::Scene::create(), design);
    harness.runScene(WelcomeLayer::scene());
    harness.advance(2.f);
    t.start = toPage(GameHarness::centreOf(harness.findByName("btn_start")));
    harness.pressBack();
    harness.advance(1.5f); // the prompt drops in
    t.leave = toPage(GameHarness::centreOf(harness.findByName("btn_confirm")));
    harness.runScene(ThemeSelectLayer::scene(0));
    harness.advance(1.f);
    t.chapter = toPage(GameHarness::centreOf(harness.findByName("chapter0")));
    harness.runScene(GameSelectLayer::scene(0));
    harness.advance(1.f);
    for (LevelButton* tile : harness.findAll<LevelButton>()) {
        if (tile->getLevel() == 1) {
            t.level = toPage(GameHarness::centreOf(tile->getTileButton()));
        }
    }
    if (!playLevelOne) {
        return t;
    }
    harness.runScene(CMainGameLayer::createScene(1, 0, false));
    auto* table = harness.find<CMainGameLayer>();
    harness.advance(1.2f);
    CLevel file;
    file.level = 1;
    file.ParseLevelData();
    const levelgen::SolveResult solved =
        levelgen::solve(file, levelgen::DesignSize{design.width, design.height});
    // The whole line, played here too so that each card lies where it will in the browser.
    for (const levelgen::SolverMove& move : solved.line) {
        if (move.kind == levelgen::SolverMove::Draw) {
            const engine::Vec2 deck = TablePointFinder::deckPoint(*table);
            t.moves.emplace_back(-1, toPage(deck));
            harness.tap(deck);
            harness.advance(0.7f);
            continue;
        }
        for (CCardNode* card : table->tableCards) {
            if (card->index == move.index) {
                if (auto p = TablePointFinder::cardPoint(*table, card)) {
                    t.moves.emplace_back(move.index, toPage(*p));
                    harness.tap(*p);
                }
                break;
            }
        }
        harness.advance(1.f);
    }
    harness.advance(8.f); // the result screen and its reward
    CUserData* user = Singleton<CUserData>::instance();
    t.gold = user->GetGolds();
    t.stars = user->GetLevelData(0)->stars;
    t.unlock = user->GetUnlockLevels();
    return t;
}

std::string json(const Point& p) {
    char text[64];
    std::snprintf(text, sizeof text, "{\"x\": %.1f, \"y\": %.1f}", p.x, p.y);
    return text;
}

std::string json(const Targets& t) {
    std::string cards;
    for (const auto& [index, p] : t.moves) {
        char card[96];
        std::snprintf(card, sizeof card, "%s{\"index\": %d, \"x\": %.1f, \"y\": %.1f}",
                      cards.empty() ? "" : ", ", index, p.x, p.y);
        cards += card;
    }
    return "{\"start\": " + json(t.start) + ", \"leave\": " + json(t.leave) +
           ", \"chapter\": " + json(t.chapter) +
           ", \"level\": " + json(t.level) + ", \"cards\": [" + cards + "]}";
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// The mean colour of a square of a screenshot around a page point.
struct Colour {
    double r = 0, g = 0, b = 0;
    double distanceTo(const Colour& o) const {
        return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
    }
    double brightness() const { return (r + g + b) / 3; }
};

Colour meanAround(const std::string& png, Point p, int radius) {
    Colour mean;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << "cannot read " << png;
        return mean;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int n = 0;
    for (int y = int(p.y) - radius; y <= int(p.y) + radius; ++y) {
        for (int x = int(p.x) - radius; x <= int(p.x) + radius; ++x) {
            if (x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) {
                continue;
            }
            const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            mean.r += px[0];
            mean.g += px[1];
            mean.b += px[2];
            ++n;
        }
    }
    SDL_FreeSurface(rgba);
    if (n > 0) {
        mean.r /= n;
        mean.g /= n;
        mean.b /= n;
    }
    return mean;
}

// Opens a copy of the profile files the page held and reads one integer as the game does.
int storedInt(const fs::path& dir, const std::string& prefix, const char* key, int def) {
    const fs::path copy = dir / (prefix + "read.db");
    for (const char* suffix : {"", "-wal"}) {
        const fs::path from = dir / (prefix + "profile.db" + suffix);
        if (fs::exists(from)) {
            fs::copy_file(from, copy.string() + suffix, fs::copy_options::overwrite_existing);
        }
    }
    engine::KeyValueStore::resetForTests(copy.string());
    const int value = engine::KeyValueStore::getInstance()->getIntegerForKey(key, def);
    engine::KeyValueStore::resetForTests((dir / "unused.db").string());
    return value;
}

std::string sourceDir() {
    const char* dir = std::getenv("GLOAMDECK_SOURCE_DIR");
    return dir ? dir : ".";
}

class WebBrowserTest : public ::testing::TestWithParam<Page> {};

} // namespace

// The browser build, served on 127.0.0.1 and played in headless Chromium.
TEST_P(WebBrowserTest, WinsLevelOneAndKeepsTheProgressAcrossAReload) {
    const Page page = GetParam();
    const std::string source = sourceDir();
    // The WebBuild test builds the site first (scripts/web), or says why it could not.
    const fs::path build = fs::path(source) / "build-web";
    if (std::ifstream why(build / "unavailable.txt"); why) {
        const std::string reason((std::istreambuf_iterator<char>(why)), {});
        GTEST_SKIP() << reason;
    }
    ASSERT_TRUE(fs::exists(build / "site/index.html")) << "no web build in " << build / "site";

    const Targets targets = findTargets(page);
    ASSERT_GT(targets.stars, 0) << "the harness did not win level 1 by its line";

    char name[64];
    std::snprintf(name, sizeof name, "web-%dx%d", page.width, page.height);
    const fs::path out = GameHarness::outputPath(name);
    fs::remove_all(out);
    fs::create_directories(out);
    const int port = 20000 + ::getpid() % 20000;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    const fs::path plan = out / "plan.json";
    {
        std::ofstream file(plan);
        file << "{\"url\": \"" << url << "\", \"width\": " << page.width
             << ", \"height\": " << page.height << ", \"dpr\": " << page.dpr
             << ", \"touch\": " << (page.touch ? "true" : "false") << ", \"out\": \""
             << out.string() << "\", \"targets\": " << json(targets)
             << ", \"chinese\": " << (page.chinese ? "true" : "false");
        if (page.phone) {
            file << ", \"measure\": true, \"offline\": true, \"upright\": {\"width\": "
                 << page.height << ", \"height\": " << page.width
                 << "}, \"tablet\": {\"width\": " << kTablet.width
                 << ", \"height\": " << kTablet.height << ", \"dpr\": " << kTablet.dpr
                 << ", \"targets\": " << json(findTargets(kTablet, false)) << "}";
        }
        file << "}\n";
    }

    // The page is served by the same command a person uses; it stops with the test.
    // A bounded life, so that a test stopped from outside leaves no server behind for long.
    const std::string serve = "timeout 900 '" + source + "/scripts/web' serve " +
                              std::to_string(port) + " >'" + (out / "serve.log").string() +
                              "' 2>&1 & echo $! >'" + (out / "serve.pid").string() + "'";
    ASSERT_EQ(run(serve), 0);
    const int played = run("cd '" + source + "/tests/web' && timeout 720 node play.mjs '" +
                           plan.string() + "' >'" + (out / "play.log").string() + "' 2>&1");
    run("kill $(cat '" + (out / "serve.pid").string() + "') 2>/dev/null");
    std::ifstream playLog(out / "play.log");
    const std::string said((std::istreambuf_iterator<char>(playLog)), {});
    ASSERT_EQ(played, 0) << said << "(the page's log is in " << (out / "result.json") << ")";

    // The figures of the first visit, as the page measured them.
    if (page.phone) {
        std::ifstream figures(out / "figures.txt");
        long firstScreenBytes = -1;
        for (std::string line; std::getline(figures, line);) {
            std::cout << line << "\n";
            std::sscanf(line.c_str(), "first screen bytes: %ld", &firstScreenBytes);
        }
        EXPECT_GT(firstScreenBytes, 0) << "no figures in " << out / "figures.txt";
        EXPECT_LE(firstScreenBytes, kFirstScreenBytes) << "the first screen grew past its budget";
    }

    // Screenshots are in device pixels.
    auto pixels = [&](Point p) { return Point{p.x * page.dpr, p.y * page.dpr}; };
    // The screenshot after the first plays shows each of those cards gone from its place.
    for (const auto& [index, p] : targets.moves) {
        if (index < 0) {
            break;
        }
        const Colour dealt =
            meanAround((out / "table-dealt.png").string(), pixels(p), 5 * page.dpr);
        const Colour now = meanAround((out / "table-played.png").string(), pixels(p), 5 * page.dpr);
        EXPECT_GT(dealt.distanceTo(now), 20.0)
            << "card " << index << " still shows at " << p.x << "," << p.y;
    }
    // The back button's exit prompt shades the title.
    const Point centre = pixels({page.width / 2.f, page.height / 2.f});
    EXPECT_LT(meanAround((out / "exit-prompt.png").string(), centre, 20).brightness() + 10,
              meanAround((out / "title-reloaded.png").string(), centre, 20).brightness());

    // The win is in the profile the page saved, and the page reads it back after the reload.
    std::vector<const char*> copies{"before-", "after-"};
    if (page.phone) {
        copies.push_back("offline-");
    }
    for (const char* copy : copies) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(storedInt(out, copy, "golds", 200), targets.gold);
        EXPECT_EQ(storedInt(out, copy, "stars0", 0), targets.stars);
        EXPECT_EQ(storedInt(out, copy, "unlock", 0), targets.unlock);
        EXPECT_EQ(storedInt(out, copy, "active", -1), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, WebBrowserTest,
                         ::testing::Values(Page{1136, 640, false, 1, false, true},
                                           Page{844, 390, true, 3, true}, Page{1920, 1080, false}),
                         [](const ::testing::TestParamInfo<Page>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

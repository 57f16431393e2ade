// Resident memory at the table's busiest moment, in a process that got there as the player's
// does: the real AppDelegate on an offscreen renderer at 1136 x 640 up to the welcome screen,
// then the table of the level with the most kinds of cover, its full deal flying in under the
// bats, then played greedily, a move every few frames, for combos with their sparks. Every
// frame is drawn; VmRSS is read after each, and VmHWM at the end.
//
// First, the same in the windowed game as a player runs it: this program executed afresh, the
// real desktop loop in a window (SDL's dummy video driver where there is no display), the title
// screen, then that table dealt and played; VmRSS is read after every frame presented.
#include "GameServices.h"
#include "app/AppDelegate.h"
#include "app/ScratchProfile.h"
#include "common/Singleton.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr int kTheme = 5, kLevel = 100; // level 600: five kinds of cover, 32 cards
constexpr int kWelcomeFrames = 60;
constexpr int kDealFrames = 70; // the deal flies for 1 s
constexpr int kPlayFrames = 480;
constexpr int kFramesPerPlay = 3; // tried this often; a move waits until it can be made

// A "VmRSS:" style line of /proc/self/status, in megabytes.
double statusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
        }
    }
    return 0.0;
}

// Plays as a quick player does: any open card one above or below the foundation, else a draw
// once the last drawn card has landed. Runs of plays make the combos and their sparks.
class GreedyPlayer {
public:
    explicit GreedyPlayer(CMainGameLayer* table) : table_(table) {}

    void step() {
        if (table_->gameOver) {
            return;
        }
        for (CCardNode* card : table_->tableCards) {
            if (card->prop != PROP_IVY_COPY && card->isFront && card->coverCount == 0 &&
                CMainGameLayer::isAdjacent(card, table_->foundationCard)) {
                if (card->prop != PROP_IVY) {
                    table_->tableCards.remove(card);
                }
                table_->flyAwayCard(card);
                ++plays_;
                return;
            }
        }
        if (table_->incomingCards == 0 && !table_->deckCards.empty()) {
            table_->popDeckCard(false);
            ++draws_;
        }
    }
    int plays() const { return plays_; }
    int draws() const { return draws_; }

private:
    CMainGameLayer* table_;
    int plays_ = 0, draws_ = 0;
};

CMainGameLayer* tableOf(Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    for (Node* child : scene->getChildren()) {
        if (auto* table = dynamic_cast<CMainGameLayer*>(child)) {
            return table;
        }
    }
    return nullptr;
}

struct WindowFigures {
    double titleMb = 0, peakMb = 0, hwmMb = 0;
    int plays = 0;
    char driver[32] = {};
};

// The child: the windowed game up to the title, then the table played as above.
int windowChild(const char* argv0, int fd) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    setLogToStderr(false);
    const ScratchProfile scratch;
    const std::string profile = scratch.file();
    bench::installGameServices(bench::Services::Window, profile, argv0);
    std::string reason;
    if (!openDisplay(reason)) {
        return 1;
    }

    WindowFigures figures;
    std::strncpy(figures.driver, SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "",
                 sizeof figures.driver - 1);
    bool atTable = false;
    Renderer::setPresentObserver([&](Renderer&) {
        if (atTable) {
            figures.peakMb = std::max(figures.peakMb, statusMb("VmRSS"));
        }
    });
    static int token;
    std::unique_ptr<GreedyPlayer> player;
    int frame = 0;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The loading screen's half second and the title's buttons sliding in, then the table.
    scheduler->scheduleOnce(
        [&](float) {
            figures.titleMb = statusMb("VmRSS");
            Singleton<CUserData>::instance()->SetActiveLevel(0);
            Director::getInstance()->replaceScene(
                CMainGameLayer::createScene(kLevel, kTheme, false));
            scheduler->schedule(
                [&](float) {
                    if (!player) {
                        CMainGameLayer* table = tableOf(Director::getInstance()->getRunningScene());
                        if (table == nullptr) {
                            return;
                        }
                        table->flyCard(); // bats over the deal
                        player = std::make_unique<GreedyPlayer>(table);
                        atTable = true;
                    }
                    ++frame;
                    if (frame >= kDealFrames && (frame - kDealFrames) % kFramesPerPlay == 0) {
                        player->step();
                    }
                    if (frame >= kDealFrames + kPlayFrames) {
                        Director::getInstance()->end();
                    }
                },
                &token, 0.f, false, "memory-play");
        },
        &token, 2.f, false, "memory-table");
    int status = 0;
    {
        AppDelegate app;
        app.setFrameSize(kWidth, kHeight);
        status = app.run();
    }
    Renderer::setPresentObserver(nullptr);
    figures.hwmMb = statusMb("VmHWM");
    figures.plays = player ? player->plays() : 0;
    (void)!write(fd, &figures, sizeof figures);
    closeDisplay();
    return status;
}

bool measureWindow(WindowFigures& out) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        char fd[16];
        std::snprintf(fd, sizeof fd, "%d", fds[1]);
        execl(self.c_str(), self.c_str(), "--window-child", fd, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const bool got = read(fds[0], &out, sizeof out) == ssize_t(sizeof out);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return got && out.peakMb > 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--window-child") == 0) {
        return windowChild(argv[0], std::atoi(argv[2]));
    }
    WindowFigures window;
    if (!measureWindow(window)) {
        std::fprintf(stderr, "memory: the windowed game did not reach its table\n");
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogToStderr(false);
    const ScratchProfile scratch;
    const std::string profile = scratch.file();
    bench::installGameServices(bench::Services::Headless, profile, argv[0]);
    const double startMb = statusMb("VmRSS");

    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createHeadless("memory", Size(kWidth, kHeight)));
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        std::fprintf(stderr, "memory: no offscreen renderer\n");
        return 1;
    }
    director->setSceneRenderer(renderer.get());
    AppDelegate app;
    app.setFrameSize(kWidth, kHeight);
    app.setHeadless(true);
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "memory: the game did not launch\n");
        return 1;
    }
    const float dt = float(director->getAnimationInterval());
    for (int frame = 0; frame < kWelcomeFrames; ++frame) {
        director->mainLoop(dt);
    }
    const double welcomeMb = statusMb("VmRSS");

    CLevel file;
    file.level = kTheme * 100 + kLevel;
    file.ParseLevelData();
    std::set<int> covers;
    for (const CCardInfo& card : file.cards) {
        if (card.prop != PROP_NONE) {
            covers.insert(card.prop);
        }
    }

    Singleton<CUserData>::instance()->SetActiveLevel(0);
    director->replaceScene(CMainGameLayer::createScene(kLevel, kTheme, false));
    director->mainLoop(dt);
    CMainGameLayer* table = tableOf(director->getRunningScene());
    if (table == nullptr) {
        std::fprintf(stderr, "memory: no table\n");
        return 1;
    }
    table->flyCard(); // bats over the deal
    GreedyPlayer player(table);
    double dealMb = 0, peakMb = 0;
    for (int frame = 0; frame < kDealFrames + kPlayFrames; ++frame) {
        if (frame >= kDealFrames && (frame - kDealFrames) % kFramesPerPlay == 0) {
            player.step();
        }
        director->mainLoop(dt);
        const double mb = statusMb("VmRSS");
        peakMb = std::max(peakMb, mb);
        if (frame < kDealFrames) {
            dealMb = std::max(dealMb, mb);
        }
    }
    std::printf("window video driver: %s\n", window.driver);
    std::printf("window plays: %d\n", window.plays);
    std::printf("window title_mb: %.1f\n", window.titleMb);
    std::printf("window hwm_mb: %.1f\n", window.hwmMb);
    std::printf("window rss_mb: %.1f\n", window.peakMb);
    std::printf("level: %d (%zu kinds of cover, %zu cards)\n", file.level, covers.size(),
                file.cards.size());
    std::printf("plays: %d, draws: %d\n", player.plays(), player.draws());
    std::printf("start_mb: %.1f\n", startMb);
    std::printf("welcome_mb: %.1f\n", welcomeMb);
    std::printf("deal_mb: %.1f\n", dealMb);
    std::printf("hwm_mb: %.1f\n", statusMb("VmHWM"));
    std::printf("rss_mb: %.1f\n", peakMb);

    director->setSceneRenderer(nullptr);
    return 0;
}

// Start-up to the first drawn welcome frame at 1136 x 640, each run in a fresh process: SDL, the
// services and the real AppDelegate on an offscreen renderer, the loading screen's first frame,
// then the frame that leaves it and the welcome screen's first frame. The loading screen's fixed
// wait is left out: its frames are stepped and not counted, as in the game they pass while the
// player looks at it.
//
// Where there is a display, also the game in a real window as a player starts it: this program
// executed afresh (so loading its libraries counts), the real desktop loop, timed from just
// before the exec to the frames the window was shown: the first (the loading picture) and the
// first of the title screen, and how often a window was mapped.
#include "GameServices.h"
#include "app/AppDelegate.h"
#include "app/ScratchProfile.h"
#include "menus/WelcomeLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr int kRuns = 9;
constexpr int kMaxFrames = 600;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool showsWelcome(Scene* scene) {
    if (scene == nullptr) {
        return false;
    }
    for (Node* child : scene->getChildren()) {
        if (dynamic_cast<WelcomeLayer*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

struct Timing {
    double launchMs = -1;  // process start to the loading screen's first drawn frame
    double welcomeMs = -1; // the frame that leaves the loading screen plus the welcome's first
    double firstWelcomeFrameMs = 0, laterWelcomeFrameMs = 0; // to tell drawing from set-up
};

// One start-up, as main() does it but headless with an offscreen renderer.
Timing startOnce(const char* argv0, const std::string& profile) {
    Timing timing;
    const double start = nowMs();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogToStderr(false);
    bench::installGameServices(bench::Services::Headless, profile, argv0);

    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createHeadless("startup", Size(kWidth, kHeight)));
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        return timing;
    }
    director->setSceneRenderer(renderer.get());
    AppDelegate app;
    app.setFrameSize(kWidth, kHeight);
    app.setHeadless(true);
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        return timing;
    }
    const float dt = float(director->getAnimationInterval());
    director->mainLoop(dt);
    timing.launchMs = nowMs() - start;

    // Stepped through the wait; the last loading frame is the one that builds the welcome screen.
    double lastFrameMs = 0;
    for (int frame = 1; frame < kMaxFrames; ++frame) {
        const double t0 = nowMs();
        director->mainLoop(dt);
        const double spent = nowMs() - t0;
        if (showsWelcome(director->getRunningScene())) {
            timing.welcomeMs = lastFrameMs + spent;
            timing.firstWelcomeFrameMs = spent;
            const double t1 = nowMs();
            director->mainLoop(dt);
            timing.laterWelcomeFrameMs = nowMs() - t1;
            break;
        }
        lastFrameMs = spent;
    }
    return timing;
}

// Monotonic clock in milliseconds, the same in every process of the machine.
double monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct WindowTiming {
    double firstFrameMs = -1; // exec to the first frame shown (the loading picture)
    double titleMs = -1;      // exec to the first title frame shown
    double loadingMs = -1;    // the first loading frame shown to the first title frame
    double mapMs = -1;        // exec to the window's map
    double mapToFrameMs = -1; // the map to the first frame presented after it
    int maps = 0;             // windows shown
};

int noteShown(void* timing, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) {
        auto* t = static_cast<WindowTiming*>(timing);
        if (t->maps++ == 0) {
            t->mapMs = monotonicMs();
        }
    }
    return 0;
}

// The child: the game as main() starts it in a window, up to its first title frame shown.
int windowChild(const char* argv0, double execMs, int fd) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogToStderr(false);
    const ScratchProfile scratch;
    const std::string profile = scratch.file();
    bench::installGameServices(bench::Services::Window, profile, argv0);
    std::string reason;
    if (!openDisplay(reason)) {
        return 1;
    }
    WindowTiming timing;
    SDL_AddEventWatch(&noteShown, &timing);
    Renderer::setPresentObserver([&](Renderer&) {
        const double now = monotonicMs() - execMs;
        if (timing.firstFrameMs < 0) {
            timing.firstFrameMs = now;
        }
        if (timing.mapToFrameMs < 0 && timing.mapMs >= 0) {
            timing.mapToFrameMs = now - (timing.mapMs - execMs);
        }
        if (timing.titleMs < 0 && showsWelcome(Director::getInstance()->getRunningScene())) {
            timing.titleMs = now;
            Director::getInstance()->end();
        }
    });
    int status = 0;
    {
        AppDelegate app;
        app.setFrameSize(kWidth, kHeight);
        status = app.run();
    }
    SDL_PumpEvents();
    SDL_DelEventWatch(&noteShown, &timing);
    timing.mapMs -= execMs;
    Renderer::setPresentObserver(nullptr);
    timing.loadingMs = timing.titleMs - timing.firstFrameMs;
    (void)!write(fd, &timing, sizeof timing);
    closeDisplay();
    return status;
}

bool haveDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// One windowed start: this program executed again as the child above.
bool startWindowOnce(const char* self, WindowTiming& out) {
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    const double execMs = monotonicMs();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        char at[64], fd[16];
        std::snprintf(at, sizeof at, "%.6f", execMs);
        std::snprintf(fd, sizeof fd, "%d", fds[1]);
        execl(self, self, "--window-child", at, fd, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const bool got = read(fds[0], &out, sizeof out) == ssize_t(sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got && out.titleMs >= 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--window-child") == 0) {
        return windowChild(argv[0], std::strtod(argv[2], nullptr), std::atoi(argv[3]));
    }
    std::vector<double> launch, welcome, firstFrame, laterFrame, total;
    for (int run = 0; run < kRuns; ++run) {
        // Made here, so the child's _exit leaves it to this side to remove.
        const ScratchProfile scratch;
        const std::string profile = scratch.file();
        int fds[2];
        if (pipe(fds) != 0) {
            return 1;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Timing t = startOnce(argv[0], profile);
            (void)!write(fds[1], &t, sizeof t);
            _exit(0); // the measurement is taken; tearing down is not part of it
        }
        close(fds[1]);
        Timing t;
        const bool got = read(fds[0], &t, sizeof t) == ssize_t(sizeof t);
        close(fds[0]);
        waitpid(pid, nullptr, 0);
        if (!got || t.launchMs < 0 || t.welcomeMs < 0) {
            std::fprintf(stderr, "startup: run %d did not reach the welcome screen\n", run);
            return 1;
        }
        launch.push_back(t.launchMs);
        welcome.push_back(t.welcomeMs);
        firstFrame.push_back(t.firstWelcomeFrameMs);
        laterFrame.push_back(t.laterWelcomeFrameMs);
        total.push_back(t.launchMs + t.welcomeMs);
    }
    if (haveDisplay()) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<double> firstFrame, title, loading, mapToFrame;
        int maps = 0;
        for (int run = 0; run < kRuns; ++run) {
            WindowTiming t;
            if (!startWindowOnce(self.c_str(), t)) {
                std::fprintf(stderr, "startup: windowed run %d did not show the title\n", run);
                return 1;
            }
            firstFrame.push_back(t.firstFrameMs);
            title.push_back(t.titleMs);
            loading.push_back(t.loadingMs);
            mapToFrame.push_back(t.mapToFrameMs);
            maps = std::max(maps, t.maps);
        }
        std::printf("window maps: %d\n", maps);
        std::printf("window first_frame_ms: %.1f\n", median(firstFrame));
        std::printf("window map_to_first_frame_ms: %.1f\n", median(mapToFrame));
        std::printf("window loading_to_title_ms: %.1f\n", median(loading));
        std::printf("window title_after_wait_ms: %.1f\n", median(loading) - 500.0);
        std::printf("window exec_to_title_ms: %.1f\n", median(title));
    }
    std::printf("runs: %d\n", kRuns);
    std::printf("launch_ms: %.1f\n", median(launch));
    std::printf("welcome_ms: %.1f\n", median(welcome));
    std::printf("first_welcome_frame_ms: %.1f\n", median(firstFrame));
    std::printf("later_welcome_frame_ms: %.1f\n", median(laterFrame));
    std::printf("startup_ms: %.1f\n", median(total));
    return 0;
}

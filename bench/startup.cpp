// Start-up to the first drawn welcome frame at 1136 x 640, each run in a fresh process: SDL, the
// services and the real AppDelegate on an offscreen renderer, the loading screen's first frame,
// then the frame that leaves it and the welcome screen's first frame. The loading screen's fixed
// wait is left out: its frames are stepped and not counted, as in the game they pass while the
// player looks at it.
#include "app/AppDelegate.h"
#include "menus/WelcomeLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DesktopAdNetwork.h"
#include "engine/services/DesktopPlatformBridge.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/PlatformBridge.h"
#include "engine/services/Purchases.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    if (scene == nullptr)
        return false;
    for (Node* child : scene->getChildren())
        if (dynamic_cast<WelcomeLayer*>(child) != nullptr)
            return true;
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
    FileUtils::getInstance()->configure("", argv0);
    KeyValueStore::setPath(profile);
    AudioEngine::setBackend(std::make_unique<SdlMixerAudioBackend>());
    AdNetwork::set(std::make_unique<DesktopAdNetwork>());
    PurchaseService::set(std::make_unique<DesktopPurchaseService>());
    PlatformBridge::set(std::make_unique<DesktopPlatformBridge>());

    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createHeadless("startup", Size(kWidth, kHeight)));
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    if (!renderer)
        return timing;
    director->setSceneRenderer(renderer.get());
    AppDelegate app;
    app.setFrameSize(kWidth, kHeight);
    app.setHeadless(true);
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching())
        return timing;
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int, char** argv) {
    std::vector<double> launch, welcome, firstFrame, laterFrame, total;
    for (int run = 0; run < kRuns; ++run) {
        const std::string profile =
            (std::filesystem::temp_directory_path() /
             ("gloamdeck-startup-" + std::to_string(getpid()) + "-" + std::to_string(run) + ".db"))
                .string();
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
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
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(profile + suffix);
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
    std::printf("runs: %d\n", kRuns);
    std::printf("launch_ms: %.1f\n", median(launch));
    std::printf("welcome_ms: %.1f\n", median(welcome));
    std::printf("first_welcome_frame_ms: %.1f\n", median(firstFrame));
    std::printf("later_welcome_frame_ms: %.1f\n", median(laterFrame));
    std::printf("startup_ms: %.1f\n", median(total));
    return 0;
}

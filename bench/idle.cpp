// What the game costs while the player looks at it and touches nothing: the real desktop loop
// with its window (SDL's dummy video driver where there is no display) and sound, 5 seconds on
// the title screen, then 5 seconds on a dealt table of level 1 that nobody touches, and 3
// seconds on each of the still screens in between: the chapter pages, a chapter's level list,
// the table's pause dialog. CPU time is
// the whole process's (every thread, the mixer's too), as a share of one core; frames presented
// are the frames pushed to the window.
#include "GameServices.h"
#include "app/AppDelegate.h"
#include "app/ScratchProfile.h"
#include "menus/GameSelectLayer.h"
#include "menus/ThemeSelectLayer.h"
#include "table/CMainGameLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Shutdown.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

constexpr float kTitleSettle = 1.5f; // the title's buttons slide in
constexpr float kTableSettle = 4.f;  // the deal, then the start caption rising and fading away
constexpr float kMeasure = 5.f;
constexpr float kStillSettle = 1.5f; // a page or dialog sliding in
constexpr float kStillMeasure = 3.f;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

int presented() {
    auto* renderer = dynamic_cast<Renderer*>(Director::getInstance()->getSceneRenderer());
    return renderer ? renderer->getFramesPresented() : 0;
}

// One stretch of watching: CPU and frames between its start and its end, and how much of the
// window the frames drawn in it covered.
struct Watch {
    double cpu = 0;
    int frames = 0;
    bool on = false;
    long long damaged = 0, area = 0;
    long long sdlCalls = 0;
    int drawn = 0;
    void start() {
        cpu = cpuSeconds();
        frames = presented();
        on = true;
    }
    void stop(float seconds = kMeasure) {
        cpu = (cpuSeconds() - cpu) / seconds * 100.0;
        frames = presented() - frames;
        on = false;
    }
    void sawFrame(Renderer& r) {
        if (!on) {
            return;
        }
        damaged += r.getLastDamage().whole() ? (long long)r.getOutputWidth() * r.getOutputHeight()
                                             : r.getLastDamage().area();
        area += (long long)r.getOutputWidth() * r.getOutputHeight();
        sdlCalls += r.getLastSdlCalls();
        ++drawn;
    }
    double damagedFraction() const { return area ? double(damaged) / double(area) : 0.0; }
    double callsPerFrame() const { return drawn ? double(sdlCalls) / drawn : 0.0; }
};

// The timeline, on the game's own scheduler, so the loop sleeps between its steps as it would.
void at(float seconds, std::function<void()> step) {
    static int token;
    static int n = 0;
    Director::getInstance()->getScheduler()->scheduleOnce(
        [step = std::move(step)](float) { step(); }, &token, seconds, false,
        "idle" + std::to_string(n++));
}

} // namespace

int main(int, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    setLogToStderr(false);
    const ScratchProfile scratch;
    const std::string profile = scratch.file();
    bench::installGameServices(bench::Services::Window, profile, argv[0]);
    addShutdownHook([] { AudioEngine::end(); });

    Watch title, chapters, levels, table, pause;
    std::string driver;
    Director* director = Director::getInstance();
    // The loading screen's half second, then the title, then each screen in turn.
    float t = 0.5f + kTitleSettle;
    at(t, [&] {
        driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        title.start();
    });
    t += kMeasure;
    at(t, [&] {
        title.stop();
        director->replaceScene(ThemeSelectLayer::scene(0));
    });
    t += kStillSettle;
    at(t, [&] { chapters.start(); });
    t += kStillMeasure;
    at(t, [&] {
        chapters.stop(kStillMeasure);
        director->replaceScene(GameSelectLayer::scene(0));
    });
    t += kStillSettle;
    at(t, [&] { levels.start(); });
    t += kStillMeasure;
    at(t, [&] {
        levels.stop(kStillMeasure);
        director->replaceScene(CMainGameLayer::createScene(1, 0, false));
    });
    t += kTableSettle;
    at(t, [&] { table.start(); });
    t += kMeasure;
    at(t, [&] {
        table.stop();
        if (Scene* scene = director->getRunningScene()) {
            for (Node* child : scene->getChildren()) {
                if (auto* layer = dynamic_cast<CMainGameLayer*>(child)) {
                    layer->menuPause();
                }
            }
        }
    });
    t += kStillSettle;
    at(t, [&] { pause.start(); });
    t += kStillMeasure;
    at(t, [&] {
        pause.stop(kStillMeasure);
        director->end();
    });

    Renderer::setPresentObserver([&](Renderer& r) {
        for (Watch* w : {&title, &chapters, &levels, &table, &pause}) {
            w->sawFrame(r);
        }
    });
    int status = 0;
    {
        AppDelegate app;
        app.setFrameSize(1136, 640);
        status = app.run();
    }
    Renderer::setPresentObserver(nullptr);
    SDL_Quit();
    if (status != 0) {
        std::fprintf(stderr, "idle: the game did not run\n");
        return 1;
    }
    std::printf("video driver: %s\n", driver.c_str());
    std::printf("title damaged fraction: %.4f\n", title.damagedFraction());
    std::printf("table damaged fraction: %.4f\n", table.damagedFraction());
    std::printf("title sdl calls a frame: %.1f\n", title.callsPerFrame());
    std::printf("table sdl calls a frame: %.1f\n", table.callsPerFrame());
    std::printf("title frames presented: %d\n", title.frames);
    std::printf("table frames presented: %d\n", table.frames);
    std::printf("frames presented: %d\n", title.frames + table.frames);
    // Nothing moves on these: every frame presented there is a fault.
    std::printf("chapters frames presented: %d\n", chapters.frames);
    std::printf("levels frames presented: %d\n", levels.frames);
    std::printf("pause frames presented: %d\n", pause.frames);
    std::printf("chapters cpu: %.1f\n", chapters.cpu);
    std::printf("levels cpu: %.1f\n", levels.cpu);
    std::printf("pause cpu: %.1f\n", pause.cpu);
    std::printf("title cpu: %.1f\n", title.cpu);
    std::printf("table cpu: %.1f\n", table.cpu);
    return 0;
}

/*
 * Runs the application from start to exit: it brings up SDL's video, recalls the window, registers
 * the factory that opens it, launches the game, then steps the director frame by frame until it
 * ends or the frame limit is reached. A windowed pass either draws at the director's pace or, with
 * nothing to draw, sleeps until input, a timer or posted work. Without a display the same launch
 * is followed by a bare loop with no events or pacing. Settings for the window must be in place
 * before the launch, and the engine is shut down before SDL's video is.
 */
#include "engine/platform/desktop/DesktopLoop.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Shutdown.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PointerCursor.h"
#include "engine/platform/WindowMemory.h"
#include "engine/platform/desktop/DesktopEvents.h"
#include "engine/platform/desktop/GLViewDesktop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace engine {

namespace {

// The view factory receives only a name and a size, so run() leaves the other window settings here
// before the game launches. The windowed size is what a run started in full screen goes back to.
bool g_fullscreen = false;
RendererMode g_renderer = RendererMode::Auto;
Size g_windowedSize;

GLView* openWindow(const std::string& viewName, const Size& frameSize) {
    return GLViewDesktop::create(viewName, frameSize, g_fullscreen, g_renderer);
}

// The system's arrow and hand, shown as the game asks.
class CursorShapes {
public:
    CursorShapes()
        : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
          hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {
        // The sink holds this object's address, which is why the class can't be copied and the
        // destructor resets the sink.
        PointerCursor::setSink([this](CursorShape shape) {
            SDL_Cursor* cursor = shape == CursorShape::HAND ? hand_ : arrow_;
            // A cursor that could not be created leaves the current shape in place.
            if (cursor != nullptr) {
                SDL_SetCursor(cursor);
            }
        });
    }
    ~CursorShapes() {
        // The sink goes first, so a later request can't reach a freed cursor.
        PointerCursor::reset();
        for (SDL_Cursor* c : {arrow_, hand_}) {
            if (c != nullptr) {
                SDL_FreeCursor(c);
            }
        }
    }
    CursorShapes(const CursorShapes&) = delete;
    CursorShapes& operator=(const CursorShapes&) = delete;

private:
    SDL_Cursor* arrow_;
    SDL_Cursor* hand_;
};

int runHeadless(Application& app) {
    Director* director = Director::getInstance();
    unsigned long limit = app.getFrameLimit();
    for (unsigned long frame = 0; !director->isEnding(); ++frame) {
        // A limit of 0 means none; a limit of 3 runs frames 0, 1 and 2.
        if (limit != 0 && frame >= limit) {
            break;
        }
        director->mainLoop();
    }
    return 0;
}

// The renderer the view chose, drawing into its window; it goes before the window does.
std::unique_ptr<Renderer> attachRenderer(GLViewDesktop* view) {
    if (view == nullptr || view->getWindow() == nullptr) {
        return nullptr;
    }
    const RendererChoice& choice = view->getRendererChoice();
    auto renderer = Renderer::createForWindow(view->getWindow(), choice.gpu);
    if (renderer) {
        log("DesktopLoop: drawing %s: %s",
            renderer->isSoftware() ? "with SDL's software renderer on the window's surface"
                                   : "on the GPU with vsync",
            choice.reason.c_str());
        // The director gets a bare pointer while the caller owns the renderer, so the pointer has
        // to be cleared before the renderer is destroyed.
        Director::getInstance()->setSceneRenderer(renderer.get());
    }
    return renderer;
}

// The first frame is drawn before the window is mapped and shown the moment it is.
void showFirstFrame(GLViewDesktop* view, Renderer* renderer) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (renderer != nullptr && scene != nullptr) {
        renderer->renderFrame(scene);
    }
    if (view != nullptr) {
        view->show();
    }
    if (renderer != nullptr && scene != nullptr) {
        // What was drawn while the window was hidden may not survive its mapping, so the renderer
        // is told of the exposure and the same scene is drawn again.
        renderer->windowExposed();
        renderer->renderFrame(scene);
    }
}

class Clock {
public:
    Clock() : frequency_(double(SDL_GetPerformanceFrequency())) {}
    Uint64 now() const { return SDL_GetPerformanceCounter(); }
    // The ticks are unsigned: from must not be later than to, or the difference wraps to a huge
    // time.
    double seconds(Uint64 from, Uint64 to) const { return double(to - from) / frequency_; }

private:
    double frequency_;
};

// Until the next frame is due. While only endless loops move, the frame is due later, unless
// input or a timer comes first, which then gets its frame as at the full rate (never sooner
// than that, however much input streams in). True when it waited for input until the frame
// was due and none came: the queue has just been looked at.
bool waitForNextFrame(Director& director, const Clock& clock, Uint64 frameStart,
                      DesktopEvents& events) {
    const double normal = director.getAnimationInterval();
    const double pace = director.frameInterval();
    auto left = [&](double interval) { return interval - clock.seconds(frameStart, clock.now()); };
    if (pace <= normal || director.isEnding()) {
        // Milliseconds are cut, not rounded: with 11.7 ms left it sleeps 11, so rounding doesn't
        // push the frame past its time.
        if (const double wait = left(normal); wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        return false;
    }
    // With a normal interval of 16 ms and a pace of 50, a timer due in 30 ms gives min(50, max(30,
    // 16)) = 30. One due in 5 ms gives 16, as the full rate is the floor.
    const double wait =
        std::min(left(pace), std::max(director.secondsUntilNextTimer(), left(normal)));
    SDL_Event e;
    if (wait <= 0.001) {
        return false;
    }
    if (SDL_WaitEventTimeout(&e, int(wait * 1000.0)) == 0) {
        return true;
    }
    events.handle(e);
    // Input that comes 4 ms into a 16 ms interval still waits out the other 12. False is then
    // returned, so the next pass polls for whatever arrived meanwhile.
    if (const double rest = left(normal); rest > 0.001) {
        SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
    return false;
}

int runWindowed(Application& app) {
    Director* director = Director::getInstance();
    auto* view = dynamic_cast<GLViewDesktop*>(director->getOpenGLView());
    std::unique_ptr<Renderer> renderer = attachRenderer(view);
    // Declared after the renderer and so destroyed before it, on every way out: the director lets
    // go of the pointer while it is still valid.
    struct Detach {
        ~Detach() {
            Director::getInstance()->setSceneRenderer(nullptr);
            MainThreadQueue::getInstance()->setWakeHandler(nullptr);
        }
    } detach;
    showFirstFrame(view, renderer.get());

    // Work posted from another thread wakes a loop that sleeps until input.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    // SDL gives this value when no event number is free, and no wake handler is set then. The
    // handler runs on the posting thread, so it holds the number by value.
    if (wakeEvent != Uint32(-1)) {
        MainThreadQueue::getInstance()->setWakeHandler([wakeEvent] {
            SDL_Event e{};
            e.type = wakeEvent;
            SDL_PushEvent(&e);
        });
    }

    CursorShapes cursors;
    DesktopEvents events(app, renderer.get());
    if (view != nullptr) {
        // In full screen the frame size is the screen's, so the size recalled before launch stands
        // in for it.
        events.setWindowedSize(view->isFullscreen() ? g_windowedSize : view->getFrameSize());
    }
    const Clock clock;
    Uint64 last = clock.now();
    unsigned long frames = 0;
    auto limitReached = [&] { return app.getFrameLimit() != 0 && frames >= app.getFrameLimit(); };
    bool inputLookedAt = false;
    while (!director->isEnding() && !limitReached()) {
        if (!director->needsFrame()) {
            inputLookedAt = false;
            const double due = director->secondsUntilNextTimer();
            SDL_Event e;
            // No timer means an open-ended wait. Otherwise the time is rounded up, so 0.4 ms waits
            // 1 instead of spinning at 0, and is capped at ten minutes, which also keeps it within
            // an int.
            const int woken =
                std::isinf(due)
                    ? SDL_WaitEvent(&e)
                    : SDL_WaitEventTimeout(&e, int(std::min(std::ceil(due * 1000.0), 6e5)));
            const Uint64 now = clock.now();
            if (!director->isAnimationStopped()) {
                // The time slept, in full and before the input that ended it.
                director->mainLoop(float(clock.seconds(last, now)));
                ++frames;
            }
            // Moved on even when animation is stopped, so that sleep isn't counted into a later
            // frame.
            last = now;
            if (woken) {
                events.handle(e);
            }
            events.poll();
            continue;
        }
        // Skipped when the wait before this frame ran its full time without input.
        if (!inputLookedAt) {
            events.poll();
        }
        // The events just handled may have closed the window, and no further frame should run
        // then.
        if (director->isEnding()) {
            break;
        }
        const Uint64 now = clock.now();
        // After a stall of half a second the game moves on by 0.1 s; the rest is dropped, as last
        // is set to now.
        const double dt = std::min(clock.seconds(last, now), DesktopLoop::kMaxFrameTime);
        last = now;
        director->mainLoop(float(dt));
        ++frames;
        inputLookedAt = waitForNextFrame(*director, clock, now, events);
    }
    // Done while the view and the store are still up, since run() shuts the engine down next.
    if (view != nullptr && view->getWindow() != nullptr && app.remembersWindow()) {
        const Size size = events.windowedSize();
        rememberWindowState(*KeyValueStore::getInstance(),
                            WindowState{static_cast<int>(size.width), static_cast<int>(size.height),
                                        view->isFullscreen()});
    }
    return 0;
}

// The window as the last run left it, unless the command line asked for a size; asking for full
// screen still takes the remembered size for when the player leaves it.
void recallWindow(Application& app) {
    // Set before the early returns, so there is a size to return to even when nothing is recalled.
    g_windowedSize = app.getFrameSize();
    if (!app.remembersWindow() || app.isFrameSizeSet()) {
        return;
    }
    const std::optional<WindowState> state = recallWindowState(*KeyValueStore::getInstance());
    if (!state) {
        return;
    }
    // A rejected size arrives as 0 x 0; the application's own size then stays, while the flag
    // below still counts.
    if (state->width > 0 && state->height > 0) {
        g_windowedSize = Size(static_cast<float>(state->width), static_cast<float>(state->height));
        app.setFrameSize(state->width, state->height);
    }
    app.setFullscreen(app.isFullscreen() || state->fullscreen);
}

} // namespace

int Application::run() {
    return DesktopLoop::run(*this);
}

int DesktopLoop::run(Application& app) {
    bool headless = app.isHeadless();
    // Failing to get a display is no error for the run: it goes on headless, and the matching quit
    // at the end is skipped.
    if (!headless && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("DesktopLoop: no display (%s); running without a window", SDL_GetError());
        headless = true;
    }
    if (!headless) {
        // Must come before the lines below, which copy the size and full-screen flag that this may
        // change.
        recallWindow(app);
    }
    g_fullscreen = app.isFullscreen();
    g_renderer = app.getRendererMode();
    GLView::setDefaultFrameSize(app.getFrameSize());
    // Registered before the launch, so a view the game makes while launching gets a real window.
    GLView::setDefaultFactory(headless ? nullptr : &openWindow);
    app.initGLContextAttrs();

    int status = 0;
    if (!app.applicationDidFinishLaunching()) {
        log("DesktopLoop: the application did not finish launching");
        status = 1;
    } else {
        status = headless ? runHeadless(app) : runWindowed(app);
    }

    // The engine goes down while SDL's video is still up, as its window and cursors depend on it.
    shutdownEngine();
    GLView::setDefaultFactory(nullptr);
    if (!headless) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    return status;
}

} // namespace engine

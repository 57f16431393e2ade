/*
 * Runs the application from SDL setup to shutdown, with a window or without. `run` recalls the
 * remembered window, installs the view factory, launches the application and picks one of two
 * loops. The windowed loop drains SDL events through `EventPump`, steps the director by the
 * measured time and sleeps off what is left of the interval; the headless loop just steps the
 * director. Either loop ends when the director is ending or the frame limit is reached. The two
 * globals carry the window choice from the setup to the factory and the pump, so they must be set
 * before the launch.
 */
#include "engine/platform/DesktopLoop.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLViewDesktop.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PointerCursor.h"
#include "engine/platform/Shutdown.h"
#include "engine/platform/WindowMemory.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace engine {

namespace {

// The factory takes just a name and a size, so the full screen choice reaches `openWindow` through
// here.
bool g_fullscreen = false;
// The size to go back to from full screen, for a run that opens full screen and has no windowed
// size of its own yet.
Size g_windowedSize;

GLView* openWindow(const std::string& viewName, const Size& frameSize) {
    return GLViewDesktop::create(viewName, frameSize, g_fullscreen);
}

// Keys without a counterpart come back as KEY_NONE, which both key events drop.
KeyCode keyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::KEY_BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::KEY_ENTER;
    case SDLK_SPACE:
        return KeyCode::KEY_SPACE;
    case SDLK_BACKSPACE:
        return KeyCode::KEY_BACKSPACE;
    case SDLK_TAB:
        return KeyCode::KEY_TAB;
    case SDLK_MENU:
        return KeyCode::KEY_MENU;
    case SDLK_LEFT:
        return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT:
        return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP:
        return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN:
        return KeyCode::KEY_DOWN_ARROW;
    default:
        break;
    }
    // SDL's letter keycodes are consecutive, so the distance from SDLK_a carries over: SDLK_c
    // gives KEY_A + 2. This holds only while KeyCode keeps its letters consecutive too.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    }
    // The same offset for the digit row, SDLK_7 giving KEY_0 + 7. Keypad digits have keycodes
    // outside this range and end as KEY_NONE.
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    }
    return KeyCode::KEY_NONE;
}

// Held down, these repeat: the focus walks on along a row.
bool repeats(KeyCode key) {
    return key == KeyCode::KEY_LEFT_ARROW || key == KeyCode::KEY_RIGHT_ARROW ||
           key == KeyCode::KEY_UP_ARROW || key == KeyCode::KEY_DOWN_ARROW ||
           key == KeyCode::KEY_TAB;
}

// The system's arrow and hand, shown as the game asks.
class CursorShapes {
public:
    CursorShapes()
        : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
          hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {
        // The sink captures `this`, so it must not outlive the object. A cursor SDL could not
        // create is null, and asking for it leaves the current one showing.
        PointerCursor::setSink([this](CursorShape shape) {
            SDL_Cursor* cursor = shape == CursorShape::HAND ? hand_ : arrow_;
            if (cursor != nullptr) {
                SDL_SetCursor(cursor);
            }
        });
    }
    ~CursorShapes() {
        // The sink goes first, so no later request can reach a freed cursor.
        PointerCursor::reset();
        for (SDL_Cursor* c : {arrow_, hand_}) {
            if (c != nullptr) {
                SDL_FreeCursor(c);
            }
        }
    }
    // A copy would free the same two cursors again, and the sink would still point at the first
    // object.
    CursorShapes(const CursorShapes&) = delete;
    CursorShapes& operator=(const CursorShapes&) = delete;

private:
    SDL_Cursor* arrow_;
    SDL_Cursor* hand_;
};

// Turns window events into touches, keys and app state changes.
class EventPump {
public:
    explicit EventPump(Application& app) : app_(app) {}

    // Touches and keys are dispatched while the queue drains, hover after it. Three motions in one
    // poll with the button down give three touch moves but one mouse move, at the last place.
    void poll() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            handle(e);
        }
        // The pointer's place once a poll: hover needs no more, and a fast mouse sends hundreds.
        if (moved_) {
            moved_ = false;
            Director::getInstance()->getEventDispatcher()->dispatchMouseMove(pointer_.x,
                                                                             pointer_.y);
        }
    }

    // The window's size the last time it was not full screen.
    const Size& windowedSize() const { return windowedSize_; }
    // Gives the pump a size before the first resize event; at zero, leaving full screen would skip
    // restoring the window.
    void setWindowedSize(const Size& size) { windowedSize_ = size; }

private:
    Vec2 toDesign(int x, int y) const {
        GLView* view = Director::getInstance()->getOpenGLView();
        return view ? view->convertFramePixelToDesign(float(x), float(y))
                    : Vec2(float(x), float(y));
    }

    // Minimising and the system's own background event can both report one change; the flag lets
    // the application hear it once.
    void background() {
        if (!inBackground_) {
            inBackground_ = true;
            app_.applicationDidEnterBackground();
        }
    }

    // Shown and maximised also arrive for a window that never went to the background, and then
    // nothing is sent.
    void foreground() {
        if (inBackground_) {
            inBackground_ = false;
            app_.applicationWillEnterForeground();
        }
    }

    void handle(const SDL_Event& e) {
        Director* director = Director::getInstance();
        EventDispatcher* dispatcher = director->getEventDispatcher();
        switch (e.type) {
        case SDL_QUIT:
            director->end();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            foreground();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                director->end();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                background();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                foreground();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (GLView* view = director->getOpenGLView()) {
                    view->setFrameSize(float(e.window.data1), float(e.window.data2));
                    // Sizes reported in full screen are the display's, and keeping them would lose
                    // the size to return to.
                    if (!view->isFullscreen()) {
                        windowedSize_ = Size(float(e.window.data1), float(e.window.data2));
                    }
                }
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pressed_ = true;
                Vec2 p = toDesign(e.button.x, e.button.y);
                dispatcher->dispatchTouchBegan(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            pointer_ = toDesign(e.motion.x, e.motion.y);
            moved_ = true;
            // A drag gets each motion at once, not just the last of the poll, so the touch keeps
            // its whole path.
            if (pressed_) {
                dispatcher->dispatchTouchMoved(pointer_.x, pointer_.y);
            }
            break;
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports the opposite sign, so a preciseY of -2 is turned
            // back into 2.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Vec2 p = toDesign(e.wheel.mouseX, e.wheel.mouseY);
            dispatcher->dispatchMouseScroll(p.x, p.y, flip * e.wheel.preciseX,
                                            flip * e.wheel.preciseY);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not seen here is dropped, so a touch ends only after it
            // began.
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                Vec2 p = toDesign(e.button.x, e.button.y);
                dispatcher->dispatchTouchEnded(p.x, p.y);
            }
            break;
        case SDL_KEYDOWN: {
            // F11 is taken before the key mapping and does not reach the game. Its repeats are
            // swallowed, or holding it would flip the window back and forth.
            if (e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) {
                    toggleFullscreen();
                }
                break;
            }
            KeyCode key = keyFor(e.key.keysym.sym);
            // A held Enter gives one press, a held arrow one for each repeat SDL sends.
            if (key != KeyCode::KEY_NONE && (!e.key.repeat || repeats(key))) {
                dispatcher->dispatchKeyPressed(key, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            }
            break;
        }
        case SDL_KEYUP: {
            KeyCode key = keyFor(e.key.keysym.sym);
            if (key != KeyCode::KEY_NONE) {
                dispatcher->dispatchKeyReleased(key, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            }
            break;
        }
        default:
            break;
        }
    }

    void toggleFullscreen() {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (view == nullptr) {
            return;
        }
        // Read before the switch, because afterwards the view answers with the new state.
        const bool leaving = view->isFullscreen();
        // The size is put back only after full screen was really left, and only if a usable size
        // is known.
        if (view->setFullscreen(!leaving) && leaving && view->getWindow() != nullptr &&
            windowedSize_.width >= 1.f && windowedSize_.height >= 1.f) {
            // Not every video driver puts the window back as it was.
            SDL_SetWindowSize(view->getWindow(), static_cast<int>(windowedSize_.width),
                              static_cast<int>(windowedSize_.height));
        }
    }

    Application& app_;
    bool pressed_ = false;
    bool inBackground_ = false;
    bool moved_ = false;
    Vec2 pointer_;
    Size windowedSize_;
};

// There is no clock and no sleep here, so frames run as fast as they can. A limit of 3 runs frames
// 0, 1 and 2; a limit of 0 runs until the director ends.
int runHeadless(Application& app) {
    Director* director = Director::getInstance();
    unsigned long limit = app.getFrameLimit();
    for (unsigned long frame = 0; !director->isEnding(); ++frame) {
        if (limit != 0 && frame >= limit) {
            break;
        }
        director->mainLoop();
    }
    return 0;
}

int runWindowed(Application& app) {
    Director* director = Director::getInstance();
    // Drawing into the view's window; it goes before the window does, at the end of the loop.
    std::unique_ptr<Renderer> renderer;
    if (GLView* view = director->getOpenGLView(); view != nullptr && view->getWindow() != nullptr) {
        renderer = Renderer::createForWindow(view->getWindow());
        director->setSceneRenderer(renderer.get());
    }
    // Declared after `renderer` and so destroyed before it: the director lets go of its raw
    // pointer while the renderer still exists, whichever way the function is left.
    struct Detach {
        ~Detach() { Director::getInstance()->setSceneRenderer(nullptr); }
    } detach;
    CursorShapes cursors;
    EventPump pump(app);
    if (GLView* view = director->getOpenGLView()) {
        // A view that opened full screen has the display's size, so the size from `recallWindow`
        // stands in for it.
        pump.setWindowedSize(view->isFullscreen() ? g_windowedSize : view->getFrameSize());
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    unsigned long frames = 0;
    while (!director->isEnding()) {
        pump.poll();
        // A close or quit event in this poll ends the run without one more frame.
        if (director->isEnding()) {
            break;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        // The cap keeps a stall from becoming one huge step: after 2.5 seconds without a frame the
        // game advances by 0.1.
        double dt =
            std::min(static_cast<double>(now - last) / frequency, DesktopLoop::MAX_FRAME_TIME);
        last = now;
        director->mainLoop(static_cast<float>(dt));
        // Counted after the frame, so a limit of 5 stops once the fifth has run. With no limit
        // nothing is counted.
        if (app.getFrameLimit() != 0 && ++frames >= app.getFrameLimit()) {
            break;
        }
        // `now` was read before the frame, so its work comes off the wait: at an interval of 1/60
        // s, 6 ms of work leaves about 10.7 ms.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        double wait = director->getAnimationInterval() - spent;
        if (director->isAnimationStopped()) {
            wait = 0.05; // in the background: just keep the window answering
        }
        // Anything up to a millisecond is not slept. The cast below drops the fraction, so 10.7 ms
        // asks for 10 and the loop tends to wake early, not late.
        if (wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    if (GLView* view = director->getOpenGLView(); view != nullptr && app.remembersWindow()) {
        // The windowed size is stored even when the run ends in full screen; the flag beside it
        // says which of the two to open next time.
        const Size size = pump.windowedSize();
        rememberWindowState(*KeyValueStore::getInstance(),
                            WindowState{static_cast<int>(size.width), static_cast<int>(size.height),
                                        view->isFullscreen()});
    }
    return 0;
}

// The window as the last run left it, unless the command line asked for a size; asking for full
// screen still takes the remembered size for when the player leaves it.
void recallWindow(Application& app) {
    // Set before the early returns, so there is a size to go back to even when nothing is
    // recalled.
    g_windowedSize = app.getFrameSize();
    if (!app.remembersWindow() || app.isFrameSizeSet()) {
        return;
    }
    const std::optional<WindowState> state = recallWindowState(*KeyValueStore::getInstance());
    if (!state) {
        return;
    }
    // A state without a usable size still passes on its full screen flag below.
    if (state->width > 0 && state->height > 0) {
        g_windowedSize = Size(static_cast<float>(state->width), static_cast<float>(state->height));
        app.setFrameSize(state->width, state->height);
    }
    // The remembered flag can turn full screen on but cannot cancel a request for it.
    app.setFullscreen(app.isFullscreen() || state->fullscreen);
}

} // namespace

int DesktopLoop::run(Application& app) {
    bool headless = app.isHeadless();
    // A failed start of video is not fatal. Setting `headless` also skips the matching quit at the
    // end, which keeps SDL's count of starts and quits even.
    if (!headless && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("DesktopLoop: no display (%s); running without a window", SDL_GetError());
        headless = true;
    }
    if (!headless) {
        // Must come before the next lines, which read the size and the full screen flag it may
        // change.
        recallWindow(app);
    }
    g_fullscreen = app.isFullscreen();
    GLView::setDefaultFrameSize(app.getFrameSize());
    GLView::setDefaultFactory(headless ? nullptr : &openWindow);
    app.initGLContextAttrs();

    int status = 0;
    // A failed launch skips the loop but still passes through the shutdown below, and returns 1.
    if (!app.applicationDidFinishLaunching()) {
        log("DesktopLoop: the application did not finish launching");
        status = 1;
    } else {
        status = headless ? runHeadless(app) : runWindowed(app);
    }

    // The engine goes down while SDL's video is still up, since windows must be destroyed before
    // their subsystem quits.
    shutdownEngine();
    GLView::setDefaultFactory(nullptr);
    if (!headless) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    return status;
}

} // namespace engine

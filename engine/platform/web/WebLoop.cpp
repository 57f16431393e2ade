#include "engine/platform/web/WebLoop.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Shutdown.h"
#include "engine/platform/ContentParts.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LoadingScreen.h"
#include "engine/platform/web/GLViewWeb.h"
#include "engine/platform/web/WebPlatformBridge.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EventDispatcher.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

namespace {

// Animation frames come a little unevenly: one this early still counts as due.
constexpr double kEarlyMs = 4.0;

// profile.js copies the profile's folder to the browser's storage, one copy at a time.
EM_JS(void, saveProfileToBrowser, (), { Module.gloamdeckSaveProfile(); });
// The page shows that the game has ended and offers to start it again.
EM_JS(void, tellPageTheGameEnded, (), {
    if (Module.gloamdeckEnded) {
        Module.gloamdeckEnded();
    }
});

// What the page can see of the loop (tests and the frame-cost script read it): animation-frame
// callbacks run, frames presented, and how often the loop went to sleep; and where the design
// area lies in the frame (pixels: the frame's size, then the area's left, top, right, bottom).
EM_JS(void, countFrames, (int callbacks, int presents, int sleeps),
      { Module.gloamdeckFrames = {callbacks : callbacks, presented : presents, sleeps : sleeps}; });
EM_JS(void, tellPageTheFit,
      (float frameWidth, float frameHeight, float left, float top, float right, float bottom), {
          Module.gloamdeckView = {
              frame : [ frameWidth, frameHeight ],
              design : [ left, top, right, bottom ]
          };
      });

// The content parts the page fetches after the first screen, in the order it fetches them
// (Module.gloamdeckContent.pending); the page names an arrived one by its place in that list.
EM_JS(char*, pendingPartsText, (), {
    var text = (Module.gloamdeckContent && Module.gloamdeckContent.pending || []).join(' ');
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, tellPageWhatWaits, (const char* part), {
    if (Module.gloamdeckWaiting) {
        Module.gloamdeckWaiting(UTF8ToString(part));
    }
});

std::vector<std::string> pendingParts() {
    char* text = pendingPartsText();
    std::vector<std::string> parts;
    std::istringstream words(text);
    for (std::string part; words >> part;) {
        parts.push_back(part);
    }
    free(text);
    return parts;
}

GLView* openCanvas(const std::string& viewName, const Size&) {
    return GLViewWeb::create(viewName);
}

class Loop {
public:
    explicit Loop(Application& app) : app_(app) {}

    bool start() {
        Director* director = Director::getInstance();
        GLView* view = director->getOpenGLView();
        if (view == nullptr || view->getWindow() == nullptr) {
            log("WebLoop: no canvas to draw on");
            return false;
        }
        renderer_ = Renderer::createForWindow(view->getWindow());
        director->setSceneRenderer(renderer_.get());
        Renderer::setPresentObserver([this](Renderer&) {
            ++presents_;
            publish();
        });
        // Whatever SDL hears from the page (a pointer, a key, a resize) wakes the loop, and so
        // does work posted for the main thread between frames.
        SDL_AddEventWatch(
            [](void* self, SDL_Event* e) {
                // Except the marker SDL queues at every poll, which would wake it every frame.
                if (e->type != SDL_POLLSENTINEL) {
                    static_cast<Loop*>(self)->requestFrame();
                }
                return 0;
            },
            this);
        MainThreadQueue::getInstance()->setWakeHandler([this] { requestFrame(); });
        requestFrame();
        return true;
    }

    void requestFrame() {
        if (frameRequested_ || ended_) {
            return;
        }
        cancelTimer();
        frameRequested_ = true;
        emscripten_request_animation_frame(
            [](double, void* self) {
                // The page's clock now, not the frame's start that the browser passes: that can
                // lie before a timeout that asked for the frame, and the timer would not be due.
                static_cast<Loop*>(self)->frame(emscripten_get_now());
                return EM_FALSE; // one frame; the next is asked for when it is needed
            },
            this);
    }

    void expectParts(std::vector<std::string> parts) {
        parts_ = parts;
        ContentParts::expect(std::move(parts),
                             [](const std::string& part) { tellPageWhatWaits(part.c_str()); });
    }

    // The page's own screen over the game (the request to turn a phone) pauses it as a hidden
    // tab does, until it goes.
    void setCovered(bool covered) {
        covered_ = covered;
        updateBackground();
        requestFrame();
    }

    void browserBack() {
        ++pendingBackKeys_;
        requestFrame();
    }

    void contentArrived(int index) {
        if (index >= 0 && index < int(parts_.size())) {
            ContentParts::arrived(parts_[size_t(index)]);
        }
        // Music asked for before its file arrived starts now.
        if (AudioBackend* audio = AudioEngine::backend()) {
            audio->contentArrived();
        }
        requestFrame();
    }

private:
    void frame(double now) {
        frameRequested_ = false;
        ++callbacks_;
        Director* director = Director::getInstance();
        if (asleep_) {
            // The time slept, in full and before the input that ended it, as on the desktop:
            // nothing moved meanwhile, so only the timers see it.
            asleep_ = false;
            if (!director->isAnimationStopped() && lastFrame_ >= 0) {
                director->mainLoop(static_cast<float>(std::max(now - lastFrame_, 0.0) / 1000.0));
            }
            lastFrame_ = now;
        }
        SDL_Event e;
        bool input = false;
        while (SDL_PollEvent(&e)) {
            handle(e);
            input = true;
        }
        EventDispatcher* dispatcher = director->getEventDispatcher();
        for (; pendingBackKeys_ > 0; --pendingBackKeys_) {
            dispatcher->dispatchKeyPressed(KeyCode::KEY_BACK);
            dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
        }
        if (director->isEnding()) {
            finish();
            return;
        }
        // While only endless loops move, frames come at the ambient rate; input gets its own.
        const bool due = input || lastFrame_ < 0 ||
                         now - lastFrame_ >= director->frameInterval() * 1000.0 - kEarlyMs;
        if (director->needsFrame() && due) {
            const double dt = lastFrame_ < 0
                                  ? director->getAnimationInterval()
                                  : std::min((now - lastFrame_) / 1000.0, WebLoop::kMaxFrameTime);
            lastFrame_ = now;
            director->mainLoop(static_cast<float>(std::max(dt, 0.0)));
            if (director->isEnding()) {
                finish();
                return;
            }
        }
        if (director->needsFrame()) {
            requestFrame();
        } else {
            sleep();
        }
        publish();
    }

    // Nothing to draw: no animation frames until input or a post wakes the loop, or the next
    // timer falls due. A hidden tab's stopped loop has no timers and waits for the page to show.
    void sleep() {
        Director* director = Director::getInstance();
        asleep_ = true;
        ++sleeps_;
        if (lastFrame_ < 0) {
            lastFrame_ = emscripten_get_now();
        }
        if (frameRequested_) {
            return; // something SDL heard during the frame wants the next one already
        }
        const double due = director->secondsUntilNextTimer();
        if (std::isfinite(due)) {
            timer_ = emscripten_set_timeout(
                [](void* self) {
                    auto* loop = static_cast<Loop*>(self);
                    loop->timer_ = 0;
                    loop->requestFrame();
                },
                std::ceil(std::max(due, 0.0) * 1000.0), this);
        }
    }

    void cancelTimer() {
        if (timer_ != 0) {
            emscripten_clear_timeout(timer_);
            timer_ = 0;
        }
    }

    void publish() const {
        countFrames(callbacks_, presents_, sleeps_);
        if (GLView* view = Director::getInstance()->getOpenGLView()) {
            const DesignFit fit = view->getDesignFit();
            tellPageTheFit(view->getFrameSize().width, view->getFrameSize().height, fit.left(),
                           fit.top(), fit.right(), fit.bottom());
        }
    }

    Vec2 toDesign(Vec2 frame) const {
        GLView* view = Director::getInstance()->getOpenGLView();
        return view ? view->convertFramePixelToDesign(frame.x, frame.y) : frame;
    }

    Vec2 fromPage(float x, float y) const {
        auto* view = static_cast<GLViewWeb*>(Director::getInstance()->getOpenGLView());
        return toDesign(view ? view->pagePointToFrame(x, y) : Vec2(x, y));
    }

    Vec2 fromFinger(float x, float y) const {
        GLView* view = Director::getInstance()->getOpenGLView();
        const Size frame = view ? view->getFrameSize() : Size(1.f, 1.f);
        return toDesign(Vec2(x * frame.width, y * frame.height));
    }

    void handle(const SDL_Event& e) {
        Director* director = Director::getInstance();
        EventDispatcher* dispatcher = director->getEventDispatcher();
        switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_HIDDEN:
                hidden_ = true;
                updateBackground();
                break;
            case SDL_WINDOWEVENT_SHOWN:
                hidden_ = false;
                updateBackground();
                break;
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (auto* view = static_cast<GLViewWeb*>(director->getOpenGLView())) {
                    view->syncFrameSize();
                }
                break;
            default:
                break;
            }
            break;
        // The mouse is touch 0 unless a finger already is; SDL's copies of fingers as mouse
        // events are switched off.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && touch_ == Touching::None) {
                touch_ = Touching::Mouse;
                Vec2 p = fromPage(float(e.button.x), float(e.button.y));
                dispatcher->dispatchTouchBegan(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (touch_ == Touching::Mouse) {
                Vec2 p = fromPage(float(e.motion.x), float(e.motion.y));
                dispatcher->dispatchTouchMoved(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && touch_ == Touching::Mouse) {
                touch_ = Touching::None;
                Vec2 p = fromPage(float(e.button.x), float(e.button.y));
                dispatcher->dispatchTouchEnded(p.x, p.y);
            }
            break;
        // The first finger down is the game's touch until it lifts; other fingers are ignored.
        case SDL_FINGERDOWN:
            if (touch_ == Touching::None) {
                touch_ = Touching::Finger;
                finger_ = e.tfinger.fingerId;
                Vec2 p = fromFinger(e.tfinger.x, e.tfinger.y);
                dispatcher->dispatchTouchBegan(p.x, p.y);
            }
            break;
        case SDL_FINGERMOTION:
            if (touch_ == Touching::Finger && e.tfinger.fingerId == finger_) {
                Vec2 p = fromFinger(e.tfinger.x, e.tfinger.y);
                dispatcher->dispatchTouchMoved(p.x, p.y);
            }
            break;
        case SDL_FINGERUP:
            if (touch_ == Touching::Finger && e.tfinger.fingerId == finger_) {
                touch_ = Touching::None;
                Vec2 p = fromFinger(e.tfinger.x, e.tfinger.y);
                dispatcher->dispatchTouchEnded(p.x, p.y);
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && isBackKey(e.key.keysym.sym)) {
                dispatcher->dispatchKeyPressed(KeyCode::KEY_BACK);
            }
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) {
                dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
            }
            break;
        default:
            break;
        }
    }

    void updateBackground() {
        const bool background = hidden_ || covered_;
        if (background == inBackground_) {
            return;
        }
        inBackground_ = background;
        if (background) {
            app_.applicationDidEnterBackground();
            return;
        }
        app_.applicationWillEnterForeground();
        // A page coming back may have lost its canvas's pixels: show them again.
        if (renderer_) {
            renderer_->windowExposed();
        }
    }

    static bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

    void finish() {
        ended_ = true;
        cancelTimer();
        Renderer::setPresentObserver(nullptr);
        MainThreadQueue::getInstance()->setWakeHandler(nullptr);
        Director::getInstance()->setSceneRenderer(nullptr);
        renderer_.reset();
        shutdownEngine();
        GLView::setDefaultFactory(nullptr);
        tellPageTheGameEnded();
    }

    enum class Touching { None, Mouse, Finger };

    Application& app_;
    std::unique_ptr<Renderer> renderer_;
    Touching touch_ = Touching::None;
    SDL_FingerID finger_ = 0;
    int pendingBackKeys_ = 0;
    std::vector<std::string> parts_;
    // The page's clock (ms) when the director last advanced; -1 before the first frame.
    double lastFrame_ = -1;
    long timer_ = 0;
    int callbacks_ = 0;
    int presents_ = 0;
    int sleeps_ = 0;
    bool frameRequested_ = false;
    bool asleep_ = false;
    bool inBackground_ = false;
    bool hidden_ = false;
    bool covered_ = false;
    bool ended_ = false;
};

Loop* g_loop = nullptr;

} // namespace

int Application::run() {
    return WebLoop::run(*this);
}

int WebLoop::run(Application& app) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("WebLoop: no video in this browser (%s)", SDL_GetError());
        return 1;
    }
    PlatformBridge::set(std::make_unique<WebPlatformBridge>());
    // The page shows its loading screen until the title is up.
    setPlatformCoversLoadingScreen(true);
    static Loop loop(app);
    g_loop = &loop;
    loop.expectParts(pendingParts());
    // Each committed flush of the profile is copied to the browser's lasting storage.
    KeyValueStore::setCommitHook([] { saveProfileToBrowser(); });
    GLView::setDefaultFrameSize(app.getFrameSize());
    GLView::setDefaultFactory(&openCanvas);
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        log("WebLoop: the application did not finish launching");
        return 1;
    }
    if (!loop.start()) {
        return 1;
    }
    // Back to the browser; main's objects (the application among them) stay as they are.
    emscripten_exit_with_live_runtime();
    return 0;
}

} // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void gloamdeck_browser_back() {
    if (engine::g_loop != nullptr) {
        engine::g_loop->browserBack();
    }
}

EMSCRIPTEN_KEEPALIVE void gloamdeck_content_arrived(int index) {
    if (engine::g_loop != nullptr) {
        engine::g_loop->contentArrived(index);
    }
}

EMSCRIPTEN_KEEPALIVE void gloamdeck_set_covered(int covered) {
    if (engine::g_loop != nullptr) {
        engine::g_loop->setCovered(covered != 0);
    }
}

} // extern "C"

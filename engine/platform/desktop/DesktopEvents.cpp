/*
 * Sorts SDL events into touches, scrolls, key presses, life-cycle calls and view changes, and
 * passes them to the dispatcher, the application, the view and the renderer. Events are passed on
 * as they are handled, except hover: a motion only stores the pointer's place and raises a flag,
 * which poll() turns into one dispatch once the queue is empty. A caller that uses handle() alone
 * must therefore still call poll() for hover to go out. The pressed and background flags pair up
 * begin with end and enter with leave.
 */
#include "engine/platform/desktop/DesktopEvents.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

namespace {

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
    // Letters and digits are mapped by offset, so both enums must keep them in unbroken runs:
    // SDLK_c is 2 past SDLK_a and becomes KEY_A + 2.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    }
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

// Window pixels to design points, through the view's even fit.
Vec2 toDesign(int x, int y) {
    GLView* view = Director::getInstance()->getOpenGLView();
    // Without a view there is no fit to apply, and the window pixels pass through unchanged.
    return view ? view->convertFramePixelToDesign(float(x), float(y)) : Vec2(float(x), float(y));
}

} // namespace

void DesktopEvents::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e);
    }
    // The pointer's place once a poll: hover needs no more, and a fast mouse sends hundreds.
    if (moved_) {
        moved_ = false;
        Director::getInstance()->getEventDispatcher()->dispatchMouseMove(pointer_.x, pointer_.y);
    }
}

void DesktopEvents::background() {
    // Minimising and the system's own notice can both report the same change; the flag lets the
    // application hear it once.
    if (!inBackground_) {
        inBackground_ = true;
        app_.applicationDidEnterBackground();
    }
}

void DesktopEvents::foreground() {
    // A window's first showing also leads here, and is ignored because no background call came
    // before it.
    if (inBackground_) {
        inBackground_ = false;
        app_.applicationWillEnterForeground();
    }
}

void DesktopEvents::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        Director::getInstance()->end();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        background();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        foreground();
        break;
    case SDL_WINDOWEVENT:
        handleWindow(e.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        handleMouse(e);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(e.key);
        break;
    default:
        break; // a wake-up from another thread needs no handling
    }
}

void DesktopEvents::handleWindow(const SDL_WindowEvent& e) {
    Director* director = Director::getInstance();
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        director->end();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        background();
        break;
    // One restore can bring several of these in a row; foreground() acts on the first and drops
    // the rest.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        foreground();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The design size stays; the renderer fits it into the new frame on the next frame.
        // The window's surface is a new one even when the size came back the same (a window
        // manager placing the window after full screen), so nothing of the last frame is there.
        if (renderer_ != nullptr) {
            renderer_->invalidate();
        }
        if (GLView* view = director->getOpenGLView()) {
            view->setFrameSize(float(e.data1), float(e.data2));
            // Full-screen sizes are kept out, so windowedSize_ stays the size to return to and the
            // one the loop stores at exit.
            if (!view->isFullscreen()) {
                windowedSize_ = Size(float(e.data1), float(e.data2));
            }
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (renderer_ != nullptr) {
            renderer_->windowExposed();
        }
        break;
    default:
        break;
    }
}

void DesktopEvents::handleMouse(const SDL_Event& e) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            // Kept until the button comes up, so motion in between counts as a drag.
            pressed_ = true;
            Vec2 p = toDesign(e.button.x, e.button.y);
            dispatcher->dispatchTouchBegan(p.x, p.y);
        }
        break;
    case SDL_MOUSEMOTION:
        // The place is stored for hover whether or not the button is down, while a drag also goes
        // out at once, for each motion, so no point along its path is lost.
        pointer_ = toDesign(e.motion.x, e.motion.y);
        moved_ = true;
        if (pressed_) {
            dispatcher->dispatchTouchMoved(pointer_.x, pointer_.y);
        }
        break;
    case SDL_MOUSEWHEEL: {
        // With flipped scrolling SDL reports the opposite sign, so a preciseY of 1.5 is passed on
        // as -1.5 and both settings reach the game in one convention.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        Vec2 p = toDesign(e.wheel.mouseX, e.wheel.mouseY);
        dispatcher->dispatchMouseScroll(p.x, p.y, flip * e.wheel.preciseX, flip * e.wheel.preciseY);
        break;
    }
    case SDL_MOUSEBUTTONUP:
        // A release whose press was not seen here is dropped, so a touch ends only after it began.
        if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
            pressed_ = false;
            Vec2 p = toDesign(e.button.x, e.button.y);
            dispatcher->dispatchTouchEnded(p.x, p.y);
        }
        break;
    default:
        break;
    }
}

void DesktopEvents::handleKey(const SDL_KeyboardEvent& e) {
    // F11 stops here for press and release alike, so the game hears neither. Repeats are skipped,
    // or holding the key would switch back and forth.
    if (e.keysym.sym == SDLK_F11) {
        if (e.type == SDL_KEYDOWN && !e.repeat) {
            toggleFullscreen();
        }
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const KeyCode key = keyFor(e.keysym.sym);
    if (key == KeyCode::KEY_NONE) {
        return;
    }
    const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    if (e.type == SDL_KEYDOWN) {
        // A held key outside the repeating set is reported once; its release is passed on below
        // without this test.
        if (!e.repeat || repeats(key)) {
            dispatcher->dispatchKeyPressed(key, shift);
        }
    } else {
        dispatcher->dispatchKeyReleased(key, shift);
    }
}

void DesktopEvents::toggleFullscreen() {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (view == nullptr) {
        return;
    }
    // Read before the switch, because setFullscreen() changes the answer.
    const bool leaving = view->isFullscreen();
    // The switch itself runs in both directions; the tests after it only decide whether the old
    // size is put back. That needs a successful leave and a stored size of at least one pixel each
    // way.
    if (view->setFullscreen(!leaving) && leaving && view->getWindow() != nullptr &&
        windowedSize_.width >= 1.f && windowedSize_.height >= 1.f) {
        // Not every video driver puts the window back as it was.
        SDL_SetWindowSize(view->getWindow(), static_cast<int>(windowedSize_.width),
                          static_cast<int>(windowedSize_.height));
    }
}

} // namespace engine

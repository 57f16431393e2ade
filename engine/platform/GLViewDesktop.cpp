/*
 * Owns the SDL window behind a view and keeps the view's frame size equal to the window's.
 * `create` opens the window through `initWindow`, and `setFullscreen` and `initWindow` both finish
 * by reading the real size back. Once `end` has run, `window_` is null and the remaining methods
 * do nothing or answer false.
 */
#include "engine/platform/GLViewDesktop.h"

#include "engine/base/Log.h"
#include "engine/platform/WindowIcon.h"

#include <SDL.h>

namespace engine {

GLViewDesktop* GLViewDesktop::create(const std::string& viewName, const Size& frameSize,
                                     bool fullscreen) {
    return finishCreate(new (std::nothrow) GLViewDesktop(), [&](GLViewDesktop* v) {
        return v->initWindow(viewName, frameSize, fullscreen);
    });
}

bool GLViewDesktop::initWindow(const std::string& viewName, const Size& frameSize,
                               bool fullscreen) {
    if (!initWithName(viewName, frameSize)) {
        return false;
    }
    GLContextAttrs attrs = getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
    // Desktop full screen keeps the display's current mode and stretches the window over it,
    // rather than switching resolution.
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(frameSize_.width),
                               static_cast<int>(frameSize_.height), flags);
    if (window_ == nullptr) {
        log("GLViewDesktop: cannot open a window: %s", SDL_GetError());
        return false;
    }
    setWindowIcon(window_, kIconPicture);
    // The window may not get the size asked for, above all in full screen, so the real one is
    // taken.
    syncFrameSize();
    return true;
}

GLViewDesktop::~GLViewDesktop() {
    end();
}

void GLViewDesktop::end() {
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        // Cleared so that the destructor, which calls this again after an explicit `end`, does not
        // destroy the window twice.
        window_ = nullptr;
    }
}

bool GLViewDesktop::setFullscreen(bool fullscreen) {
    if (window_ == nullptr) {
        return false;
    }
    // Zero means windowed. On failure the frame size is left alone and the caller learns of it
    // from the result.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("GLViewDesktop: cannot %s full screen: %s", fullscreen ? "enter" : "leave",
            SDL_GetError());
        return false;
    }
    log("GLViewDesktop: full screen %s", fullscreen ? "on" : "off");
    // Done at once, so the next frame need not wait for the resize event.
    syncFrameSize();
    return true;
}

bool GLViewDesktop::isFullscreen() const {
    // SDL's desktop full screen flag includes this bit, so one test covers both kinds of full
    // screen.
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GLViewDesktop::syncFrameSize() {
    if (window_ == nullptr) {
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

} // namespace engine

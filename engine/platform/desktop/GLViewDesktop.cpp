/*
 * Opens, sizes and closes the SDL window behind a view. Creation settles the size first, tries an
 * OpenGL window if the renderer mode allows one, falls back to a plain window, and only then
 * chooses the renderer for the window it got. The window stays hidden until show(). After creation
 * and after a full-screen switch the size is read back from SDL, since the platform may not grant
 * what was asked.
 */
#include "engine/platform/desktop/GLViewDesktop.h"

#include "engine/base/Log.h"
#include "engine/platform/WindowIcon.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

GLViewDesktop* GLViewDesktop::create(const std::string& viewName, const Size& frameSize,
                                     bool fullscreen, RendererMode renderer) {
    return finishCreate(new (std::nothrow) GLViewDesktop(), [&](GLViewDesktop* v) {
        return v->initWindow(viewName, frameSize, fullscreen, renderer);
    });
}

Size GLViewDesktop::fitToScreen(const Size& requested, const Size& usable) {
    // Room is the usable area less the frame allowance, but no smaller than the minimum: 1016 x
    // 1048 usable leaves 1000 x 1000.
    const float roomW = std::max(usable.width - kFrameAllowanceWidth, float(kMinWidth));
    const float roomH = std::max(usable.height - kFrameAllowanceHeight, float(kMinHeight));
    Size size = requested;
    // Too small to use: as large as the minimum asks, the same shape.
    const float grow = std::max({1.f, kMinWidth / size.width, kMinHeight / size.height});
    // A request of 240 x 240 gives max(1, 2, 1.33) = 2 and so 480 x 480. Rounding up keeps a
    // fraction from ending just below the minimum.
    if (grow > 1.f) {
        size = Size(std::ceil(size.width * grow), std::ceil(size.height * grow));
    }
    // Works on the grown size, and the tighter side decides: 2000 x 1000 in a room of 1000 x 1000
    // gives 0.5 and so 1000 x 500. Rounding down keeps it inside the room.
    const float shrink = std::min({1.f, roomW / size.width, roomH / size.height});
    if (shrink < 1.f) {
        size = Size(std::floor(size.width * shrink), std::floor(size.height * shrink));
    }
    return size;
}

Size GLViewDesktop::sizeForScreen(const Size& requested) const {
    SDL_Rect usable{};
    // When SDL can't tell the usable area of the first display, the request stands as it is.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return requested;
    }
    const Size size = fitToScreen(requested, Size(float(usable.w), float(usable.h)));
    if (size.width < requested.width || size.height < requested.height) {
        log("GLViewDesktop: a %d x %d window does not fit the screen's %d x %d; opening it at "
            "%d x %d, the same shape",
            int(requested.width), int(requested.height), usable.w, usable.h, int(size.width),
            int(size.height));
    } else if (size.width > requested.width || size.height > requested.height) {
        log("GLViewDesktop: a %d x %d window is too small to play in; opening it at %d x %d, "
            "the same shape",
            int(requested.width), int(requested.height), int(size.width), int(size.height));
    }
    return size;
}

SDL_Window* GLViewDesktop::openWindow(const std::string& viewName, const Size& size,
                                      uint32_t flags) {
    return SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            int(size.width), int(size.height), flags);
}

bool GLViewDesktop::initWindow(const std::string& viewName, const Size& frameSize, bool fullscreen,
                               RendererMode renderer) {
    if (!initWithName(viewName, frameSize)) {
        return false;
    }
    // Full screen takes the desktop's size, so fitting the request to the usable area would serve
    // no purpose.
    const Size size = fullscreen ? frameSize_ : sizeForScreen(frameSize_);
    const Uint32 flags =
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    bool withGl = windowMayUseGpu(renderer);
    if (withGl) {
        // SDL reads these attributes when it creates an OpenGL window, so they have to be set
        // before openWindow().
        GLContextAttrs attrs = getGLContextAttrs();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
        window_ = openWindow(viewName, size, flags | SDL_WINDOW_OPENGL);
        if (window_ == nullptr) {
            log("GLViewDesktop: no OpenGL window (%s)", SDL_GetError());
            // Tells chooseRenderer() below that the window it is given was made without OpenGL.
            withGl = false;
        }
    }
    // Reached with no window both when OpenGL was not wanted and when it failed; the flags differ
    // from the first try only in lacking OpenGL.
    if (window_ == nullptr) {
        window_ = openWindow(viewName, size, flags);
    }
    if (window_ == nullptr) {
        log("GLViewDesktop: cannot open a window: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    choice_ = chooseRenderer(renderer, window_, withGl);
    setWindowIcon(window_, kIconPicture);
    // The window manager may have given another size than the one asked for, and the view's fit
    // must use the real one.
    syncFrameSize();
    return true;
}

GLViewDesktop::~GLViewDesktop() {
    // Inside a destructor this runs this class's own end(), even if a class derived from it
    // overrides the method.
    end();
}

void GLViewDesktop::show() {
    if (window_ != nullptr) {
        SDL_ShowWindow(window_);
    }
}

void GLViewDesktop::end() {
    // Clearing the pointer makes a second call do nothing, so an explicit end() followed by the
    // destructor destroys the window once. A renderer drawing into the window has to be gone by
    // then.
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

bool GLViewDesktop::setFullscreen(bool fullscreen) {
    if (window_ == nullptr) {
        return false;
    }
    // The desktop kind of full screen keeps the display's mode and stretches the window over it; 0
    // asks for a normal window.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("GLViewDesktop: cannot %s full screen: %s", fullscreen ? "enter" : "leave",
            SDL_GetError());
        return false;
    }
    log("GLViewDesktop: full screen %s", fullscreen ? "on" : "off");
    // Read at once, so the caller sees the new frame size without waiting for the resize event.
    syncFrameSize();
    return true;
}

bool GLViewDesktop::isFullscreen() const {
    // Asks SDL each time, so a change made outside setFullscreen() is seen too. The desktop flag
    // includes this bit, so the test covers both kinds.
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

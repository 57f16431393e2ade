/*
 * Opens an SDL window on the page's canvas and keeps the view's frame size equal to its drawable
 * size. create() runs initCanvas() through finishCreate, and initCanvas() ends with
 * syncFrameSize(), which must run again after each resize. The layout size and the pointer
 * conversion both read the frameSize_ it sets.
 */
#include "engine/platform/web/GLViewWeb.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace engine {

namespace {
EM_JS(int, pageIsOnAPhone, (), { return Module.gloamdeckPhone ? 1 : 0; });
} // namespace

GLViewWeb* GLViewWeb::create(const std::string& viewName) {
    return finishCreate(new (std::nothrow) GLViewWeb(),
                        [&](GLViewWeb* v) { return v->initCanvas(viewName); });
}

bool GLViewWeb::initCanvas(const std::string& viewName) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    // At least 1, so a canvas measured as 0 by 0 still gets a window.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight)));
    if (!initWithName(viewName, Size(float(width), float(height)))) {
        return false;
    }
    // Resizable: SDL then keeps the canvas at the size the page's style gives it; high DPI:
    // one frame pixel per device pixel, so text stays sharp on a phone.
    window_ = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        log("GLViewWeb: cannot draw on the page's canvas: %s", SDL_GetError());
        return false;
    }
    syncFrameSize();
    return true;
}

GLViewWeb::~GLViewWeb() {
    end();
}

void GLViewWeb::end() {
    // Clearing the pointer lets the destructor call this again after an explicit end().
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void GLViewWeb::syncFrameSize() {
    if (window_ == nullptr) {
        return;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // An empty drawable leaves the last good frame size in place.
    if (w > 0 && h > 0) {
        setFrameSize(static_cast<float>(w), static_cast<float>(h));
    }
}

Size GLViewWeb::getLayoutFrameSize() const {
    // A 1080 by 2340 frame is laid out as 2340 by 1080; frameSize_ itself stays upright.
    if (pageIsOnAPhone() && frameSize_.height > frameSize_.width) {
        return Size(frameSize_.height, frameSize_.width);
    }
    return frameSize_;
}

Vec2 GLViewWeb::pagePointToFrame(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) {
        return Vec2(x, y);
    }
    // With a window 400 wide and a frame 800 wide, x = 100 becomes 200.
    return Vec2(x * frameSize_.width / float(w), y * frameSize_.height / float(h));
}

} // namespace engine

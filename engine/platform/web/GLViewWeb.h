#pragma once

#include "engine/core/GLView.h"

namespace engine {

// A view on the page's canvas. The page sizes the canvas; the frame is its size in device
// pixels and follows it as the page is resized or zoomed.
class GLViewWeb : public GLView {
public:
    // nullptr (and a log line) when the canvas cannot be drawn on.
    static GLViewWeb* create(const std::string& viewName);
    ~GLViewWeb() override;

    bool isHeadless() const override { return false; }
    SDL_Window* getWindow() const override { return window_; }
    bool isOpen() const override { return window_ != nullptr; }
    void end() override;
    // Reads the canvas's size back after the page changed it.
    void syncFrameSize();
    // A phone (the page says which devices are) is played turned: held upright, its game is laid
    // out for the turned shape, which the page asks the player for.
    Size getLayoutFrameSize() const override;
    // A point the browser reports (CSS pixels from the canvas's top left) in frame pixels.
    Vec2 pagePointToFrame(float x, float y) const;

private:
    GLViewWeb() = default;
    bool initCanvas(const std::string& viewName);

    SDL_Window* window_ = nullptr;
};

} // namespace engine

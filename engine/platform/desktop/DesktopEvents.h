#pragma once

#include "engine/base/Types.h"

#include <SDL.h>

namespace engine {

class Application;
class SceneRenderer;

// Turns window events into what the game hears: the left mouse button as touch 0 in design
// points, the pointer's moves and the wheel, keys with Shift (Escape and the back key as
// KEY_BACK, held arrows and Tab repeating), F11 toggling full screen, minimise and restore as
// background and foreground, closing as the end of the run, and resizes and uncovering for the
// view and the renderer. One event at a time, so a loop may wait for the first and take the
// rest after; the pointer's place goes out once a poll.
class DesktopEvents {
public:
    DesktopEvents(Application& app, SceneRenderer* renderer) : app_(app), renderer_(renderer) {}

    void handle(const SDL_Event& e);
    // Everything queued, then the pointer's last place if it moved.
    void poll();

    // The window's size the last time it was not full screen.
    const Size& windowedSize() const { return windowedSize_; }
    void setWindowedSize(const Size& size) { windowedSize_ = size; }

private:
    void handleWindow(const SDL_WindowEvent& e);
    void handleMouse(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void toggleFullscreen();
    void background();
    void foreground();

    Application& app_;
    SceneRenderer* renderer_;
    bool pressed_ = false;
    bool inBackground_ = false;
    bool moved_ = false;
    Vec2 pointer_;
    Size windowedSize_;
};

} // namespace engine

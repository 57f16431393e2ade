#pragma once

#include <SDL.h>

namespace engine {

class Application;
class SceneRenderer;

// Turns window events into what the game hears: the left mouse button as touch 0 in design
// points, keys (Escape and the back key as KEY_BACK), minimise and restore as background and
// foreground, closing as the end of the run, and resizes and uncovering for the view and the
// renderer. One event at a time, so a loop may wait for the first and take the rest after.
class DesktopEvents {
public:
    DesktopEvents(Application& app, SceneRenderer* renderer) : app_(app), renderer_(renderer) {}

    void handle(const SDL_Event& e);
    // Everything queued.
    void poll();

private:
    void handleWindow(const SDL_WindowEvent& e);
    void handleMouse(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void background();
    void foreground();

    Application& app_;
    SceneRenderer* renderer_;
    bool pressed_ = false;
    bool inBackground_ = false;
};

} // namespace engine

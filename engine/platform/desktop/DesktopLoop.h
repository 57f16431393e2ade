#pragma once

namespace engine {

class Application;

// The frame loop of the desktop: an SDL window (or none when headless), events through
// DesktopEvents (mouse as touches, the pointer and the wheel, keys with Shift, F11 for full
// screen, minimise and restore as background and foreground), the game's cursor shape, and the
// window remembered between runs when the application asks. Real elapsed time per frame capped
// at kMaxFrameTime while anything moves. When nothing moves and nothing is left to draw, it
// draws and presents nothing and sleeps in SDL_WaitEventTimeout until input, a post from another
// thread or the next timer; the time slept then passes in full, so timers keep their times.
// Returns 0 on a clean exit.
class DesktopLoop {
public:
    static constexpr double kMaxFrameTime = 0.1;

    static int run(Application& app);
};

} // namespace engine

#pragma once

namespace engine {

class Application;

// The frame loop of the desktop: an SDL window (or none when headless), real elapsed time per
// frame capped at MAX_FRAME_TIME, mouse as touches, Escape as the back key, minimise and restore
// as background and foreground. Besides: the pointer's moves and the wheel, Shift with keys,
// held arrows repeating, F11 toggling full screen, the game's cursor shape, and the window
// remembered between runs when the application asks. Returns 0 on a clean exit.
class DesktopLoop {
public:
    static constexpr double MAX_FRAME_TIME = 0.1;

    static int run(Application& app);
};

} // namespace engine

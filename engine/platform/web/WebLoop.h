#pragma once

namespace engine {

class Application;

// The frame loop of the browser: a frame is one animation frame the page asks for, real
// elapsed time capped at kMaxFrameTime while anything moves; the mouse and the first finger on
// the canvas as touch 0, Escape and the browser's back button as the back key, a hidden tab as
// the background. While only endless loops move, a frame runs at the director's ambient
// rate and the animation frames between pass nothing. When nothing moves and nothing is left to draw it asks for no frames: input,
// a post for the main thread or the next timer (a page timeout) wakes it, and the time slept
// then passes in full, so timers keep their times. run() hands control back to the browser and
// never returns while the page lives.
class WebLoop {
public:
    static constexpr double kMaxFrameTime = 0.1;

    static int run(Application& app);
};

} // namespace engine

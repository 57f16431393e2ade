#pragma once

#include "engine/base/Types.h"
#include "engine/platform/RendererChoice.h"

namespace engine {

// The game's application object. The platform calls it back as the app starts, goes to the
// background and comes back. There is one; constructing it registers it.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual void initGLContextAttrs() = 0;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Window options, set before run() (from the command line).
    void setFrameSize(int width, int height) {
        frameSize_ = Size(float(width), float(height));
        frameSizeSet_ = true;
    }
    Size getFrameSize() const { return frameSize_; }
    bool isFrameSizeSet() const { return frameSizeSet_; }
    void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    bool isFullscreen() const { return fullscreen_; }
    // How a window is drawn (--renderer).
    void setRendererMode(RendererMode mode) { rendererMode_ = mode; }
    RendererMode getRendererMode() const { return rendererMode_; }
    // The window opens as the last run left it (size and full screen) unless a size or full
    // screen was asked for, and is remembered in the profile's store when the game ends.
    void setRemembersWindow(bool remembers) { remembersWindow_ = remembers; }
    bool remembersWindow() const { return remembersWindow_; }
    // No window: frames at the fixed interval as fast as they compute.
    void setHeadless(bool headless) { headless_ = headless; }
    bool isHeadless() const { return headless_; }
    // Headless runs stop after this many frames (0: until Director::end()).
    void setFrameLimit(unsigned long frames) { frameLimit_ = frames; }
    unsigned long getFrameLimit() const { return frameLimit_; }

    // Starts the platform, calls back applicationDidFinishLaunching and runs frames until the
    // window closes or the director ends. Returns the process exit status. Each platform's loop
    // defines it (platform/desktop/DesktopLoop.cpp, platform/web/WebLoop.cpp).
    int run();

private:
    Size frameSize_{1136.f, 640.f};
    bool frameSizeSet_ = false;
    bool fullscreen_ = false;
    RendererMode rendererMode_ = RendererMode::Auto;
    bool remembersWindow_ = false;
    bool headless_ = false;
    unsigned long frameLimit_ = 0;
};

} // namespace engine

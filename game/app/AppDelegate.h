#pragma once

#include "engine/base/Types.h"
#include "engine/core/Application.h"

// The game's application object: fits the design resolution to the screen, starts the ad bridge
// and runs the loading screen. It has no state of its own.
class AppDelegate : public engine::Application {
public:
    static constexpr const char* kViewName = "Gloamdeck";
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops: no audio pause and no save, the profile is always saved.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design size, of 960x640, 1136x640, 1386x640 and 1024x768 in that order, whose aspect
    // is closest to the frame's; a tie keeps the earlier one.
    static engine::Size chooseDesignResolution(const engine::Size& frameSize);
};

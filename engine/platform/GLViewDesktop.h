#pragma once

#include "engine/platform/GLView.h"

namespace engine {

// A view shown in an SDL window. The frame size follows the window as it is resized.
class GLViewDesktop : public GLView {
public:
    static constexpr const char* kIconPicture = "icon/gloamdeck.png";

    // nullptr (and a log line) when no window can be opened.
    static GLViewDesktop* create(const std::string& viewName, const Size& frameSize,
                                 bool fullscreen);
    ~GLViewDesktop() override;

    bool isHeadless() const override { return false; }
    SDL_Window* getWindow() const override { return window_; }
    bool isOpen() const override { return window_ != nullptr; }
    void end() override;
    bool setFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;
    // Reads the window's size back after the platform changed it.
    void syncFrameSize();

private:
    GLViewDesktop() = default;
    bool initWindow(const std::string& viewName, const Size& frameSize, bool fullscreen);

    SDL_Window* window_ = nullptr;
};

} // namespace engine

#pragma once

#include "engine/core/GLView.h"
#include "engine/platform/RendererChoice.h"

namespace engine {

// A view shown in an SDL window. The frame size follows the window as it is resized.
//
// The window is made hidden, for the renderer chosen before it exists (an OpenGL window only
// where a GPU may draw it), so it is mapped once: the desktop loop draws the first frame into
// it and then shows it.
class GLViewDesktop : public GLView {
public:
    // Below this a window shows nothing useful.
    static constexpr int kMinWidth = 480;
    static constexpr int kMinHeight = 320;
    // Room left on the screen for the window manager's frame and title bar.
    static constexpr int kFrameAllowanceWidth = 16;
    static constexpr int kFrameAllowanceHeight = 48;
    static constexpr const char* kIconPicture = "icon/gloamdeck.png";

    // nullptr (and a log line) when no window can be opened.
    static GLViewDesktop* create(const std::string& viewName, const Size& frameSize,
                                 bool fullscreen, RendererMode renderer = RendererMode::Auto);
    ~GLViewDesktop() override;

    // A requested window size that fits the screen's usable area, with room for the window's
    // frame, and is at least the minimum, keeping its shape. The size itself when it fits.
    static Size fitToScreen(const Size& requested, const Size& usable);

    bool isHeadless() const override { return false; }
    SDL_Window* getWindow() const override { return window_; }
    bool isOpen() const override { return window_ != nullptr; }
    void end() override;
    // Maps the window (once its first frame is drawn).
    void show();
    bool setFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;
    // Reads the window's size back after the platform changed it.
    void syncFrameSize();
    // How the window is drawn, and why.
    const RendererChoice& getRendererChoice() const { return choice_; }

private:
    GLViewDesktop() = default;
    bool initWindow(const std::string& viewName, const Size& frameSize, bool fullscreen,
                    RendererMode renderer);
    Size sizeForScreen(const Size& requested) const;
    SDL_Window* openWindow(const std::string& viewName, const Size& size, uint32_t flags);

    SDL_Window* window_ = nullptr;
    RendererChoice choice_;
};

} // namespace engine

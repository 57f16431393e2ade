#pragma once

#include "engine/base/DesignFit.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Stage.h"

#include <string>

struct SDL_Window;

namespace engine {

enum class ResolutionPolicy {
    // The whole design area is shown, nothing cropped. It is scaled evenly into the frame and
    // centred (DesignFit); the design size itself never follows the frame.
    EXACT_FIT,
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The surface the game is shown on: a frame in pixels and a design resolution in points.
// This base class has no window (tests, tools, autoplay); the desktop loop makes a windowed one.
class GLView : public Ref, public Stage::View {
public:
    // A view of the default kind: headless unless the desktop loop asked for windows.
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect,
                                  float frameZoomFactor = 1.f, bool resizable = false);
    static GLView* createHeadless(const std::string& viewName, const Size& frameSize);

    // What create() makes. The factory is set by the desktop loop.
    using Factory = GLView* (*)(const std::string& viewName, const Size& frameSize);
    static void setDefaultFactory(Factory factory);
    static void setDefaultFrameSize(const Size& frameSize);
    static Size getDefaultFrameSize();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return viewName_; }
    // Pixels.
    const Size& getFrameSize() const { return frameSize_; }
    virtual void setFrameSize(float width, float height);
    // The frame the game's layout is chosen for: the frame itself, unless the device is held
    // in a shape the game is not played in (a phone upright is asked to turn).
    virtual Size getLayoutFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Points; the frame size until a design resolution is set.
    Size getDesignResolutionSize() const override;
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const { return getDesignResolutionSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::kZero; }
    // Where the design area lies in the frame.
    DesignFit getDesignFit() const override;
    // Pixels per design point, the same on both axes.
    float getScaleX() const { return getDesignFit().scale; }
    float getScaleY() const { return getDesignFit().scale; }

    // A frame pixel (origin top left, y down, as windows report) to design points. Pixels in
    // the margins give points outside the design area.
    Vec2 convertFramePixelToDesign(float px, float py) const;

    virtual bool isHeadless() const { return true; }
    virtual SDL_Window* getWindow() const { return nullptr; }
    virtual bool isOpen() const { return true; }
    // Full screen on the window's display (F11); false when there is no window to change.
    virtual bool setFullscreen(bool) { return false; }
    virtual bool isFullscreen() const { return false; }
    virtual void end() {}

protected:
    GLView() = default;
    bool initWithName(const std::string& viewName, const Size& frameSize);

    std::string viewName_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
};

} // namespace engine

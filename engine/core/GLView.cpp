/*
 * Makes views and converts frame pixels to design points. Creation tries a replaceable factory
 * first and falls back to a headless view. The factory and default frame size are shared by the
 * whole program and read at each creation, so they must be set before the view that needs them.
 */
#include "engine/core/GLView.h"

#include <algorithm>

namespace engine {

namespace {
GLView::Factory g_factory = nullptr;
Size g_defaultFrameSize{1136.f, 640.f};
GLContextAttrs g_contextAttrs;
} // namespace

GLView* GLView::create(const std::string& viewName) {
    if (g_factory != nullptr) {
        if (GLView* view = g_factory(viewName, g_defaultFrameSize)) {
            return view;
        }
    }
    return createHeadless(viewName, g_defaultFrameSize);
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor,
                               bool) {
    // Zoom scales the frame: a 960 × 640 rect at 0.5 asks for 480 × 320 pixels. Zero or negative
    // zoom counts as 0.01.
    Size size = rect.size * std::max(frameZoomFactor, 0.01f);
    if (g_factory != nullptr) {
        // A factory that returns null is no error here: creation goes on to the headless view.
        if (GLView* view = g_factory(viewName, size)) {
            return view;
        }
    }
    return createHeadless(viewName, size);
}

GLView* GLView::createHeadless(const std::string& viewName, const Size& frameSize) {
    return finishCreate(new (std::nothrow) GLView(),
                        [&](GLView* v) { return v->initWithName(viewName, frameSize); });
}

void GLView::setDefaultFactory(Factory factory) {
    g_factory = factory;
}

void GLView::setDefaultFrameSize(const Size& frameSize) {
    g_defaultFrameSize = frameSize;
}

Size GLView::getDefaultFrameSize() {
    return g_defaultFrameSize;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return g_contextAttrs;
}

bool GLView::initWithName(const std::string& viewName, const Size& frameSize) {
    viewName_ = viewName;
    frameSize_ = Size(std::max(frameSize.width, 1.f), std::max(frameSize.height, 1.f));
    return true;
}

void GLView::setFrameSize(float width, float height) {
    // A minimised window may report 0; keep the conversions finite.
    frameSize_ = Size(std::max(width, 1.f), std::max(height, 1.f));
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive leaves the earlier resolution and policy in force.
    if (width <= 0.f || height <= 0.f) {
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
}

Size GLView::getDesignResolutionSize() const {
    // Width alone tells whether a resolution was set, as the setter stores two positive sides or
    // nothing.
    return designSize_.width > 0.f ? designSize_ : frameSize_;
}

DesignFit GLView::getDesignFit() const {
    // Computed from the current sizes at every call, so a resized frame needs no update step.
    return DesignFit::compute(getDesignResolutionSize(), frameSize_.width, frameSize_.height);
}

Vec2 GLView::convertFramePixelToDesign(float px, float py) const {
    return getDesignFit().toDesign(px, py);
}

} // namespace engine

/*
 * Brings the game up and pauses or resumes its frame loop around the background. Launching obtains
 * a view, picks one of four design sizes from the view's layout frame, connects the ad and save
 * listeners, and only then runs the first scene. The size choice is a pure function of the frame,
 * so it can be called without a view or a director.
 */
#include "app/AppDelegate.h"

#include "app/AdmobListener.h"
#include "app/CLoading.h"
#include "app/SaveNotice.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/services/AdNetwork.h"

#include <cmath>

using engine::Director;
using engine::GLView;
using engine::Size;

namespace {

// Order matters: the first entry is also the answer for a frame without a usable size.
constexpr Size kDesignResolutions[] = {
    {960.f, 640.f},
    {1136.f, 640.f},
    {1386.f, 640.f},
    {1024.f, 768.f},
};

// |cw/ch - fw/fh| scaled by ch*fh: whole-pixel sizes give exact products, so an aspect
// exactly midway between two candidates is a true tie and keeps the earlier one.
double scaledAspectGap(const Size& candidate, const Size& frame) {
    return std::fabs(double(candidate.width) * frame.height -
                     double(frame.width) * candidate.height);
}

} // namespace

AppDelegate::AppDelegate() {
    // A desktop window opens as the player left it.
    setRemembersWindow(true);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    GLView::setGLContextAttrs(attrs);
}

Size AppDelegate::chooseDesignResolution(const Size& frameSize) {
    // Negated comparisons also catch NaN, which a plain `<= 0` test would let through.
    if (!(frameSize.width > 0.f) || !(frameSize.height > 0.f)) {
        return kDesignResolutions[0];
    }
    // For a 1280x720 frame, the scaled gap is 128000 for 960x640 and 1280 for 1136x640, so the
    // second takes over; the last two are further off and 1136x640 is returned.
    size_t best = 0;
    for (size_t i = 1; i < std::size(kDesignResolutions); ++i) {
        // Comparing gap_i / h_i < gap_best / h_best without dividing.
        const double gap =
            scaledAspectGap(kDesignResolutions[i], frameSize) * kDesignResolutions[best].height;
        const double bestGap =
            scaledAspectGap(kDesignResolutions[best], frameSize) * kDesignResolutions[i].height;
        if (gap < bestGap) {
            best = i;
        }
    }
    return kDesignResolutions[best];
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (view == nullptr) {
        view = GLView::create(kViewName);
        if (view == nullptr) {
            return false;
        }
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    const Size design = chooseDesignResolution(view->getLayoutFrameSize());
    // EXACT_FIT stretches each axis separately to fill the frame, so the closest aspect keeps the
    // distortion small.
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::EXACT_FIT);
    director->setProjection(engine::Projection::_2D);

    engine::AdNetwork* ads = engine::AdNetwork::get();
    ads->init();
    ads->setListener(Singleton<AdmobListener>::instance());
    // Listening starts before the loading scene, which is what creates the profile.
    Singleton<SaveNotice>::instance()->listen();

    director->runWithScene(CLoading::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

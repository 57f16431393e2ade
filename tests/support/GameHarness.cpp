/*
 * Builds a fresh headless game environment for one test and takes it down again. The constructor
 * resets the process-wide state and installs recording or scripted doubles; a test then either
 * launches an application or runs a bare scene, and both paths share ensureView for the window.
 * Drawing is separate from stepping: the offscreen renderer is made when first needed, dropped on
 * a resize, and can be attached to the director to draw each frame. The destructor undoes all
 * this, because the director, services and singletons outlive the harness.
 */
#include "GameHarness.h"
#include "GameSingletons.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PointerCursor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/PlatformBridge.h"
#include "engine/services/Purchases.h"
#include "engine/services/RecordingPlatformBridge.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedPurchaseService.h"
#include "engine/ui/FocusNavigator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

Director* director() {
    return Director::getInstance();
}

} // namespace

// The driver reports its faults as test failures that do not stop the test. A width or height of
// zero or less falls back to 1136 or 640, each on its own.
GameHarness::GameHarness(int frameWidth, int frameHeight)
    : driver_([](const std::string& what) { ADD_FAILURE() << what; }),
      frameWidth_(frameWidth > 0 ? frameWidth : 1136),
      frameHeight_(frameHeight > 0 ? frameHeight : 640) {
    director()->reset(true);
    MainThreadQueue::getInstance()->clear();
    resetGameSingletons();
    // Keyboard mode and the cursor are process-wide; each test starts with the mouse.
    ui::FocusNavigator::resetForTests();
    PointerCursor::reset();
    GLView::setDefaultFactory(nullptr);
    GLView::setDefaultFrameSize(Size(float(frameWidth_), float(frameHeight_)));

    // Ownership of each double moves to its global holder, so the plain pointer is taken before
    // the move. The accessors are good only while that double stays installed.
    auto audio = std::make_unique<RecordingAudioBackend>();
    audio_ = audio.get();
    AudioEngine::setBackend(std::move(audio));
    auto ads = std::make_unique<ScriptedAdNetwork>();
    ads_ = ads.get();
    AdNetwork::set(std::move(ads));
    auto purchases = std::make_unique<ScriptedPurchaseService>();
    purchases_ = purchases.get();
    PurchaseService::set(std::move(purchases));
    auto bridge = std::make_unique<RecordingPlatformBridge>();
    bridge_ = bridge.get();
    PlatformBridge::set(std::move(bridge));
}

GameHarness::~GameHarness() {
    // The captured lines are all a failing test has to go on; they were kept off stderr.
    if (::testing::Test::HasFailure() && !log_.lines().empty()) {
        const auto& lines = log_.lines();
        size_t first = lines.size() > 60 ? lines.size() - 60 : 0;
        std::fprintf(stderr, "--- last %zu log lines of the failed test ---\n",
                     lines.size() - first);
        for (size_t i = first; i < lines.size(); ++i) {
            std::fprintf(stderr, "%s\n", lines[i].c_str());
        }
    }
    // The scene goes first, while the application and the singletons its nodes may use still
    // exist.
    director()->reset(true);
    if (app_) {
        app_.reset();
    }
    resetGameSingletons();
    // A second reset clears whatever ending the application or renewing the singletons left in the
    // director.
    director()->reset(true);
    MainThreadQueue::getInstance()->clear();
    renderer_.reset();
    AdNetwork::set(nullptr);
    PurchaseService::set(nullptr);
    PlatformBridge::set(nullptr);
    AudioEngine::setBackend(nullptr);
    setCurrentLocalizationManager(nullptr);
    JsonLocalizationManager::getInstance()->clear();
    GLView::setDefaultFrameSize(Size(1136.f, 640.f));
    ui::FocusNavigator::resetForTests();
    PointerCursor::reset();
}

// --- starting -------------------------------------------------------------------------------

void GameHarness::launch(std::unique_ptr<Application> app) {
    app_ = std::move(app);
    // Frame size and headless mode must be set before the launch callback, where an application
    // may create its view.
    app_->setFrameSize(frameWidth_, frameHeight_);
    app_->setHeadless(true);
    app_->initGLContextAttrs();
    launched_ = app_->applicationDidFinishLaunching();
    EXPECT_TRUE(launched_) << "applicationDidFinishLaunching failed";
    // Gives the director a view if the application made none; the zero size leaves the design
    // resolution alone.
    ensureView(Size::kZero);
}

// Does nothing when the test runs a bare scene without an application, as does enterForeground.
void GameHarness::enterBackground() {
    if (app_) {
        app_->applicationDidEnterBackground();
    }
}

void GameHarness::enterForeground() {
    if (app_) {
        app_->applicationWillEnterForeground();
    }
}

// An existing view is kept, even one the application made. The design size is applied only when
// both sides are positive, and EXACT_FIT then stretches it over the whole frame, without keeping
// the aspect ratio.
void GameHarness::ensureView(Size designSize) {
    GLView* view = director()->getOpenGLView();
    if (view == nullptr) {
        view = GLView::createHeadless("harness", Size(float(frameWidth_), float(frameHeight_)));
        director()->setOpenGLView(view);
    }
    if (designSize.width > 0.f && designSize.height > 0.f) {
        view->setDesignResolutionSize(designSize.width, designSize.height,
                                      ResolutionPolicy::EXACT_FIT);
    }
}

// Only replacing a running scene steps a frame, to let the replacement take effect before this
// returns. Time therefore moves by one frame in that case and not for the first scene.
void GameHarness::runScene(Scene* scene, Size designSize) {
    ensureView(designSize);
    if (director()->getRunningScene() == nullptr) {
        director()->runWithScene(scene);
    } else {
        director()->replaceScene(scene);
        frames(1);
    }
}

Scene* GameHarness::scene() const {
    return director()->getRunningScene();
}

Size GameHarness::designSize() const {
    return director()->getWinSize();
}

// --- the window --------------------------------------------------------------------------------

void GameHarness::resize(int width, int height) {
    // At least one pixel each way: resize(0, -5) gives a frame of 1 x 1.
    frameWidth_ = std::max(width, 1);
    frameHeight_ = std::max(height, 1);
    if (GLView* view = director()->getOpenGLView()) {
        view->setFrameSize(float(frameWidth_), float(frameHeight_));
    }
    // An offscreen frame has one size; a new one is made for the new size.
    const bool attached = renderer_ && director()->getSceneRenderer() == renderer_.get();
    // The director holds a plain pointer to the renderer, so it is detached before the renderer is
    // destroyed. An unattached renderer is not remade here but at its next use.
    if (attached) {
        director()->setSceneRenderer(nullptr);
    }
    renderer_.reset();
    if (attached) {
        drawEveryFrame(true);
    }
}

// Without a view, design points and pixels are taken as the same; clickPixel does likewise in the
// other direction.
Vec2 GameHarness::windowPixelOf(Vec2 design) const {
    GLView* view = director()->getOpenGLView();
    return view ? view->getDesignFit().toPixels(design) : design;
}

void GameHarness::clickPixel(float px, float py) {
    GLView* view = director()->getOpenGLView();
    const Vec2 p = view ? view->convertFramePixelToDesign(px, py) : Vec2(px, py);
    driver_.tap(p);
}

// --- what came out --------------------------------------------------------------------------

bool GameHarness::loggedContaining(const std::string& part) const {
    for (const std::string& line : log_.lines()) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A name with a folder is returned unchanged and its folder is not created. With
// GLOAMDECK_BUILD_DIR set to "build", "a.png" becomes "build/test-output/a.png"; when unset, the
// working directory takes its place.
std::string GameHarness::outputPath(const std::string& file) {
    std::filesystem::path path(file);
    if (path.has_parent_path()) {
        return file;
    }
    const char* build = std::getenv("GLOAMDECK_BUILD_DIR");
    std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "test-output";
    std::filesystem::create_directories(dir);
    return (dir / path).string();
}

Renderer* GameHarness::renderer() {
    if (!renderer_) {
        renderer_ = Renderer::createOffscreen(frameWidth_, frameHeight_);
    }
    return renderer_.get();
}

void GameHarness::drawEveryFrame(bool on) {
    director()->setSceneRenderer(on ? renderer() : nullptr);
}

// Draws the scene as it stands without advancing time. With no scene or no renderer it draws
// nothing, which saveFrame reports as a failure.
void GameHarness::renderFrame() {
    if (!renderer_) {
        renderer_ = Renderer::createOffscreen(frameWidth_, frameHeight_);
    }
    if (renderer_ && scene() != nullptr) {
        renderer_->renderFrame(scene());
    }
}

std::string GameHarness::saveFrame(const std::string& file) {
    renderFrame();
    if (!renderer_ || scene() == nullptr) {
        ADD_FAILURE() << "saveFrame: nothing to draw";
        return "";
    }
    std::string path = outputPath(file);
    if (!renderer_->saveFramePNG(path)) {
        ADD_FAILURE() << "saveFrame: could not write " << path;
        return "";
    }
    return path;
}

// Reads the last drawn frame and does not draw. It returns 0 when there is no frame or the point
// lies outside it, which looks the same as a black pixel.
uint32_t GameHarness::pixel(int x, int y) const {
    if (!renderer_) {
        return 0;
    }
    SDL_Surface* s = renderer_->readPixels();
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) {
        if (s) {
            SDL_FreeSurface(s);
        }
        return 0;
    }
    // Rows are pitch bytes apart, which may exceed four times the width. With a pitch of 4544,
    // pixel (2, 1) starts at byte 4544 + 8 = 4552. Bytes 0x12, 0x34, 0x56 give 0x123456; the
    // fourth byte is ignored.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    // The surface from readPixels belongs to this method, so both ways out free it.
    SDL_FreeSurface(s);
    return rgb;
}

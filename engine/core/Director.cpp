/*
 * Runs the game frame by frame and swaps scenes at a fixed point within each frame. Requests for a
 * new scene are only parked in nextScene_, except for the first scene, which enters at once.
 * mainLoop then runs queued tasks, the hook, actions and schedules, swaps in the parked scene and
 * draws. The scheduler, action manager and event dispatcher belong to the stage, and the director
 * merely drives them. needsFrame, frameInterval and secondsUntilNextTimer read the same state to
 * tell a platform loop how long it may sleep.
 */
#include "engine/core/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/GLView.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(Stage::get().getScheduler()), actionManager_(Stage::get().getActionManager()),
      eventDispatcher_(Stage::get().getEventDispatcher()) {}

Director::~Director() = default;

// Hands over to replaceScene once a scene is running or waiting; replaceScene hands back only when
// neither exists, so the two cannot call each other endlessly.
void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::runWithScene no scene");
        return;
    }
    if (runningScene_ != nullptr || nextScene_ != nullptr) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    swapScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::replaceScene no scene");
        return;
    }
    if (runningScene_ == nullptr && nextScene_ == nullptr) {
        runWithScene(scene);
        return;
    }
    RefPtr<Scene> incoming = scene; // held before the dropped one goes: they may be one scene
    if (nextScene_ != nullptr) {
        // Two replacements in one frame: the later wins.
        const RefPtr<Scene> dropped = std::move(nextScene_);
        // A waiting scene may already be on stage, brought there by a transition. Once dropped it
        // never becomes the running scene, so it has to leave the stage here.
        if (dropped != scene && dropped->isRunning()) {
            dropped->exitTree();
            dropped->cleanup();
        }
    }
    nextScene_ = std::move(incoming);
}

bool Director::isSceneTransitionRunning() const {
    return runningScene_ != nullptr && runningScene_->isTransition();
}

// The local reference keeps the scene alive through its exit callbacks and cleanup, even if it was
// the last one.
void Director::releaseScene(RefPtr<Scene>& scene) {
    const RefPtr<Scene> s = std::move(scene);
    if (s == nullptr) {
        return;
    }
    if (s->isRunning()) {
        s->exitTransitionDidStartTree();
        s->exitTree();
    }
    s->cleanup();
}

void Director::swapScene() {
    RefPtr<Scene> next = std::move(nextScene_);
    if (next == runningScene_) {
        return;
    }
    Scene* entering = next;
    if (entering->isTransition()) {
        // The transition takes the old scene over; it reads it as the running scene on entering.
        entering->enterTree();
        // The old scene is neither exited nor cleaned up here, since the transition still shows
        // it; only the director's reference goes.
        runningScene_ = std::move(next);
    } else {
        releaseScene(runningScene_);
        runningScene_ = std::move(next);
        // The new scene of a finished transition is already on stage.
        entering->enterTree();
        entering->enterTransitionDidFinishTree();
    }
    eventDispatcher_->setSceneRoot(runningScene_);
    eventDispatcher_->setTouchesBlocked(runningScene_ != nullptr && runningScene_->isTransition());
    SceneChanges::note();
    sceneSwapped_ = true;
}

bool Director::needsFrame() const {
    if (animationStopped_) {
        return false;
    }
    return nextScene_ != nullptr || isSceneTransitionRunning() ||
           MainThreadQueue::getInstance()->pending() > 0 || actionManager_->hasActiveActions() ||
           scheduler_->hasPerFrameWork() ||
           (renderer_ != nullptr && runningScene_ != nullptr && renderer_->needsDraw());
}

// With the default interval of 1/60 s, ambient motion alone gives 1/24 s; an interval set to 0.1 s
// stays 0.1 s, as the longer of the two wins.
double Director::frameInterval() const {
    const bool ambient = nextScene_ == nullptr && !isSceneTransitionRunning() &&
                         MainThreadQueue::getInstance()->pending() == 0 &&
                         !scheduler_->hasPerFrameWork() &&
                         actionManager_->activeActionsAreEndless();
    return ambient ? std::max(animationInterval_, kAmbientInterval) : animationInterval_;
}

double Director::secondsUntilNextTimer() const {
    if (animationStopped_) {
        return std::numeric_limits<double>::infinity();
    }
    return scheduler_->secondsUntilNextTimer();
}

// Zero, negative, infinite and NaN values are ignored, which keeps the divisor in stepSeconds
// valid.
void Director::setAnimationInterval(double interval) {
    if (interval > 0.0 && std::isfinite(interval)) {
        animationInterval_ = interval;
    }
}

// Tasks posted to the main thread wait as well, because mainLoop returns before draining the
// queue.
void Director::stopAnimation() {
    animationStopped_ = true;
}

void Director::startAnimation() {
    animationStopped_ = false;
}

// Only raises a flag: mainLoop does not look at it, so the loop that calls it has to check
// isEnding().
void Director::end() {
    ending_ = true;
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) {
        return;
    }
    view_ = view;
    Stage::get().setView(view);
}

Size Director::getWinSize() const {
    return Stage::get().getWinSize();
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::kZero;
}

void Director::mainLoop(float dt) {
    // A task, hook, action or schedule that calls mainLoop from inside a frame gets no nested
    // frame.
    if (animationStopped_ || inFrame_) {
        return;
    }
    inFrame_ = true;
    deltaTime_ = dt;
    gameTime_ += dt;
    MainThreadQueue::getInstance()->drain();
    if (frameHook_) {
        frameHook_();
    }
    actionManager_->update(dt);
    scheduler_->update(dt);
    // Swapping after actions and schedules lets a scene they asked for be drawn in this same
    // frame.
    if (nextScene_ != nullptr) {
        swapScene();
    }
    if (renderer_ != nullptr && runningScene_ != nullptr) {
        renderer_->renderFrame(runningScene_);
    }
    ++totalFrames_;
    inFrame_ = false;
    AutoreleasePool::getInstance()->clear();
    if (sceneSwapped_) {
        // A player going from the title through the chapters to a table kept every screen's
        // backgrounds: 16 MB more than the table needs.
        sceneSwapped_ = false;
        TextureCache::getInstance()->removeUnusedImages();
    }
}

void Director::mainLoop() {
    mainLoop(static_cast<float>(animationInterval_));
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        mainLoop();
    }
}

void Director::stepSeconds(float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.f)) {
        return;
    }
    // The small subtraction absorbs rounding: 0.1f at 1/60 s divides to slightly over 6, which
    // would otherwise round up to 7 frames. A tiny positive time can come out as 0 and is raised
    // to one frame below.
    int frames = static_cast<int>(std::ceil(seconds / animationInterval_ - 1e-4));
    stepFrames(std::max(frames, 1));
}

void Director::reset(bool dropView) {
    releaseScene(nextScene_);
    releaseScene(runningScene_);
    eventDispatcher_->setSceneRoot(nullptr);
    eventDispatcher_->setTouchesBlocked(false);
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::getInstance()->clear();
    animationInterval_ = 1.0 / 60.0;
    animationStopped_ = false;
    ending_ = false;
    displayStats_ = false;
    projection_ = Projection::DEFAULT;
    totalFrames_ = 0;
    sceneSwapped_ = false;
    deltaTime_ = 0.f;
    gameTime_ = 0.0;
    // The renderer is detached together with the view; with dropView false both stay attached.
    if (dropView) {
        setOpenGLView(nullptr);
        renderer_ = nullptr;
    }
    AutoreleasePool::getInstance()->clear();
}

} // namespace engine

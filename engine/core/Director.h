#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class SceneRenderer;
class Scheduler;

enum class Projection { _2D, _3D, DEFAULT = _3D };

// Runs the frames: game time, the running scene and its replacement, drawing. There is one.
class Director {
public:
    static Director* getInstance();

    // The first scene; it enters at once.
    void runWithScene(Scene* scene);
    // No stack: the running scene is swapped for `scene` at the end of the current frame (or of
    // the next one when called between frames). A transition scene takes over the swap.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    bool isSceneTransitionRunning() const;

    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped, frames advance nothing: no schedules, no actions, no scene swap.
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const { return animationStopped_; }
    // Asks the main loop to exit.
    void end();
    bool isEnding() const { return ending_; }

    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // Design size in points (960 × 640 before any view is set).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // Drawing, when a renderer is attached. Not owned.
    void setSceneRenderer(SceneRenderer* renderer) { renderer_ = renderer; }
    SceneRenderer* getSceneRenderer() const { return renderer_; }

    // Extra work at the start of every frame that advances, after the main-thread queue has
    // been drained.
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    // For any platform loop (desktop, browser) that wants to sleep while nothing happens:
    // whether the next frame has work now (an action or transition running, a per-frame
    // callback, a scene swap or a main-thread post waiting, or a change not drawn yet), and,
    // when it has none, the seconds until the next scheduled callback is due (infinity: only
    // input can change anything). While the frame loop is stopped neither asks for a frame.
    // A loop that sleeps passes the whole time slept to the next mainLoop: nothing moved
    // meanwhile, so only the timers see it, and they fire when they are due.
    bool needsFrame() const;
    double secondsUntilNextTimer() const;
    // Seconds a platform loop leaves between frames: the animation interval, or, while all
    // that moves is endless and ambient (endless actions only, no transition, scene swap,
    // post or per-frame callback), kAmbientInterval when that is longer. Input still gets
    // its frame at once; every game time stays exact, as frames pass their whole time on.
    static constexpr double kAmbientInterval = 1.0 / 24.0;
    double frameInterval() const;

    // One frame of `dt` seconds: main-thread queue, actions, schedules, scene swap, drawing,
    // autorelease pool.
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();
    void drawScene() { mainLoop(); }

    // Deterministic steps at the animation interval: no sleeping, no clock.
    void stepFrames(int frames);
    // Enough whole frames to cover `seconds`.
    void stepSeconds(float seconds);

    unsigned long getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }
    // Seconds of game time the frames have passed since the start (or the last reset).
    double getGameTime() const { return gameTime_; }

    // Back to a clean start: the scenes are exited, cleaned up and released, schedules, actions
    // and listeners dropped, the pool drained, the settings restored. The view is kept unless
    // `dropView`.
    void reset(bool dropView = true);
    void purgeDirector() { reset(true); }

private:
    Director();
    ~Director();

    void swapScene();
    void releaseScene(RefPtr<Scene>& scene);

    // The stage's (scene/Stage), which the scene graph reaches without the director.
    Scheduler* const scheduler_;
    ActionManager* const actionManager_;
    EventDispatcher* const eventDispatcher_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<GLView> view_;
    SceneRenderer* renderer_ = nullptr;
    std::function<void()> frameHook_;
    double animationInterval_ = 1.0 / 60.0;
    unsigned long totalFrames_ = 0;
    float deltaTime_ = 0.f;
    double gameTime_ = 0.0;
    Projection projection_ = Projection::DEFAULT;
    bool animationStopped_ = false;
    bool ending_ = false;
    bool displayStats_ = false;
    bool inFrame_ = false;
    // A scene was swapped in since the last frame ended: the pictures only the screen left
    // behind used are let go once the frame's pool has drained.
    bool sceneSwapped_ = false;
};

} // namespace engine

/*
 * Drives the director frame by frame and checks when scenes are swapped, when the outgoing ones
 * are destroyed and what a sleeping loop is told about pending work. Replacing a scene only queues
 * the change, so the tests step at least one frame before looking for its effect. Scenes that
 * write to a flag on destruction show the moment of release without touching a dead pointer. The
 * remaining tests cover how time is cut into frames and how frame pixels map to design points.
 */
#include "support/EngineTest.h"

#include "engine/actions/Actions.h"
#include "engine/core/GLView.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Transition.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PageView.h"

#include <cmath>

using namespace engine;

namespace {

// Tells the test when it has been destroyed.
class Watched : public Scene {
public:
    static Watched* create(bool* destroyed) {
        return finishCreate(new Watched(), [&](Watched* s) {
            // Set before init() so the destructor has somewhere to write once initialisation has
            // begun.
            s->destroyed_ = destroyed;
            return s->init();
        });
    }
    // Writes without a null check, so the flag must be given at creation and must outlive the
    // scene. The tests declare it before the scene is made.
    ~Watched() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

class DirectorTest : public EngineTest {
protected:
    Director* director = Director::getInstance();
};

} // namespace

TEST_F(DirectorTest, ReplacingTakesEffectAtTheEndOfTheFrameAndReleasesTheOldScene) {
    bool oldGone = false;
    Watched* old = Watched::create(&oldGone);
    director->runWithScene(old);
    Scene* next = Scene::create();
    director->replaceScene(next);
    // The swap is still pending here: the old scene stays current and the new one has not been
    // entered.
    EXPECT_EQ(director->getRunningScene(), old);
    EXPECT_FALSE(next->isRunning());
    director->stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(oldGone);
}

TEST_F(DirectorTest, ASceneReplacedFromItsOwnCallbackIsReleasedSafely) {
    bool oldGone = false;
    Watched* old = Watched::create(&oldGone);
    director->runWithScene(old);
    // The callback belongs to the scene it replaces. Because the swap waits for the end of the
    // frame, the lambda and its owner are still alive when it returns. The delay of 0.1 s is 6
    // frames at 60 Hz, so 10 steps cover both the timer and the swap.
    old->scheduleOnce([&](float) { director->replaceScene(Scene::create()); }, 0.1f, "leave");
    director->stepFrames(10);
    EXPECT_TRUE(oldGone);
}

TEST_F(DirectorTest, TransitionsEndExactlyAtTheirDurationThenReleaseTheOldScene) {
    struct Case {
        const char* name;
        float duration;
        int frames; // whole frames at 60 Hz that cover the duration
    } cases[] = {{"fade", 0.5f, 30}, {"cross-fade", 0.8f, 48}};
    for (const Case& c : cases) {
        // The row before left its own scene running, so each row starts again from a reset
        // director.
        director->reset();
        bool oldGone = false;
        director->runWithScene(Watched::create(&oldGone));
        Scene* next = Scene::create();
        // The two create() calls return different pointer types, so one branch is cast to the base
        // class to give the conditional a common type. The duration picks the class; 0.5 is exact
        // in binary, so comparing with == is reliable here.
        TransitionScene* transition =
            c.duration == 0.5f
                ? static_cast<TransitionScene*>(TransitionFade::create(c.duration, next))
                : TransitionCrossFade::create(c.duration, next);
        director->replaceScene(transition);
        director->stepFrames(1); // swaps the transition in
        EXPECT_TRUE(director->isSceneTransitionRunning()) << c.name;
        EXPECT_TRUE(next->isRunning()) << c.name; // on stage during the transition
        // Stops one frame short of the end. For the fade, 29 frames after the swap the transition
        // must still be the running scene and hold the old one; the 30th frame ends it, hands over
        // to the next scene and releases the old one.
        director->stepFrames(c.frames - 1);
        EXPECT_EQ(director->getRunningScene(), transition) << c.name;
        EXPECT_FALSE(oldGone) << c.name;
        director->stepFrames(1);
        EXPECT_EQ(director->getRunningScene(), next) << c.name;
        EXPECT_TRUE(oldGone) << c.name;
        EXPECT_FALSE(director->isSceneTransitionRunning()) << c.name;
    }
}

TEST_F(DirectorTest, TouchesReachANewSceneOnlyAfterItsTransition) {
    director->runWithScene(Scene::create());
    Scene* next = Scene::create();
    Layer* layer = Layer::create();
    next->addChild(layer);
    int began = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the incremented count is above zero.
    l->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    director->replaceScene(TransitionFade::create(0.5f, next));
    // The first frame swaps the transition in and the second advances it, so the touch below falls
    // well inside the 0.5 s fade.
    director->stepFrames(2);
    director->getEventDispatcher()->dispatchTouchBegan(5.f, 5.f);
    director->getEventDispatcher()->dispatchTouchEnded(5.f, 5.f);
    EXPECT_EQ(began, 0);
    // Another half second, on top of the frames already run, carries the fade past its end.
    director->stepSeconds(0.5f);
    director->getEventDispatcher()->dispatchTouchBegan(5.f, 5.f);
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, ATransitionReplacedMidwayLetsBothScenesGo) {
    bool oldGone = false, inGone = false;
    director->runWithScene(Watched::create(&oldGone));
    director->replaceScene(TransitionCrossFade::create(1.f, Watched::create(&inGone)));
    // Ten frames are about a sixth of a second into a one-second transition, so both of its scenes
    // are still in use when the replacement is queued.
    director->stepFrames(10);
    director->replaceScene(Scene::create());
    director->stepFrames(1);
    EXPECT_TRUE(oldGone);
    EXPECT_TRUE(inGone);
    EXPECT_FALSE(director->isSceneTransitionRunning());
}

TEST_F(DirectorTest, StepsUseTheAnimationIntervalAndStopWhileStopped) {
    director->runWithScene(Scene::create());
    director->setAnimationInterval(1.0 / 30.0);
    // One second at an interval of 1/30 s must give 30 frames, so the step count follows the
    // interval that was set and not a fixed 60 Hz.
    director->stepSeconds(1.f);
    EXPECT_EQ(director->getTotalFrames(), 30u);
    director->stopAnimation();
    // Stepping while stopped must not run frames or bank them for later, so the total stays at 30.
    director->stepSeconds(1.f);
    EXPECT_EQ(director->getTotalFrames(), 30u);
    director->startAnimation();
    director->end();
    EXPECT_TRUE(director->isEnding());
}

TEST_F(DirectorTest, TheViewMapsFramePixelsToDesignPointsEvenlyAndCentred) {
    GLView* view = GLView::createHeadless("Gloamdeck", Size(1920.f, 1080.f));
    director->setOpenGLView(view);
    EXPECT_EQ(director->getWinSize(), Size(1920.f, 1080.f));
    // The width ratio 1920/1136 is about 1.690 and the height ratio 1080/640 is 1.6875. The
    // smaller one serves both axes, so the design area is 1917 pixels wide and 3 pixels are left
    // over.
    view->setDesignResolutionSize(1136.f, 640.f, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(director->getWinSize(), Size(1136.f, 640.f));
    EXPECT_EQ(view->getViewName(), "Gloamdeck");
    // Top-left pixel origin to bottom-left design origin, one scale for both axes.
    EXPECT_FLOAT_EQ(view->getScaleX(), 1080.f / 640.f);
    EXPECT_FLOAT_EQ(view->getScaleY(), view->getScaleX());
    Vec2 p = view->convertFramePixelToDesign(960.f, 540.f);
    // With half of the spare 3 pixels on each side, (960 - 1.5) / 1.6875 = 568. The tolerance of
    // one point leaves room for a margin kept in whole pixels.
    EXPECT_NEAR(p.x, 568.f, 1.f);
    EXPECT_FLOAT_EQ(p.y, 320.f);
    // A tall frame: the design area in the middle, bands above and below.
    view->setFrameSize(1136.f, 1280.f);
    // The ratios are now 1 and 2, so the scale is 1 and the 640-point design area leaves bands of
    // (1280 - 640) / 2 = 320 pixels. Pixel row 320 is therefore the top edge, y = 640, and row
    // 1280 lies 960 lower, at y = -320.
    p = view->convertFramePixelToDesign(0.f, 320.f);
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_FLOAT_EQ(p.y, 640.f);
    p = view->convertFramePixelToDesign(1136.f, 1280.f);
    EXPECT_FLOAT_EQ(p.x, 1136.f);
    EXPECT_FLOAT_EQ(p.y, -320.f); // below the design area
    // A new frame size changes only the mapping. The design size stays, and new scenes take their
    // size from it.
    EXPECT_EQ(director->getWinSize(), Size(1136.f, 640.f));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(1136.f, 640.f));
}

// What a loop that sleeps asks the director: a frame is needed while anything moves or waits to
// happen on the next frame; otherwise only when the next timer is due; nothing while stopped.
TEST_F(DirectorTest, TellsALoopWhetherTheNextFrameHasWorkAndWhenTheNextTimerIsDue) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    director->stepFrames(1);
    EXPECT_FALSE(director->needsFrame());
    // Infinity stands for "no timer pending", so a loop may sleep until some input arrives.
    EXPECT_TRUE(std::isinf(director->secondsUntilNextTimer()));

    node->scheduleOnce([](float) {}, 0.5f, "later");
    // A waiting one-shot is not work for the next frame. It only limits how long the loop may
    // sleep.
    EXPECT_FALSE(director->needsFrame());
    EXPECT_NEAR(director->secondsUntilNextTimer(), 0.5, 1e-6);
    // mainLoop() advances by exactly the time given: 0.5 - 0.2 leaves 0.3, and the next call uses
    // that up and fires the timer.
    director->mainLoop(0.2f);
    EXPECT_NEAR(director->secondsUntilNextTimer(), 0.3, 1e-6);
    director->mainLoop(0.3f); // fired
    EXPECT_TRUE(std::isinf(director->secondsUntilNextTimer()));

    struct Case {
        const char* what;
        // The lambdas capture node by reference, so they act on whichever node the loop below has
        // most recently assigned.
        std::function<void()> start;
    } cases[] = {
        {"an action", [&] { node->runAction(MoveBy::create(1.f, Vec2(10, 0))); }},
        {"a per-frame callback", [&] { node->schedule([](float) {}, "every"); }},
        {"a scene waiting to come in", [&] { director->replaceScene(Scene::create()); }},
        {"a transition",
         [&] { director->replaceScene(TransitionFade::create(0.5f, Scene::create())); }},
        {"work posted for the main thread", [&] { MainThreadQueue::getInstance()->post([] {}); }},
    };
    for (const Case& c : cases) {
        c.start();
        EXPECT_TRUE(director->needsFrame()) << c.what;
        EXPECT_EQ(director->frameInterval(), director->getAnimationInterval()) << c.what;
        // Stopping hides pending work and timers alike, and must do so for every kind of work in
        // the table.
        director->stopAnimation();
        EXPECT_FALSE(director->needsFrame()) << c.what << ", stopped";
        EXPECT_TRUE(std::isinf(director->secondsUntilNextTimer())) << c.what << ", stopped";
        director->startAnimation();
        // Without these two calls the one-second move would outlast the 0.6 s below, and the
        // per-frame callback would ask for frames for as long as the node stayed on stage.
        node->stopAllActions();
        node->unscheduleAllCallbacks();
        director->stepSeconds(0.6f); // the scene swaps and the transition ends
        // Some rows replace the scene, which takes the old node away with it. A fresh node in the
        // current scene gives the next row a live target.
        node = Node::create();
        director->getRunningScene()->addChild(node);
        director->stepFrames(1);
        EXPECT_FALSE(director->needsFrame()) << "after " << c.what;
    }

    // An endless loop alone (a glow pulsing) is drawn at the ambient rate; anything else that
    // moves beside it brings the full rate back.
    node->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    EXPECT_TRUE(director->needsFrame());
    EXPECT_EQ(director->frameInterval(), Director::kAmbientInterval);
    Node* other = Node::create();
    director->getRunningScene()->addChild(other);
    other->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    EXPECT_EQ(director->frameInterval(), director->getAnimationInterval());
    // 0.6 s outlasts the half-second move, so only the endless rotation is left and the slower
    // rate returns.
    director->stepSeconds(0.6f);
    EXPECT_EQ(director->frameInterval(), Director::kAmbientInterval);
}

// A node with a per-frame update asks for frames only while it has work: particles while any
// live or the emitter runs, pages while they glide.
TEST_F(DirectorTest, PerFrameUpdatesAtRestLetTheLoopSleep) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    auto* pages = ui::PageView::create();
    pages->setContentSize(Size(100, 50));
    for (int i = 0; i < 3; ++i) {
        auto* page = ui::Layout::create();
        page->setContentSize(Size(100, 50));
        pages->addPage(page);
    }
    scene->addChild(pages);
    ParticleSystemQuad* sparks = ParticleSystemQuad::createWithTotalParticles(10);
    sparks->setDuration(0.2f);
    // 50 particles a second for 0.2 s makes 10, which matches the capacity. The last is born at
    // about 0.2 s and lives 0.3 s, so all are gone near 0.5 s, before the 0.6 s step below ends.
    sparks->setEmissionRate(50.f);
    sparks->setLife(0.3f);
    scene->addChild(sparks);
    director->stepFrames(2);
    EXPECT_TRUE(director->needsFrame()) << "particles";
    director->stepSeconds(0.6f);
    EXPECT_FALSE(director->needsFrame()) << "the particles are gone";
    // Pages count from 0, so this glides to the last of the three and must settle within the half
    // second stepped below.
    pages->scrollToPage(2);
    EXPECT_TRUE(director->needsFrame()) << "the pages glide";
    director->stepSeconds(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_FALSE(director->needsFrame()) << "the pages have settled";
}

#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include "engine/actions/Actions.h"
#include "engine/core/Application.h"
#include "engine/core/GLView.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/events/Event.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/WindowMemory.h"
#include "engine/platform/desktop/GLViewDesktop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include "support/ScopedProfile.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// A small game: one layer that records touches, Escape ends the run.
class ProbeApp : public Application {
public:
    void initGLContextAttrs() override { GLView::setGLContextAttrs(GLContextAttrs{}); }
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        if (director->getOpenGLView() == nullptr) {
            director->setOpenGLView(GLView::create("Gloamdeck"));
        }
        GLView* view = director->getOpenGLView();
        windowed = !view->isHeadless();
        view->setDesignResolutionSize(1136.f, 640.f, ResolutionPolicy::EXACT_FIT);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            began.push_back(t->getLocation());
            return true;
        };
        touches->onTouchEnded = [this](Touch* t, Event*) { ended.push_back(t->getLocation()); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode key, Event* e) {
            pressed.push_back({key, e->isShiftDown()});
        };
        keys->onKeyReleased = [](KeyCode key, Event*) {
            if (key == KeyCode::KEY_BACK) {
                Director::getInstance()->end();
            }
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        auto* mouse = EventListenerMouse::create();
        mouse->onMouseMove = [this](const Vec2& at, Event*) { moves.push_back(at); };
        mouse->onMouseScroll = [this](const Vec2& at, float dx, float dy, Event*) {
            scrolls.push_back({at, Vec2(dx, dy)});
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, layer);
        layer->schedule([this](float) { ++frames; }, "count");
        if (script) {
            layer->scheduleOnce([this](float) { script(); }, 0.1f, "script");
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::getInstance()->startAnimation();
    }

    std::function<void()> script;
    bool windowed = false;
    int frames = 0, backgrounds = 0, foregrounds = 0;
    std::vector<Vec2> began, ended, moves;
    std::vector<std::pair<KeyCode, bool>> pressed; // with Shift held
    std::vector<std::pair<Vec2, Vec2>> scrolls;    // where, and (dx, dy)
};

// Runs `check` a little later, on the running scene's clock.
void later(float seconds, std::function<void()> check) {
    Director::getInstance()->getRunningScene()->scheduleOnce(
        [check = std::move(check)](float) { check(); }, seconds, "later");
}

GLView* view() {
    return Director::getInstance()->getOpenGLView();
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void pushKeyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// A quiet game: a coloured square that may move for a while, a timer that ends the run, and
// whatever else `setUp` adds. It notes what the window's renderer drew by then.
class QuietApp : public Application {
public:
    void initGLContextAttrs() override {}
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        if (director->getOpenGLView() == nullptr) {
            director->setOpenGLView(GLView::create("Gloamdeck"));
        }
        director->getOpenGLView()->setDesignResolutionSize(1136.f, 640.f,
                                                           ResolutionPolicy::EXACT_FIT);
        Scene* scene = Scene::create();
        layer = LayerColor::create(Color4B(40, 80, 120, 255), 200.f, 100.f);
        scene->addChild(layer);
        if (moveSeconds > 0.f) {
            layer->runAction(MoveBy::create(moveSeconds, Vec2(300.f, 0.f)));
        }
        layer->scheduleOnce(
            [this](float covered) {
                timerCovered = covered;
                framesAtEnd = Director::getInstance()->getTotalFrames();
                if (auto* r =
                        dynamic_cast<Renderer*>(Director::getInstance()->getSceneRenderer())) {
                    presented = r->getFramesPresented();
                }
                Director::getInstance()->end();
            },
            endAfter, "end");
        if (setUp) {
            setUp(layer);
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    float moveSeconds = 0.f;
    float endAfter = 0.4f;
    std::function<void(Node*)> setUp;
    Node* layer = nullptr;
    float timerCovered = 0.f;
    unsigned long framesAtEnd = 0;
    int presented = -1;
};

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void pushKeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

using DesktopLoopTest = EngineTest;

} // namespace

TEST_F(DesktopLoopTest, HeadlessRunsTheFrameLimitAndExitsCleanly) {
    ProbeApp app;
    app.setHeadless(true);
    app.setFrameLimit(120);
    EXPECT_EQ(app.run(), 0);
    EXPECT_FALSE(app.windowed);
    EXPECT_EQ(app.frames, 120);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr); // released on the way out
}

TEST_F(DesktopLoopTest, WindowedMapsTheMouseToTouchesAndEscapeEndsTheRun) {
    ProbeApp app;
    app.setFrameSize(568, 320); // half the design size on each axis
    app.setFrameLimit(600);     // a safety net; Escape should end it first
    app.script = [] {
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        pushWindow(SDL_WINDOWEVENT_RESTORED);
        pushMouse(SDL_MOUSEBUTTONDOWN, 142, 80);
        pushMouse(SDL_MOUSEBUTTONUP, 284, 160);
        pushKeyUp(SDLK_ESCAPE);
    };
    EXPECT_EQ(app.run(), 0);
    ASSERT_TRUE(app.windowed) << "the dummy video driver opens windows";
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    ASSERT_EQ(app.began.size(), 1u);
    EXPECT_EQ(app.began[0], Vec2(284.f, 480.f)); // y flipped: origin at the bottom left
    ASSERT_EQ(app.ended.size(), 1u);
    EXPECT_EQ(app.ended[0], Vec2(568.f, 320.f));
    EXPECT_LT(app.frames, 600);
}

// While nothing moves the window's loop draws nothing and sleeps until the next timer, which
// then fires at its time: the whole time slept reaches it at once. While something moves,
// frames come at the frame rate and are presented; while only an endless loop does, at the
// ambient rate.
TEST_F(DesktopLoopTest, AStillWindowSleepsUntilItsTimerAndAMovingOneDraws) {
    QuietApp still;
    still.setFrameSize(568, 320);
    still.setFrameLimit(2000); // a safety net
    const double stillSeconds = secondsOf([&] { EXPECT_EQ(still.run(), 0); });
    EXPECT_GE(stillSeconds, 0.4) << "the timer fired early";
    EXPECT_FLOAT_EQ(still.timerCovered, 0.4f);
    EXPECT_LE(still.framesAtEnd, 4u) << "it stepped frames instead of sleeping";
    EXPECT_LE(still.presented, 2) << "the first frame, once drawn and once shown";

    Director::getInstance()->reset();
    QuietApp moving;
    moving.setFrameSize(568, 320);
    moving.setFrameLimit(2000);
    moving.moveSeconds = 0.3f;
    moving.endAfter = 0.6f;
    EXPECT_EQ(moving.run(), 0);
    // 18 frames at 60 a second; a machine loaded many times over its cores ran 9. A loop that
    // slept through the move would run two or three.
    EXPECT_GE(moving.framesAtEnd, 6u);
    EXPECT_GE(moving.presented, 6);
    // Once the square stood still, the loop slept again.
    EXPECT_LT(moving.framesAtEnd, 36u);

    // Only an endless pulse: frames at the ambient rate, not the full one.
    Director::getInstance()->reset();
    QuietApp pulsing;
    pulsing.setFrameSize(568, 320);
    pulsing.setFrameLimit(2000);
    pulsing.endAfter = 1.f;
    pulsing.setUp = [](Node* layer) {
        layer->runAction(RepeatForever::create(
            Sequence::create(FadeTo::create(0.25f, 60), FadeTo::create(0.25f, 255))));
    };
    EXPECT_EQ(pulsing.run(), 0);
    EXPECT_GE(pulsing.presented, 8);
    EXPECT_LE(pulsing.presented, int(1.0 / Director::kAmbientInterval) + 4);
}

// Work posted from another thread wakes a loop that sleeps with no timer due.
TEST_F(DesktopLoopTest, APostFromAnotherThreadWakesASleepingLoop) {
    QuietApp app;
    app.setFrameSize(568, 320);
    app.endAfter = 1000.f; // not before the post
    bool ran = false;
    std::thread poster;
    app.setUp = [&](Node*) {
        poster = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            MainThreadQueue::getInstance()->post([&] {
                ran = true;
                Director::getInstance()->end();
            });
        });
    };
    EXPECT_EQ(app.run(), 0);
    poster.join();
    EXPECT_TRUE(ran);
}

// A requested window larger than the screen opens at the largest size that fits (room left for
// the window's frame), the same shape, and says so; the design size follows that shape.
TEST_F(DesktopLoopTest, ATooLargeWindowIsFittedToTheScreen) {
    LogCapture log;
    QuietApp app;
    app.setFrameSize(3000, 2000);
    app.endAfter = 0.f;
    Size opened;
    SDL_Rect usable{};
    app.setUp = [&](Node*) {
        opened = Director::getInstance()->getOpenGLView()->getFrameSize();
        SDL_GetDisplayUsableBounds(0, &usable);
    };
    EXPECT_EQ(app.run(), 0);
    ASSERT_GT(usable.w, 0);
    EXPECT_EQ(opened, GLViewDesktop::fitToScreen(Size(3000, 2000), Size(usable.w, usable.h)));
    EXPECT_NEAR(opened.width / opened.height, 1.5f, 0.01f);
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& l) {
        return l.find("a 3000 x 2000 window does not fit the screen") != std::string::npos;
    }));
}

TEST(GLViewDesktop, FitsRequestedSizesToTheScreenKeepingTheirShape) {
    struct Case {
        Size requested, usable, expected;
    } cases[] = {
        {{3000, 2000}, {1600, 1000}, {1428, 952}}, // room of 1584 x 952: the height decides
        {{1136, 640}, {1920, 1080}, {1136, 640}},  // fits as asked
        {{1136, 640}, {800, 600}, {784, 441}},     // the width decides
        {{200, 100}, {1920, 1080}, {640, 320}},    // too small: the minimum, the same shape
    };
    for (const Case& c : cases) {
        const Size fitted = GLViewDesktop::fitToScreen(c.requested, c.usable);
        EXPECT_EQ(fitted, c.expected) << c.requested.width << " x " << c.requested.height;
        EXPECT_NEAR(fitted.width / fitted.height, c.requested.width / c.requested.height, 0.01f);
    }
}

TEST_F(DesktopLoopTest, PointerMovesTheWheelAndShiftReachTheGame) {
    ProbeApp app;
    app.setFrameSize(568, 320); // half the design size on each axis
    app.setFrameLimit(600);
    app.script = [] {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = 100;
        motion.motion.y = 20;
        SDL_PushEvent(&motion);
        motion.motion.x = 142;
        motion.motion.y = 80;
        SDL_PushEvent(&motion); // both in one poll: only where it ended up counts
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.preciseY = -1.5f;
        wheel.wheel.y = -1;
        wheel.wheel.mouseX = 284;
        wheel.wheel.mouseY = 160;
        SDL_PushEvent(&wheel);
        wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // "natural" scrolling
        SDL_PushEvent(&wheel);
        pushKeyDown(SDLK_TAB, KMOD_LSHIFT);
        pushKeyDown(SDLK_TAB, KMOD_LSHIFT, true);  // held: Tab repeats
        pushKeyDown(SDLK_RETURN, KMOD_NONE, true); // held: Enter does not
        pushKeyUp(SDLK_ESCAPE);
    };
    EXPECT_EQ(app.run(), 0);
    ASSERT_EQ(app.moves.size(), 1u);
    EXPECT_EQ(app.moves[0], Vec2(284.f, 480.f));
    ASSERT_EQ(app.scrolls.size(), 2u);
    EXPECT_EQ(app.scrolls[0].first, Vec2(568.f, 320.f));
    EXPECT_EQ(app.scrolls[0].second, Vec2(0.f, -1.5f));
    EXPECT_EQ(app.scrolls[1].second, Vec2(0.f, 1.5f));
    using Press = std::pair<KeyCode, bool>;
    EXPECT_EQ(app.pressed,
              (std::vector<Press>{{KeyCode::KEY_TAB, true}, {KeyCode::KEY_TAB, true}}));
}

// F11 toggles full screen, and the window opens the next time as it was left: its size in a
// window and whether it was full screen, kept in the profile's store.
TEST_F(DesktopLoopTest, F11TogglesFullScreenAndTheNextRunOpensTheWindowAsItWasLeft) {
    ScopedProfile profile;
    bool fullscreenSeen = false;
    {
        ProbeApp app;
        app.setRemembersWindow(true);
        app.setFrameSize(700, 500); // as --window asks
        app.setFrameLimit(600);
        app.script = [&] {
            EXPECT_FALSE(view()->isFullscreen());
            pushKeyDown(SDLK_F11);
            later(0.2f, [&] {
                fullscreenSeen = view()->isFullscreen();
                pushKeyUp(SDLK_ESCAPE);
            });
        };
        EXPECT_EQ(app.run(), 0);
    }
    EXPECT_TRUE(fullscreenSeen);
    std::optional<WindowState> left = recallWindowState(*profile.reopen());
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->width, 700) << "the size in a window, not the screen's";
    EXPECT_EQ(left->height, 500);
    EXPECT_TRUE(left->fullscreen);

    // Started with no size asked for: full screen again, and F11 goes back to 700 x 500.
    Size windowed;
    {
        ProbeApp app;
        app.setRemembersWindow(true);
        app.setFrameLimit(600);
        app.script = [&] {
            fullscreenSeen = view()->isFullscreen();
            pushKeyDown(SDLK_F11);
            later(0.2f, [&] {
                windowed = view()->getFrameSize();
                pushKeyUp(SDLK_ESCAPE);
            });
        };
        EXPECT_EQ(app.run(), 0);
    }
    EXPECT_TRUE(fullscreenSeen);
    EXPECT_EQ(windowed, Size(700.f, 500.f));
    left = recallWindowState(*profile.reopen());
    ASSERT_TRUE(left.has_value());
    EXPECT_FALSE(left->fullscreen);

    // A size asked for wins over the remembered one.
    {
        ProbeApp app;
        app.setRemembersWindow(true);
        app.setFrameSize(800, 600);
        app.setFrameLimit(600);
        app.script = [&] {
            windowed = view()->getFrameSize();
            pushKeyUp(SDLK_ESCAPE);
        };
        EXPECT_EQ(app.run(), 0);
    }
    EXPECT_EQ(windowed, Size(800.f, 600.f));
}

TEST_F(DesktopLoopTest, ARememberedSizeNoWindowCouldHaveIsIgnored) {
    ScopedProfile profile;
    struct Case {
        int width, height;
        bool kept;
    } cases[] = {{900, 600, true}, {50, 600, false}, {900, 100000, false}, {-4, -4, false}};
    for (const Case& c : cases) {
        KeyValueStore* store = profile.reopen();
        store->setIntegerForKey("windowwidth", c.width);
        store->setIntegerForKey("windowheight", c.height);
        store->setBoolForKey("windowfullscreen", true);
        store->flush();
        std::optional<WindowState> state = recallWindowState(*profile.reopen());
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->width, c.kept ? c.width : 0) << c.width << "x" << c.height;
        EXPECT_TRUE(state->fullscreen);
    }
    // A fresh profile remembers nothing.
    const ScratchDir dir("fresh");
    KeyValueStore store(dir.file("profile.db"));
    EXPECT_FALSE(recallWindowState(store).has_value());
}

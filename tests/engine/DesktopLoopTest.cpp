#include "support/EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <functional>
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
        keys->onKeyReleased = [](KeyCode key, Event*) {
            if (key == KeyCode::KEY_BACK) {
                Director::getInstance()->end();
            }
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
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
    std::vector<Vec2> began, ended;
};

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

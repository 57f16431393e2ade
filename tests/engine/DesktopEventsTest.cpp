#include "engine/platform/desktop/DesktopEvents.h"
#include "engine/core/Application.h"
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct QuietApp : Application {
    void initGLContextAttrs() override {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct CountingRenderer : SceneRenderer {
    void renderFrame(Node*) override {}
    void invalidate() override { ++invalidated; }
    void windowExposed() override { ++exposed; }
    int invalidated = 0;
    int exposed = 0;
};

SDL_Event windowEvent(Uint8 kind, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

} // namespace

// A size change gives the window a new surface holding nothing of the last frame, even when the
// size comes back the same (a window manager placing a window that left full screen): the next
// frame is drawn whole. Uncovering only shows the frame again.
TEST(DesktopEventsTest, EverySizeChangeHasTheNextFrameDrawnWhole) {
    QuietApp app;
    CountingRenderer renderer;
    DesktopEvents events(app, &renderer);
    events.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 981));
    events.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 981));
    EXPECT_EQ(renderer.invalidated, 2);
    events.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(renderer.invalidated, 2);
    EXPECT_EQ(renderer.exposed, 1);
}

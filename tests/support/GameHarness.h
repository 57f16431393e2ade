#pragma once

// The headless harness for game tests: an offscreen surface of a chosen frame size, the
// recording audio back end, the service doubles, a temporary profile and captured log lines.
// Input goes through the real event dispatcher at design points; time moves only when the test
// says so, by the director's fixed step.
//
//   GameHarness h(1136, 640);
//   h.start<AppDelegate>();            // or h.runScene(MyLayer::scene());
//   h.advance(0.6f);
//   h.tap(568, 320);
//   auto* button = h.find<engine::ui::Button>("btn_confirm");
//   h.saveFrame("welcome.png");        // build/test-output/welcome.png
//
// Time, input and looking at the scene are the game's own finger driver (`FrameDriver`, whose
// rules autoplay and the tour follow too); here a fault of the driver, such as a tap on no node,
// fails the test. Each harness cleans up when destroyed: the scene is released, the services
// and the audio back end are put back, the profile folder is deleted and the game's singletons
// are made fresh (`resetGameSingletons`, at the start too), so tests do not see each other's
// state.
#include "LogCapture.h"
#include "ScopedProfile.h"

#include "app/FrameDriver.h"

#include "engine/base/Types.h"
#include "engine/core/Application.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RecordingAudioBackend;
class RecordingPlatformBridge;
class Renderer;
class Scene;
class ScriptedAdNetwork;
class ScriptedPurchaseService;
} // namespace engine

class GameHarness {
public:
    GameHarness(int frameWidth = 1136, int frameHeight = 640);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // --- starting -------------------------------------------------------------------------------
    // Makes the application and calls it back as the platform would (context attributes, then
    // launching finished). Returns the application, owned by the harness.
    template <class App, class... Args> App& start(Args&&... args) {
        auto app = std::make_unique<App>(std::forward<Args>(args)...);
        App& ref = *app;
        launch(std::move(app));
        return ref;
    }
    void launch(std::unique_ptr<engine::Application> app);
    bool launched() const { return launched_; }
    engine::Application* application() const { return app_.get(); }
    void enterBackground();
    void enterForeground();

    // Runs a scene without an application, on a view of the frame size whose design size is
    // `designSize` (the frame size when zero).
    void runScene(engine::Scene* scene, engine::Size designSize = engine::Size::kZero);
    engine::Scene* scene() const;
    engine::Size designSize() const;

    // --- time (the driver's) --------------------------------------------------------------------
    // Whole frames of the director's interval (1/60 s) covering `seconds`.
    void advance(float seconds) { driver_.advance(seconds); }
    void frames(int n) { driver_.frames(n); }
    FrameDriver& driver() { return driver_; }

    // --- input (the driver's; design points, origin bottom left)
    // ----------------------------------
    void tap(float x, float y) { driver_.tap(engine::Vec2(x, y)); }
    void tap(engine::Vec2 p) { driver_.tap(p); }
    // A tap on no node fails the test.
    void tapNode(const engine::Node* node) { driver_.tapNode(node); }
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) { driver_.drag(from, to, steps); }
    void press(float x, float y, int finger = 0) { driver_.press(engine::Vec2(x, y), finger); }
    void moveTo(float x, float y, int finger = 0) { driver_.moveTo(engine::Vec2(x, y), finger); }
    void release(float x, float y, int finger = 0) { driver_.release(engine::Vec2(x, y), finger); }
    void cancel(float x, float y, int finger = 0) { driver_.cancel(engine::Vec2(x, y), finger); }
    void pressBack() { driver_.pressBack(); }
    void pressKey(engine::KeyCode key, bool shift = false) { driver_.pressKey(key, shift); }
    void hover(float x, float y) { driver_.hover(engine::Vec2(x, y)); }
    void wheel(float x, float y, float dy, float dx = 0.f) {
        driver_.wheel(engine::Vec2(x, y), dy, dx);
    }

    // --- the window ------------------------------------------------------------------------------
    // The window resized to `width` x `height` pixels, as the desktop loop tells the view; the
    // design size stays. Frames drawn afterwards are of the new size.
    void resize(int width, int height);
    // Where a design point shows in the window (pixels, y down), and a click there: the mouse
    // pressed and lifted at a window pixel, mapped to design points as the desktop loop maps
    // it, then one frame.
    engine::Vec2 windowPixelOf(engine::Vec2 design) const;
    void clickPixel(float px, float py);

    // --- looking at the scene (the driver's: nothing while a transition runs) --------------------
    engine::Node* findByName(const std::string& name) const { return driver_.findByName(name); }
    template <class T> T* find(const std::string& name = "") const { return driver_.find<T>(name); }
    template <class T> std::vector<T*> findAll() const { return driver_.findAll<T>(); }
    void walk(const std::function<void(engine::Node*)>& fn) const { driver_.walk(fn); }
    static engine::Vec2 centreOf(const engine::Node* node) { return FrameDriver::centreOf(node); }
    static bool isShown(const engine::Node* node) { return FrameDriver::isShown(node); }

    // --- what came out --------------------------------------------------------------------------
    const std::vector<std::string>& logLines() const { return log_.lines(); }
    bool logged(const std::string& line) const { return log_.contains(line); }
    bool loggedContaining(const std::string& part) const;
    void clearLog() { log_.clear(); }

    engine::RecordingAudioBackend& audio() const { return *audio_; }
    engine::ScriptedAdNetwork& ads() const { return *ads_; }
    engine::ScriptedPurchaseService& purchases() const { return *purchases_; }
    engine::RecordingPlatformBridge& bridge() const { return *bridge_; }
    ScopedProfile& profile() { return profile_; }

    // Draws the running scene offscreen at the frame size and writes a PNG under
    // build/test-output/ (a bare file name) or at the path given. Returns the path written, or
    // "" on failure.
    std::string saveFrame(const std::string& file);
    // The drawn frame's pixel at frame coordinates (y down) as 0xRRGGBB, after saveFrame or
    // renderFrame.
    void renderFrame();
    uint32_t pixel(int x, int y) const;
    // Draws every frame from now on, as the windowed game does (only what changed), or stops.
    void drawEveryFrame(bool on = true);
    engine::Renderer* renderer();

    static std::string outputPath(const std::string& file);

private:
    void ensureView(engine::Size designSize);

    LogCapture log_;
    ScopedProfile profile_;
    FrameDriver driver_;
    int frameWidth_;
    int frameHeight_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::RecordingAudioBackend* audio_ = nullptr;
    engine::ScriptedAdNetwork* ads_ = nullptr;
    engine::ScriptedPurchaseService* purchases_ = nullptr;
    engine::RecordingPlatformBridge* bridge_ = nullptr;
    bool launched_ = false;
};

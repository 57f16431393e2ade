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
// Each harness cleans up when destroyed: the scene is released, the services and the audio back
// end are put back, the profile file is deleted and every reset hook runs, so tests do not
// see each other's state. Game code with process-wide state registers a hook once:
//   GameHarness::addResetHook([] { Singleton<MusicManager>::destroyForTests(); });
#include "LogCapture.h"
#include "ScopedProfile.h"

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

    // Runs for every harness that is destroyed, in the order added, after the scene is gone.
    static void addResetHook(std::function<void()> hook);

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
    void runScene(engine::Scene* scene, engine::Size designSize = engine::Size::ZERO);
    engine::Scene* scene() const;
    engine::Size designSize() const;

    // --- time -----------------------------------------------------------------------------------
    // Whole frames of the director's interval (1/60 s) covering `seconds`.
    void advance(float seconds);
    void frames(int n);

    // --- input (design points, origin bottom left) ----------------------------------------------
    // Press and lift at one point, then one frame.
    void tap(float x, float y);
    void tap(engine::Vec2 p) { tap(p.x, p.y); }
    // Taps the centre of a node as it is on screen.
    void tapNode(const engine::Node* node);
    // Press at `from`, `steps` moves to `to` with a frame after each, lift at `to`, one frame.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    // The pieces, for touches held across frames. Nothing else happens (no frames).
    void press(float x, float y, int finger = 0);
    void moveTo(float x, float y, int finger = 0);
    void release(float x, float y, int finger = 0);
    void cancel(float x, float y, int finger = 0);
    // The back key (Escape on the desktop) pressed and released, then one frame.
    void pressBack();
    // Any key pressed and released (with Shift held, say), then one frame.
    void pressKey(engine::KeyCode key, bool shift = false);
    // The mouse moved to a point with no button down (the hover), then one frame.
    void hover(float x, float y);
    // The mouse wheel turned over a point: notches, dy > 0 away from the player (up a list).
    // No frame.
    void wheel(float x, float y, float dy, float dx = 0.f);

    // --- the window ------------------------------------------------------------------------------
    // The window resized to `width` x `height` pixels, as the desktop loop tells the view; the
    // design size stays. Frames drawn afterwards are of the new size.
    void resize(int width, int height);
    // Where a design point shows in the window (pixels, y down), and a click there: the mouse
    // pressed and lifted at a window pixel, mapped to design points as the desktop loop maps
    // it, then one frame.
    engine::Vec2 windowPixelOf(engine::Vec2 design) const;
    void clickPixel(float px, float py);

    // --- looking at the scene -------------------------------------------------------------------
    // The first node (depth first, drawing order) of the running scene with that name.
    engine::Node* findByName(const std::string& name) const;
    template <class T> T* find(const std::string& name = "") const {
        T* found = nullptr;
        walk([&](engine::Node* n) {
            if (found == nullptr && (name.empty() || n->getName() == name)) {
                found = dynamic_cast<T*>(n);
            }
        });
        return found;
    }
    template <class T> std::vector<T*> findAll() const {
        std::vector<T*> all;
        walk([&](engine::Node* n) {
            if (T* t = dynamic_cast<T*>(n)) {
                all.push_back(t);
            }
        });
        return all;
    }
    // Every node of the running scene, parents before children, in drawing order.
    void walk(const std::function<void(engine::Node*)>& fn) const;
    // Centre of a node's content rectangle in world (design) points.
    static engine::Vec2 centreOf(const engine::Node* node);
    // The node and all its ancestors are visible.
    static bool isShown(const engine::Node* node);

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

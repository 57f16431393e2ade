#pragma once

#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

// Plays the game the way a finger would, without a clock: frames are stepped at the director's
// fixed interval and input goes through the real event dispatcher at design points (origin
// bottom left). Autoplay, the tour and the test harness all drive the real screens through it,
// so they share one set of rules:
// - Time moves only through frames; no frame is stepped once the director is ending, as the
//   desktop loop stops then.
// - Each touch of a gesture arrives in a frame of its own, as a finger's do on a 60 Hz screen:
//   a drag is the press, a frame before each move, a frame before the lift, and one after it.
// - Asking for what cannot be done (a tap on no node) does nothing and is reported to the
//   driver's fault handler: a log line by default, a failed test in the harness.
// - The scene is looked at as a finger sees it: nothing while a transition runs, since touches
//   are dropped then.
class FrameDriver {
public:
    using FaultHandler = std::function<void(const std::string& what)>;
    explicit FrameDriver(FaultHandler onFault = nullptr);

    // --- time ---------------------------------------------------------------------------------
    void frames(int n);
    // Whole frames covering `seconds` (at least one; none for no time).
    void advance(float seconds);
    // Steps frames until `ready` holds; false when `seconds` of game time pass first.
    bool waitFor(const std::function<bool()>& ready, float seconds);

    // --- input --------------------------------------------------------------------------------
    // The pieces of a touch, for fingers held across frames. No frame.
    void press(engine::Vec2 point, int finger = 0);
    void moveTo(engine::Vec2 point, int finger = 0);
    void release(engine::Vec2 point, int finger = 0);
    void cancel(engine::Vec2 point, int finger = 0);
    // Press and lift at one point, then one frame.
    void tap(engine::Vec2 point);
    // Taps the centre of a node as it is on screen; false, and a fault, for no node.
    bool tapNode(const engine::Node* node);
    // Press at `from`, then `steps` (at least one) evenly spaced moves to `to` and the lift at
    // `to`, a frame before each, and one frame after the lift.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);
    // The back key (Escape on the desktop) pressed and released, then one frame.
    void pressBack();
    // Any key pressed and released (with Shift held, say), then one frame.
    void pressKey(engine::KeyCode key, bool shift = false);
    // The mouse moved to a point with no button down, then one frame.
    void hover(engine::Vec2 point);
    // The mouse wheel turned over a point: notches, dy > 0 away from the player. No frame.
    void wheel(engine::Vec2 point, float dy, float dx = 0.f);
    // Taps the close box of a house ad or rewarded panel that is up, as a player must before
    // anything else answers; false when none is up.
    bool closeAd();

    // --- looking at the scene -----------------------------------------------------------------
    // Every node of the running scene, parents before children, in drawing order.
    void walk(const std::function<void(engine::Node*)>& fn) const;
    // The first node (depth first, drawing order) of type T that `accept` takes.
    template <class T> T* find(const std::function<bool(T*)>& accept) const {
        T* found = nullptr;
        walk([&](engine::Node* node) {
            if (found == nullptr) {
                T* typed = dynamic_cast<T*>(node);
                if (typed != nullptr && (!accept || accept(typed))) {
                    found = typed;
                }
            }
        });
        return found;
    }
    // The first node of type T with that name (any name when empty).
    template <class T> T* find(const std::string& name = "") const {
        return find<T>(std::function<bool(T*)>(
            [&](T* node) { return name.empty() || node->getName() == name; }));
    }
    template <class T> std::vector<T*> findAll() const {
        std::vector<T*> all;
        walk([&](engine::Node* node) {
            if (T* typed = dynamic_cast<T*>(node)) {
                all.push_back(typed);
            }
        });
        return all;
    }
    engine::Node* findByName(const std::string& name) const { return find<engine::Node>(name); }

    // Centre of a node's content rectangle in world (design) points.
    static engine::Vec2 centreOf(const engine::Node* node);
    // The node and all its ancestors are visible.
    static bool isShown(const engine::Node* node);

private:
    FaultHandler onFault_;
};

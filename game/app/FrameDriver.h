#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

// Plays the game the way a finger would, without a clock: frames are stepped at the director's
// fixed interval and input goes through the real event dispatcher at design points. Autoplay
// and the tour drive the real screens through it.
class FrameDriver {
public:
    void frames(int n);
    // Steps frames until `ready` holds; false when `seconds` of game time pass first.
    bool waitFor(const std::function<bool()>& ready, float seconds);
    // Press and lift at one point, then one frame.
    void tap(engine::Vec2 point);
    // Taps the centre of a node as it is on screen.
    void tapNode(const engine::Node* node);
    // Press at `from`, `steps` moves to `to` with a frame after each, lift at `to`, one frame.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);
    // The back key pressed and released, then one frame.
    void pressBack();
    // Taps the close box of a house ad or rewarded panel that is up, as a player must before
    // anything else answers; false when none is up.
    bool closeAd();

    // The first node of the running scene (depth first, drawing order) of type T that `accept`
    // takes; none while a transition runs, since touches are dropped then.
    template <class T> T* find(const std::function<bool(T*)>& accept = nullptr) const {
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
    void walk(const std::function<void(engine::Node*)>& fn) const;
    engine::Node* findByName(const std::string& name) const {
        return find<engine::Node>([&](engine::Node* n) { return n->getName() == name; });
    }

    static engine::Vec2 centreOf(const engine::Node* node);
    // The node and all its ancestors are visible.
    static bool isShown(const engine::Node* node);

    float gameSeconds() const { return static_cast<float>(frames_) / 60.f; }

private:
    unsigned long frames_ = 0;
};

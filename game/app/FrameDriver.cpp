/*
 * Drives the game from code by running the director's main loop one frame at a time and feeding
 * made-up touches, keys and mouse events to its dispatcher. Time here is counted in frames, not
 * read from a clock. Raw touch calls and wheel only dispatch, while tap, drag, pressKey and hover
 * also run frames so the game can react before they return.
 */
#include "app/FrameDriver.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

using engine::Director;
using engine::Vec2;

namespace {

engine::EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// Falls back to 1/60 s so that advance never divides by zero and the time counted in waitFor
// always grows.
double frameInterval() {
    const double interval = Director::getInstance()->getAnimationInterval();
    return interval > 0 ? interval : 1.0 / 60.0;
}

} // namespace

FrameDriver::FrameDriver(FaultHandler onFault) : onFault_(std::move(onFault)) {
    // Guarantees a callable handler, so faults are reported without checking for one.
    if (!onFault_) {
        onFault_ = [](const std::string& what) { engine::log("FrameDriver: %s", what.c_str()); };
    }
}

// --- time -------------------------------------------------------------------------------------

void FrameDriver::frames(int n) {
    Director* director = Director::getInstance();
    for (int i = 0; i < n && !director->isEnding(); ++i) {
        director->mainLoop();
    }
}

void FrameDriver::advance(float seconds) {
    if (!(seconds > 0.f)) {
        return;
    }
    // A hair under a whole frame counts as that frame, so 0.5 s is 30 frames, not 31.
    const int n = static_cast<int>(std::ceil(seconds / frameInterval() - 1e-4));
    // A tiny positive time can round down to 0 frames after the tolerance, yet still runs one.
    frames(std::max(n, 1));
}

bool FrameDriver::waitFor(const std::function<bool()>& ready, float seconds) {
    const double interval = frameInterval();
    // The condition is tested before any frame runs, so one that already holds costs no time. Even
    // with 0 seconds, one frame runs and the condition gets a second look.
    for (int frame = 0; !ready(); ++frame) {
        if (frame * interval > seconds || Director::getInstance()->isEnding()) {
            return false;
        }
        frames(1);
    }
    return true;
}

// --- input ------------------------------------------------------------------------------------

void FrameDriver::press(Vec2 point, int finger) {
    dispatcher()->dispatchTouchBegan(point.x, point.y, finger);
}

void FrameDriver::moveTo(Vec2 point, int finger) {
    dispatcher()->dispatchTouchMoved(point.x, point.y, finger);
}

void FrameDriver::release(Vec2 point, int finger) {
    dispatcher()->dispatchTouchEnded(point.x, point.y, finger);
}

void FrameDriver::cancel(Vec2 point, int finger) {
    dispatcher()->dispatchTouchCancelled(point.x, point.y, finger);
}

void FrameDriver::tap(Vec2 point) {
    press(point);
    release(point);
    frames(1);
}

bool FrameDriver::tapNode(const engine::Node* node) {
    if (node == nullptr) {
        onFault_("tapNode: no node to tap");
        return false;
    }
    // The centre is worked out before the tap, and node isn't used afterwards, so the tap may
    // destroy it. True means the tap was sent, not that anything reacted.
    tap(centreOf(node));
    return true;
}

void FrameDriver::drag(Vec2 from, Vec2 to, int steps) {
    // At least one step, so the finger always moves to the end point before it lifts.
    steps = std::max(steps, 1);
    press(from);
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    // The finger rests at the end point for one frame before the release. A drag of 30 steps
    // therefore takes 32 frames.
    frames(1);
    release(to);
    frames(1);
}

void FrameDriver::pressBack() {
    pressKey(engine::KeyCode::KEY_BACK);
}

void FrameDriver::pressKey(engine::KeyCode key, bool shift) {
    dispatcher()->dispatchKeyPressed(key, shift);
    dispatcher()->dispatchKeyReleased(key, shift);
    frames(1);
}

void FrameDriver::hover(Vec2 point) {
    dispatcher()->dispatchMouseMove(point.x, point.y);
    frames(1);
}

void FrameDriver::wheel(Vec2 point, float dy, float dx) {
    // The parameters take dy first, but the dispatcher wants dx first.
    dispatcher()->dispatchMouseScroll(point.x, point.y, dx, dy);
}

bool FrameDriver::closeAd() {
    engine::Node* close = findByName("adClose");
    if (close == nullptr) {
        return false;
    }
    tapNode(close);
    // Looks the button up by name again each time instead of keeping close, which may be gone once
    // the ad shuts.
    return waitFor([&] { return findByName("adClose") == nullptr; }, 2.f);
}

// --- looking at the scene ---------------------------------------------------------------------

void FrameDriver::walk(const std::function<void(engine::Node*)>& fn) const {
    Director* director = Director::getInstance();
    engine::Scene* root = director->getRunningScene();
    // During a transition nothing is visited, so a search built on this finds no nodes until the
    // new scene has settled.
    if (root == nullptr || director->isSceneTransitionRunning()) {
        return;
    }
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        // Parents come before their children, and node is read again after fn returns, so fn must
        // not destroy it.
        fn(node);
        for (engine::Node* child : node->getChildren()) {
            visit(child);
        }
    };
    visit(root);
}

Vec2 FrameDriver::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The middle is taken in the node's own space, (50, 20) for a 100x40 node, then converted to
    // world space. The node must not be null.
    return node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
}

bool FrameDriver::isShown(const engine::Node* node) {
    // One hidden ancestor is enough to hide the node. Position and opacity aren't considered, and
    // null counts as not shown.
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

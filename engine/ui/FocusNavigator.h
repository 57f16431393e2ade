#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/FocusScope.h"

#include <cstdint>
#include <vector>

namespace engine {
class Event;
}

namespace engine::ui {

class Widget;

// Desktop input beyond touches, for the scene it is on: keyboard focus, the hand cursor and the
// mouse wheel, all within the front-most focus scope (the scene itself when it has none).
// - Arrow keys move the focus to the nearest item that way; Tab and Shift+Tab go through the
//   items in reading order; Enter and Space press the focused item. The first such key only
//   shows the ring (on the item last focused there, the scope's preference, or the one nearest
//   the middle). A scope's own keys (a shortcut) come first.
// - Keyboard mode is process-wide, so a new screen shows its focus at once; moving or pressing
//   the mouse ends it and hides the ring.
// - The pointer is a hand over any item that can take the focus, the arrow elsewhere.
// - The wheel goes to the front-most list or pages under the pointer.
class FocusNavigator : public Node {
public:
    // The finger a screen's own keyboard presses use when they go through the touch road, so
    // they do not count as the mouse.
    static constexpr int kKeyboardTouchId = 0x4B42;

    static FocusNavigator* create();
    ~FocusNavigator() override;
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    // In keyboard mode the ring keeps to its item on every frame that runs, but it asks for
    // frames only while it settles or the scene changed since it last looked: a still screen
    // with the ring on it lets the loop sleep.
    bool wantsFrames() const override;

    static bool isKeyboardMode();
    // Keyboard mode off, the pointer's place forgotten.
    static void resetForTests();

    // The focused item's node; null while the ring is not shown.
    Node* getFocusedNode() const;
    FocusRing* getRing() const { return ring_; }
    // What the focus can rest on now, in Tab order.
    std::vector<Node*> focusableNodes() const;

private:
    struct Candidate {
        FocusItem item;
        Rect local;             // the item's rectangle in its node's space
        Rect box;               // as drawn, axis-aligned in the world
        Widget* list = nullptr; // the list that clips it and can bring it into view
        bool inView = true;
    };
    struct Offer {
        FocusScope* scope = nullptr; // null: the scene as a whole
        Node* host = nullptr;
        std::vector<Candidate> items; // Tab order
    };

    FocusNavigator() = default;

    Node* sceneRoot() const;
    bool isActive() const;
    Offer gather() const;
    void collectWidgets(Node* node, Node* host, std::vector<FocusItem>& out) const;
    bool describe(const FocusItem& item, Candidate& out) const;
    Widget* wheelTargetAt(Node* node, Node* host, const Vec2& point) const;

    int indexOfFocused(const Offer& offer) const;
    int startIndex(const Offer& offer) const;
    int nearestIndex(const Offer& offer, const Vec2& point) const;
    int moveFrom(const Offer& offer, int from, KeyCode key, bool shift) const;
    void setFocus(const Offer& offer, int index, bool glide);
    // Keeps the ring on the focused item, or moves the focus when that item is gone.
    void sync(const Offer& offer, float dt);
    static FocusRing::Placement placementOf(const Candidate& candidate);

    void onKey(KeyCode key, Event* event);
    void onPointerMoved(const Vec2& point);
    void onWheel(const Vec2& point, float dx, float dy, Event* event);
    void enterKeyboardMode();
    void leaveKeyboardMode();
    void refreshCursor() const;
    void showRing();

    RefPtr<FocusRing> ring_; // on the scene's root while shown
    // The focused item and the scope it was found in; compared with live items only.
    const Node* focused_ = nullptr;
    const FocusScope* focusScope_ = nullptr;
    const Node* focusHost_ = nullptr;
    const Node* rootRemembered_ = nullptr;
    Vec2 lastCentre_;
    uint64_t seenChanges_ = 0; // the scene's change count the ring last followed
};

} // namespace engine::ui

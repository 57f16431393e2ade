#pragma once

#include "engine/events/KeyCode.h"
#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace engine::ui {

// One thing keyboard focus can rest on: a node to draw the ring round and what pressing it does.
struct FocusItem {
    Node* node = nullptr;
    // In the node's space; a zero size means the node's content rectangle.
    Rect bounds;
    std::function<void()> press;
    // Whether the pointer at a world point is over it (the hand cursor); empty: inside `bounds`
    // as drawn.
    std::function<bool(const Vec2&)> hits;
};

// Marks its parent (the host: a screen or a dialog) as a place keyboard focus moves within.
// Only the front-most host's scope offers anything (the host drawn last, a host counting before
// the dialogs inside it), so nothing under a modal dialog can be focused. The host's enabled
// buttons and check boxes are offered by themselves (not those of a nested scope's host); a screen
// adds what is pressable in its own way through an item source.
class FocusScope : public Node {
public:
    using ItemSource = std::function<void(std::vector<FocusItem>&)>;
    using KeyHandler = std::function<bool(KeyCode)>;
    using Preference = std::function<Node*()>;
    using BackHandler = std::function<void()>;

    static FocusScope* create();
    // A new scope on `host`; null without a host.
    static FocusScope* attachTo(Node* host);
    // The scope on `host`, if it has one.
    static FocusScope* of(const Node* host);
    // The scope that offers anything under `root`: that of the shown host drawn last, a host
    // counting before what is inside it; null when `root` holds none.
    static FocusScope* front(Node* root);

    // Items besides the buttons and check boxes; called whenever focus needs them, so it
    // offers only what can be pressed now.
    void setItemSource(ItemSource source) { source_ = std::move(source); }
    void collectItems(std::vector<FocusItem>& out) const;
    // A key the host handles itself while its scope is in front (a shortcut); true: handled.
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    bool handleKey(KeyCode key) const { return keyHandler_ && keyHandler_(key); }
    // Where focus starts on this scope; without one (or when it offers nothing focusable),
    // the item nearest the middle of the screen.
    void setPreference(Preference preference) { preference_ = std::move(preference); }
    Node* preferred() const { return preference_ ? preference_() : nullptr; }
    // One step back from here (the back key): what the host's own cancel or close does. A host
    // without one ignores the back key while it is in front (a busy spinner).
    void setBackHandler(BackHandler handler) { back_ = std::move(handler); }
    bool hasBackHandler() const { return static_cast<bool>(back_); }
    // Runs the handler; false when there is none.
    bool goBack() const;

    // The last node focused here, so focus returns to it when a dialog above closes. Only
    // compared with live items, never followed.
    void remember(const Node* node) { remembered_ = node; }
    const Node* remembered() const { return remembered_; }

protected:
    FocusScope() = default;

private:
    ItemSource source_;
    KeyHandler keyHandler_;
    Preference preference_;
    BackHandler back_;
    const Node* remembered_ = nullptr;
};

} // namespace engine::ui

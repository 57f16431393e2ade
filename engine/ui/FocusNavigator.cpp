/*
 * Turns key presses, mouse moves and wheel turns into a focus ring, a cursor shape and scrolling
 * for the scene the node is on. Input handlers and the frame update start from gather, which
 * builds a fresh list of what can be pressed in the front-most scope. The focused node is kept
 * only as a pointer to compare with that list, so an item that has gone is noticed and replaced in
 * sync. Keyboard mode and the last mouse position are shared by the navigators of all scenes,
 * while the ring and the focus belong to one navigator.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/PointerCursor.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/FocusGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace engine::ui {

namespace {

// Shared by all navigators, so one can find the mode already changed by another; update and
// onEnter check it for that reason.
bool g_keyboardMode = false;
// Until the mouse has moved once, g_pointer holds no real position and refreshCursor leaves the
// cursor alone.
bool g_pointerKnown = false;
Vec2 g_pointer;

// A node's own flag is not enough: a visible button under a hidden panel is not on screen, so
// every ancestor is checked too.
bool visibleInTree(const Node* node) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

// A node below the host that hosts a scope of its own: what lies under it is that scope's
// business.
bool hostsScope(const Node* node) {
    // Only direct children are checked, because a scope sits directly on its host.
    for (const Node* child : node->getChildren()) {
        if (dynamic_cast<const FocusScope*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

Vec2 middleOf(const Rect& r) {
    return Vec2(r.getMidX(), r.getMidY());
}

FocusMove moveFor(KeyCode key) {
    switch (key) {
    case KeyCode::KEY_LEFT_ARROW:
        return FocusMove::LEFT;
    case KeyCode::KEY_RIGHT_ARROW:
        return FocusMove::RIGHT;
    case KeyCode::KEY_UP_ARROW:
        return FocusMove::UP;
    // Stands for the down arrow: onKey lets through only arrows, Tab and the press keys, and
    // moveFrom deals with Tab before it asks for a direction.
    default:
        return FocusMove::DOWN;
    }
}

bool isArrow(KeyCode key) {
    return key == KeyCode::KEY_LEFT_ARROW || key == KeyCode::KEY_RIGHT_ARROW ||
           key == KeyCode::KEY_UP_ARROW || key == KeyCode::KEY_DOWN_ARROW;
}

} // namespace

FocusNavigator* FocusNavigator::create() {
    return finishCreate(new (std::nothrow) FocusNavigator(),
                        [](FocusNavigator* n) { return n->init(); });
}

FocusNavigator::~FocusNavigator() = default;

bool FocusNavigator::init() {
    if (!Node::init()) {
        return false;
    }
    setName("focus_navigator");
    ring_ = FocusRing::create();
    if (ring_ == nullptr) {
        return false;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event* event) { onKey(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseMove = [this](const Vec2& at, Event*) { onPointerMoved(at); };
    mouse->onMouseScroll = [this](const Vec2& at, float dx, float dy, Event* event) {
        onWheel(at, dx, dy, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(mouse, this);
    // Hears every press first and claims none: a click ends keyboard mode.
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        // Presses that a screen sends through the touch road with the keyboard's finger id must
        // not end the mode they came from.
        if (touch->getId() != kKeyboardTouchId) {
            leaveKeyboardMode();
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

bool FocusNavigator::isKeyboardMode() {
    return g_keyboardMode;
}

void FocusNavigator::resetForTests() {
    g_keyboardMode = false;
    g_pointerKnown = false;
    g_pointer = Vec2::kZero;
}

void FocusNavigator::onEnter() {
    Node::onEnter();
    // The mode may have been switched on in an earlier scene; starting the update here shows the
    // ring without waiting for a key.
    if (g_keyboardMode) {
        scheduleUpdate();
    }
}

void FocusNavigator::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    // The items under a mouse that has not moved may differ on the new screen, so the cursor is
    // worked out again here.
    refreshCursor();
}

void FocusNavigator::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

Node* FocusNavigator::sceneRoot() const {
    Node* root = const_cast<FocusNavigator*>(this);
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    return root;
}

// Focus, cursor and wheel all rest during a scene transition, when items are still on their way to
// their places.
bool FocusNavigator::isActive() const {
    return isRunning() && !Director::getInstance()->isSceneTransitionRunning();
}

// --- what can take the focus ------------------------------------------------------------------

FocusNavigator::Offer FocusNavigator::gather() const {
    Offer offer;
    Node* root = sceneRoot();
    // Without a scope the whole scene is the host, and offer.scope stays null; the other methods
    // take that null as the sign to use rootRemembered_.
    offer.scope = FocusScope::front(root);
    offer.host = offer.scope != nullptr ? offer.scope->getParent() : root;

    std::vector<FocusItem> items;
    collectWidgets(offer.host, offer.host, items);
    if (offer.scope != nullptr) {
        offer.scope->collectItems(items);
    }
    std::vector<Candidate> found;
    for (const FocusItem& item : items) {
        Candidate c;
        if (describe(item, c)) {
            found.push_back(std::move(c));
        }
    }

    // Tab order: reading order, a list's items kept together where the list is, in their own
    // reading order.
    const size_t n = found.size();
    // Two rectangles for each item: groups places a list's items where the list itself is, own
    // places them by their drawn boxes.
    std::vector<Rect> groups, own;
    for (const Candidate& c : found) {
        groups.push_back(c.list != nullptr ? c.list->clippingRectInWorld() : c.box);
        own.push_back(c.box);
    }
    const std::vector<int> byGroup = readingOrder(groups);
    const std::vector<int> byOwn = readingOrder(own);
    std::vector<int> groupRank(n), ownRank(n);
    // readingOrder gives the item at each place; this turns it round into the place of each item.
    // With byGroup {2, 0, 1}, item 2 gets rank 0, item 0 rank 1 and item 1 rank 2.
    for (size_t i = 0; i < n; ++i) {
        groupRank[size_t(byGroup[i])] = int(i);
        ownRank[size_t(byOwn[i])] = int(i);
    }
    // Items of one list have the same group rectangle but still got different ranks. They all take
    // the lowest one: ranks 3, 5 and 4 in one list become 3, 3 and 3, so nothing else can sort in
    // between.
    std::map<const Widget*, int> listRank;
    for (size_t i = 0; i < n; ++i) {
        if (found[i].list != nullptr) {
            auto [it, fresh] = listRank.emplace(found[i].list, groupRank[i]);
            it->second = std::min(it->second, groupRank[i]);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (found[i].list != nullptr) {
            groupRank[i] = listRank[found[i].list];
        }
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    // Group ranks tie only within a list, and there the items' own reading order decides.
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
        return groupRank[l] != groupRank[r] ? groupRank[l] < groupRank[r] : ownRank[l] < ownRank[r];
    });
    for (size_t i : order) {
        offer.items.push_back(std::move(found[i]));
    }
    return offer;
}

void FocusNavigator::collectWidgets(Node* node, Node* host, std::vector<FocusItem>& out) const {
    // Hiding a node hides what is under it, so the whole branch is skipped. The ring hangs on the
    // scene's root and must not be searched as content.
    if (!node->isVisible() || node == ring_) {
        return;
    }
    // The host is exempt because it carries the very scope being gathered; any other node with a
    // scope keeps its items to itself.
    if (node != host && hostsScope(node)) {
        return;
    }
    if (auto* w = dynamic_cast<Widget*>(node);
        w != nullptr && (dynamic_cast<Button*>(w) != nullptr || dynamic_cast<CheckBox*>(w)) &&
        w->isEnabled() && w->isTouchEnabled()) {
        FocusItem item;
        item.node = w;
        item.press = [w] { w->pressFromKeyboard(); };
        // The hit test alone would also accept the part of a button that a scrolled list cuts off,
        // so the clipping parent has to contain the point too.
        item.hits = [w](const Vec2& p) {
            return w->hitTest(p) && w->isClippingParentContainsPoint(p);
        };
        out.push_back(std::move(item));
    }
    // The walk goes on below a widget whether it was taken or not, so a disabled one does not hide
    // the items inside it.
    for (Node* child : node->getChildren()) {
        collectWidgets(child, host, out);
    }
}

// Fills `out` only as far as it gets; on false the caller has to drop it, as gather does.
bool FocusNavigator::describe(const FocusItem& item, Candidate& out) const {
    Node* node = item.node;
    if (node == nullptr || !node->isRunning() || !visibleInTree(node) || !item.press) {
        return false;
    }
    const Rect local = item.bounds.size.width > 0.f && item.bounds.size.height > 0.f
                           ? item.bounds
                           : Rect(Vec2::kZero, node->getContentSize());
    const AffineTransform toWorld = node->getNodeToWorldTransform();
    // A node scaled to zero has no area for a ring, and refreshCursor later needs the inverse of
    // this same transform.
    if (local.size.width <= 0.f || local.size.height <= 0.f || !toWorld.isInvertible()) {
        return false;
    }
    out.item = item;
    out.local = local;
    out.box = toWorld.apply(local);
    const Vec2 centre = middleOf(out.box);
    // Goes from the nearest ancestor outwards. The first clipping container that can reveal its
    // children becomes the item's list, and being scrolled out of it only clears inView. Any other
    // clipping container, an outer list included, rules the item out when its centre lies outside.
    for (Node* p = node->getParent(); p != nullptr; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w == nullptr || !w->clipsChildren()) {
            continue;
        }
        const bool inside = w->clippingRectInWorld().containsPoint(centre);
        if (w->revealsClippedChildren() && out.list == nullptr) {
            out.list = w;
            out.inView = inside;
        } else if (!inside) {
            return false; // on another page, say: not there to be pressed
        }
    }
    const Size win = Director::getInstance()->getWinSize();
    // An item scrolled out of its list may well lie beyond the window and still be reachable, so
    // only items in view have to be on screen.
    if (out.inView && !Rect(Vec2::kZero, win).containsPoint(centre)) {
        return false; // still flying in, or gone
    }
    return true;
}

std::vector<Node*> FocusNavigator::focusableNodes() const {
    std::vector<Node*> nodes;
    if (isRunning()) {
        for (const Candidate& c : gather().items) {
            nodes.push_back(c.item.node);
        }
    }
    return nodes;
}

Node* FocusNavigator::getFocusedNode() const {
    if (!ring_->isLit() || focused_ == nullptr || !isRunning()) {
        return nullptr;
    }
    // focused_ may point to a node that no longer exists, so the answer is taken from a fresh
    // list, where the node is known to be live.
    const Offer offer = gather();
    const int i = indexOfFocused(offer);
    return i >= 0 ? offer.items[size_t(i)].item.node : nullptr;
}

// --- moving the focus -------------------------------------------------------------------------

int FocusNavigator::indexOfFocused(const Offer& offer) const {
    // An index counts only within the scope and host the focus was set in; a new dialog in front
    // therefore reads as no focus, and sync picks a start there.
    if (focused_ == nullptr || offer.scope != focusScope_ || offer.host != focusHost_) {
        return -1;
    }
    for (size_t i = 0; i < offer.items.size(); ++i) {
        if (offer.items[i].item.node == focused_) {
            return int(i);
        }
    }
    return -1;
}

int FocusNavigator::nearestIndex(const Offer& offer, const Vec2& point) const {
    std::vector<Rect> boxes;
    // Takes a position among the visible boxes back to an item index. If item 0 is scrolled away
    // and items 1 and 2 show, map is {1, 2}, and nearest box 1 means item 2.
    std::vector<int> map;
    for (size_t i = 0; i < offer.items.size(); ++i) {
        if (offer.items[i].inView) {
            boxes.push_back(offer.items[i].box);
            map.push_back(int(i));
        }
    }
    const int nearest = nearestTo(point, boxes);
    // With items but none in view, the first one is used, so -1 means an empty offer and nothing
    // else.
    return nearest >= 0 ? map[size_t(nearest)] : (offer.items.empty() ? -1 : 0);
}

int FocusNavigator::startIndex(const Offer& offer) const {
    const Node* remembered = offer.scope != nullptr ? offer.scope->remembered() : rootRemembered_;
    const Node* preferred = offer.scope != nullptr ? offer.scope->preferred() : nullptr;
    // The item last focused here goes before the scope's preference; one that is not on offer now
    // is passed over, and the middle of the window decides last.
    for (const Node* wanted : {remembered, preferred}) {
        for (size_t i = 0; wanted != nullptr && i < offer.items.size(); ++i) {
            if (offer.items[i].item.node == wanted) {
                return int(i);
            }
        }
    }
    const Size win = Director::getInstance()->getWinSize();
    return nearestIndex(offer, Vec2(win.width / 2.f, win.height / 2.f));
}

int FocusNavigator::moveFrom(const Offer& offer, int from, KeyCode key, bool shift) const {
    const int n = int(offer.items.size());
    if (key == KeyCode::KEY_TAB) {
        // The second + n is for stepping back from the first item, since % keeps the minus sign:
        // with 4 items, from 0, -1 % 4 is -1, and (-1 + 4) % 4 is 3. Forward from 3, 4 % 4 is 0.
        return ((from + (shift ? -1 : 1)) % n + n) % n;
    }
    // Within a list the arrows reach what it has scrolled away; from outside, only what shows.
    const Widget* list = offer.items[size_t(from)].list;
    std::vector<Rect> boxes;
    std::vector<int> map;
    for (int i = 0; i < n; ++i) {
        const Candidate& c = offer.items[size_t(i)];
        if (i != from && (c.inView || (list != nullptr && c.list == list))) {
            boxes.push_back(c.box);
            map.push_back(i);
        }
    }
    const int next = nearestInDirection(offer.items[size_t(from)].box, boxes, moveFor(key));
    // Returning `from` tells onKey that the focus stays put.
    return next >= 0 ? map[size_t(next)] : from;
}

// `index` must be valid in `offer`. This records the focus and scrolls its list, but the ring
// itself moves only when sync follows.
void FocusNavigator::setFocus(const Offer& offer, int index, bool glide) {
    const Candidate& c = offer.items[size_t(index)];
    focused_ = c.item.node;
    focusScope_ = offer.scope;
    focusHost_ = offer.host;
    lastCentre_ = middleOf(c.box);
    if (offer.scope != nullptr) {
        offer.scope->remember(focused_);
    } else {
        rootRemembered_ = focused_;
    }
    if (c.list != nullptr) {
        c.list->revealWorldRect(c.box);
    }
    if (glide) {
        ring_->startGlide();
    }
}

FocusRing::Placement FocusNavigator::placementOf(const Candidate& c) {
    const AffineTransform t = c.item.node->getNodeToWorldTransform();
    FocusRing::Placement p;
    p.centre = t.apply(middleOf(c.local));
    // The lengths of the transformed axes give the drawn size without the turn, which the
    // axis-aligned box would inflate. With a = 0 and b = 2, an item 100 wide gives a ring 200 wide
    // at rotation -90.
    const float sx = std::hypot(t.a, t.b);
    const float sy = std::hypot(t.c, t.d);
    p.size = Size(c.local.size.width * sx, c.local.size.height * sy);
    // The engine turns clockwise; atan2 measures the other way.
    p.rotation = -std::atan2(t.b, t.a) * 180.f / 3.14159265f;
    return p;
}

void FocusNavigator::sync(const Offer& offer, float dt) {
    int i = indexOfFocused(offer);
    if (i < 0) {
        if (offer.items.empty()) {
            ring_->disappear();
            return;
        }
        const bool sameScope =
            focused_ != nullptr && offer.scope == focusScope_ && offer.host == focusHost_;
        // The item left (a card played): the nearest one takes over; a new dialog or screen
        // starts on its own item.
        i = sameScope ? nearestIndex(offer, lastCentre_) : startIndex(offer);
        // The ring glides only between items of the same scope while it is lit; across scopes it
        // would sweep over unrelated content.
        setFocus(offer, i, ring_->isLit() && sameScope);
    }
    showRing();
    const Candidate& c = offer.items[size_t(i)];
    // Kept up to date while the item lives, because once it is gone this is the only trace of
    // where it was.
    lastCentre_ = middleOf(c.box);
    ring_->follow(placementOf(c), dt);
}

void FocusNavigator::showRing() {
    Node* root = sceneRoot();
    // The ring goes on the root with the highest order to be drawn over the rest. A node has one
    // parent, so it leaves an old root first; ring_ keeps it alive in between.
    if (ring_->getParent() != root) {
        if (ring_->getParent() != nullptr) {
            ring_->removeFromParentAndCleanup(true);
        }
        root->addChild(ring_, std::numeric_limits<int>::max());
    }
    ring_->appear();
}

void FocusNavigator::update(float dt) {
    if (!g_keyboardMode) {
        ring_->disappear();
        unscheduleUpdate();
        return;
    }
    if (isActive()) {
        sync(gather(), dt);
    }
    // Read after sync, so changes made while placing the ring are already counted and do not ask
    // for another frame.
    seenChanges_ = SceneChanges::count();
}

bool FocusNavigator::wantsFrames() const {
    // Out of keyboard mode the next update puts the ring away and stops.
    return !g_keyboardMode || ring_->isSettling() || SceneChanges::count() != seenChanges_;
}

// --- input ------------------------------------------------------------------------------------

void FocusNavigator::enterKeyboardMode() {
    if (!g_keyboardMode) {
        g_keyboardMode = true;
    }
    // Done even when the mode was already on: another navigator may have set the flag while this
    // one's update was stopped.
    scheduleUpdate();
}

void FocusNavigator::leaveKeyboardMode() {
    g_keyboardMode = false;
    ring_->disappear();
    unscheduleUpdate();
}

void FocusNavigator::onKey(KeyCode key, Event* event) {
    if (!isActive()) {
        return;
    }
    Offer offer = gather();
    // The scope's own keys come before the filter below, so a shortcut can be any key, even an
    // arrow or Enter, and using it does not switch keyboard mode on.
    if (offer.scope != nullptr && offer.scope->handleKey(key)) {
        event->stopPropagation();
        return;
    }
    const bool press = key == KeyCode::KEY_ENTER || key == KeyCode::KEY_SPACE;
    if (!press && !isArrow(key) && key != KeyCode::KEY_TAB) {
        return;
    }
    event->stopPropagation();
    enterKeyboardMode();
    // The key is still used up and the mode stays on, so an item that turns up later gets the ring
    // from update.
    if (offer.items.empty()) {
        return;
    }
    int i = indexOfFocused(offer);
    if (!ring_->isLit() || i < 0) {
        // The first key only shows where the focus is.
        sync(offer, 0.f);
        return;
    }
    if (press) {
        ring_->pulse();
        // The press may close the screen. `offer` is a local copy that keeps the callback alive
        // through the call, and nothing is touched after it.
        offer.items[size_t(i)].item.press();
        return;
    }
    const int next = moveFrom(offer, i, key, event->isShiftDown());
    if (next != i) {
        setFocus(offer, next, true);
        // A zero time step puts the ring on its way now instead of on the next frame.
        sync(offer, 0.f);
    }
}

void FocusNavigator::onPointerMoved(const Vec2& point) {
    g_pointer = point;
    g_pointerKnown = true;
    if (g_keyboardMode) {
        leaveKeyboardMode();
    }
    // Worked out on every move, in or out of keyboard mode, since the item under the mouse may
    // have changed.
    refreshCursor();
}

void FocusNavigator::refreshCursor() const {
    if (!g_pointerKnown || !isActive()) {
        return;
    }
    bool over = false;
    for (const Candidate& c : gather().items) {
        if (!c.inView) {
            continue;
        }
        if (c.item.hits) {
            over = c.item.hits(g_pointer);
        } else {
            // The point is taken into the node's own space, so a turned item is tested by its real
            // outline and not by the larger upright box.
            const AffineTransform toNode = c.item.node->getNodeToWorldTransform().inverted();
            over = c.local.containsPoint(toNode.apply(g_pointer));
        }
        if (over) {
            break;
        }
    }
    PointerCursor::set(over ? CursorShape::HAND : CursorShape::ARROW);
}

// Searches the branch depth first and lets later finds replace earlier ones. For a list inside a
// page that both take the wheel under the point, the list wins; of two overlapping siblings, the
// later child wins.
Widget* FocusNavigator::wheelTargetAt(Node* node, Node* host, const Vec2& point) const {
    if (!node->isVisible() || (node != host && hostsScope(node))) {
        return nullptr;
    }
    Widget* found = nullptr;
    if (auto* w = dynamic_cast<Widget*>(node);
        w != nullptr && w->takesWheel() && w->isEnabled() && w->isTouchEnabled() &&
        w->clippingRectInWorld().containsPoint(point) && w->isClippingParentContainsPoint(point)) {
        found = w;
    }
    for (Node* child : node->getChildren()) {
        if (Widget* inner = wheelTargetAt(child, host, point)) {
            found = inner; // drawn later: in front
        }
    }
    return found;
}

void FocusNavigator::onWheel(const Vec2& point, float dx, float dy, Event* event) {
    if (!isActive()) {
        return;
    }
    const Offer offer = gather();
    if (Widget* target = wheelTargetAt(offer.host, offer.host, point)) {
        // Only this one target is asked. If it reports that it did not scroll, the event goes on
        // to other listeners, not to an outer list.
        if (target->scrollByWheel(dx, dy)) {
            event->stopPropagation();
        }
    }
}

} // namespace engine::ui

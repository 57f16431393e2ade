/*
 * Delivers touch, key and mouse events to the registered listeners. A dispatch takes a sorted list
 * of the live ones, retains them and calls them in turn until one stops the event. A touch also
 * remembers who claimed its beginning, and only those claimants hear its moves and its end.
 * Callbacks may add or remove listeners meanwhile: dispatching_ counts the dispatches under way,
 * removal just clears registered_, and purgeRemoved() tidies the lists when the count is back at
 * zero. byNode_ indexes the listeners bound to a node, so that they can be paused or removed
 * together.
 */
#include "engine/scene/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RetainedList.h"
#include "engine/events/Event.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace engine {

// A finger that is down, and the listeners that claimed it in delivery order.
struct EventDispatcher::ActiveTouch {
    RefPtr<Touch> touch;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimants;
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Callers have already ruled out null and a second registration. The fresh order_ number settles
// ties, so a listener added again ranks behind its equals even when it kept its old place in the
// list.
void EventDispatcher::addListener(EventListener* listener) {
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    // Removed during a dispatch and added again before the tidy-up: it is still in the list.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.emplace_back(listener);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: a listener can be added only once");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // On a node that is not running yet, the listener stays silent until
    // resumeEventListenersForTarget is called for that node.
    listener->paused_ = !node->isRunning();
    addListener(listener);
    byNode_[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (listener == nullptr) {
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: a listener can be added only once");
        return;
    }
    // A null node_ is what marks a fixed-priority listener for isLive() and listenersInOrder().
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = false;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->registered_) {
        return;
    }
    // Has to come before node_ is cleared, because the index entry is found through it.
    unindex(listener);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Claims on active touches are dropped later; the list entry goes at once or after dispatch.
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) {
        return;
    }
    for (EventListener* l : it->second) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    // The index must forget these listeners before the purge, which may release the last reference
    // to them.
    byNode_.erase(it);
    purgeRemoved();
}

void EventDispatcher::unindex(EventListener* listener) {
    auto it = byNode_.find(listener->node_);
    // Fixed-priority listeners end here: their node_ is null, and null is never a key in the
    // index.
    if (it == byNode_.end()) {
        return;
    }
    auto& bound = it->second;
    bound.erase(std::remove(bound.begin(), bound.end(), listener), bound.end());
    if (bound.empty()) {
        byNode_.erase(it);
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    byNode_.clear();
    purgeRemoved();
    // A dispatch under way may still be using these touches, so they stay. Their claims go in the
    // purge that follows it.
    if (dispatching_ == 0) {
        for (auto& [id, active] : touches_) {
            delete active;
        }
        touches_.clear();
    }
}

void EventDispatcher::purgeRemoved() {
    if (dispatching_ > 0) {
        return; // the walk in progress holds its own references; tidy up when it ends
    }
    // The stable form keeps the remaining listeners in their old sequence.
    auto keep = std::stable_partition(listeners_.begin(), listeners_.end(),
                                      [](EventListener* l) { return l->registered_; });
    // Released at the end, once no list names them.
    const std::vector<RefPtr<EventListener>> removed(std::make_move_iterator(keep),
                                                     std::make_move_iterator(listeners_.end()));
    listeners_.erase(keep, listeners_.end());
    // A claim holds a reference too, so a removed listener has to leave the touches as well before
    // it can be released.
    for (auto& [id, active] : touches_) {
        auto& c = active->claimants;
        for (auto it = c.begin(); it != c.end();) {
            if (!(*it)->registered_) {
                it = c.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    setPausedForTarget(node, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    setPausedForTarget(node, false);
}

void EventDispatcher::setPausedForTarget(Node* node, bool paused) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) {
        return;
    }
    for (EventListener* l : it->second) {
        l->paused_ = paused;
    }
}

// Counts by flag, because listeners removed during a dispatch are still in the list until it ends.
size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](EventListener* l) { return l->registered_; }));
}

// A listener bound to a node also needs that node to be running and itself not paused; pausing has
// no effect on fixed priorities.
bool EventDispatcher::isLive(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_) {
        return false;
    }
    if (l->node_ != nullptr) {
        return !l->paused_ && l->node_->isRunning();
    }
    return true;
}

// Negative fixed priorities come first, then listeners bound to nodes, then fixed priorities from
// zero up. Priorities 5, -1 and 0 together with one node listener give -1, the node, 0, 5.
std::vector<EventListener*> EventDispatcher::listenersInOrder(int type) const {
    std::vector<EventListener*> before, graph, after;
    for (EventListener* l : listeners_) {
        if (static_cast<int>(l->type_) != type || !isLive(l)) {
            continue;
        }
        if (l->node_ != nullptr) {
            graph.push_back(l);
        } else if (l->fixedPriority_ < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->order_ < b->order_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // Rank every node of the running scene by drawing order; front-most first.
        std::unordered_map<const Node*, long> rank;
        long next = 0;
        if (sceneRoot_ != nullptr) {
            sceneRoot_->walkInDrawingOrder([&](Node* n) { rank[n] = next++; });
        }
        // A node the walk did not reach has no rank, and its listeners are left out. Without a
        // scene root that is all of them. The sort below relies on this, as it expects a rank for
        // each node.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [&](EventListener* l) { return !rank.count(l->node_); }),
                    graph.end());
        // A higher rank was drawn later and lies on top. With a background at 0, a panel at 1 and
        // a button at 2, the button hears first and the background last. Listeners on the same
        // node go by order of registration.
        std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
            long ra = rank[a->node_], rb = rank[b->node_];
            return ra != rb ? ra > rb : a->order_ < b->order_;
        });
    }
    std::vector<EventListener*> all;
    all.reserve(before.size() + graph.size() + after.size());
    all.insert(all.end(), before.begin(), before.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

void EventDispatcher::dispatchTouchBegan(float x, float y, int id) {
    if (touchesBlocked_) {
        return;
    }
    if (touches_.count(id)) {
        // A begin without an end: finish the old touch first.
        finishTouch(x, y, id, Phase::CANCELLED);
    }
    ++dispatching_;
    auto* active = new ActiveTouch();
    active->touch = Touch::create(id, Vec2(x, y));
    // Entered before any callback runs, so a listener that ends the touch from its handler finds
    // it.
    touches_[id] = active;
    RefPtr<Touch> touch = active->touch; // a listener may end the touch

    RetainedList<EventListener> listeners(
        listenersInOrder(int(EventListener::Type::TOUCH_ONE_BY_ONE)));
    Event event(Event::Type::TOUCH);
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        // The list held live listeners when it was made, but an earlier callback may have removed,
        // disabled or paused this one since.
        if (!isLive(l) || !l->onTouchBegan) {
            continue;
        }
        event.setCurrentTarget(l->node_);
        bool claimed = l->onTouchBegan(touch, &event);
        // A listener removed during its own callback gets no claim and swallows nothing, whatever
        // it returned.
        if (claimed && l->registered_) {
            auto it = touches_.find(id);
            // The callback may have ended this touch, which deletes `active`. The pointer may be
            // used only while the map still holds it under this id.
            if (it != touches_.end() && it->second == active) {
                active->claimants.emplace_back(l);
            }
            // Only a claim can swallow. Without swallowing, listeners further down may claim the
            // same touch as well.
            if (l->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    touch.reset();
    // The count must drop before the purge, which does nothing while it is above zero.
    --dispatching_;
    purgeRemoved();
}

// Carries a move, an end or a cancel to the claimants of a touch. An unknown id is ignored, so an
// end that follows an earlier cancel has no effect.
void EventDispatcher::finishTouch(float x, float y, int id, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        return;
    }
    ActiveTouch* active = it->second;
    if (phase != Phase::MOVED) {
        touches_.erase(it); // a listener may start a new touch with this id
    }
    ++dispatching_;
    RefPtr<Touch> touch = active->touch;
    touch->moveTo(Vec2(x, y));
    // A copy, each kept alive: a handler may drop any claim, or the listener itself.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimants = active->claimants;
    Event event(Event::Type::TOUCH);
    for (EventListenerTouchOneByOne* l : claimants) {
        // A claimant whose node has left the stage hears no more of the touch.
        bool offStage = l->node_ != nullptr && !l->node_->isRunning();
        // Pausing is not tested here: a claimant paused in mid-touch still hears the rest of it
        // while its node is running.
        if (!l->registered_ || !l->enabled_ || offStage) {
            continue;
        }
        event.setCurrentTarget(l->node_);
        switch (phase) {
        case Phase::MOVED:
            if (l->onTouchMoved) {
                l->onTouchMoved(touch, &event);
            }
            break;
        case Phase::ENDED:
            if (l->onTouchEnded) {
                l->onTouchEnded(touch, &event);
            }
            break;
        case Phase::CANCELLED:
            if (l->onTouchCancelled) {
                l->onTouchCancelled(touch, &event);
            }
            break;
        }
        // The remaining claimants hear nothing of a stopped event. For an end or a cancel their
        // claims go all the same, since the touch has left the map.
        if (event.isStopped()) {
            break;
        }
    }
    claimants.clear();
    // An end or a cancel took the entry out of the map and so has to delete it. After a move it
    // still belongs to touches_, or a handler has ended the touch and it is already deleted, so
    // `active` is not used again.
    if (phase != Phase::MOVED) {
        delete active;
    }
    touch.reset();
    --dispatching_;
    purgeRemoved();
}

// Moves made while touches are blocked are lost, not saved up; the next one let through brings the
// current position.
void EventDispatcher::dispatchTouchMoved(float x, float y, int id) {
    if (!touchesBlocked_) {
        finishTouch(x, y, id, Phase::MOVED);
    }
}

void EventDispatcher::dispatchTouchEnded(float x, float y, int id) {
    if (touchesBlocked_) {
        // Forget the touch so its end never reaches a scene that did not see it begin.
        finishTouch(x, y, id, Phase::CANCELLED);
        return;
    }
    finishTouch(x, y, id, Phase::ENDED);
}

// Works even while touches are blocked, so a cancelled touch does not stay behind in touches_.
void EventDispatcher::dispatchTouchCancelled(float x, float y, int id) {
    finishTouch(x, y, id, Phase::CANCELLED);
}

void EventDispatcher::dispatchKeyPressed(KeyCode key, bool shift) {
    dispatchKey(key, shift, true);
}

void EventDispatcher::dispatchKeyReleased(KeyCode key, bool shift) {
    dispatchKey(key, shift, false);
}

// The walk shared by keys and mouse. `Listener` must be the class that belongs to `type`, because
// the cast is unchecked. `event` has to be the same object that `call` hands to the callbacks, or
// a stop made there would go unseen here.
template <class Listener, class Call>
void EventDispatcher::dispatchInOrder(int type, const Event& event, Call call) {
    ++dispatching_;
    RetainedList<EventListener> listeners(listenersInOrder(type));
    for (EventListener* base : listeners) {
        auto* l = static_cast<Listener*>(base);
        // Asked anew for each listener, since the callbacks before it may have changed its state.
        if (isLive(l)) {
            call(*l);
            if (event.isStopped()) {
                break;
            }
        }
    }
    --dispatching_;
    purgeRemoved();
}

void EventDispatcher::dispatchKey(KeyCode key, bool shift, bool pressed) {
    Event event(Event::Type::KEYBOARD);
    event.setShiftDown(shift);
    // A listener without a callback for this direction is passed over, and the event goes on to
    // the next one.
    dispatchInOrder<EventListenerKeyboard>(
        int(EventListener::Type::KEYBOARD), event, [&](EventListenerKeyboard& l) {
            // A copy: the callback may replace itself.
            auto callback = pressed ? l.onKeyPressed : l.onKeyReleased;
            if (callback) {
                event.setCurrentTarget(l.node_);
                callback(key, &event);
            }
        });
}

void EventDispatcher::dispatchMouseMove(float x, float y) {
    Event event(Event::Type::MOUSE);
    const Vec2 at(x, y);
    dispatchInOrder<EventListenerMouse>(int(EventListener::Type::MOUSE), event,
                                        [&](EventListenerMouse& l) {
                                            // Copied for the same reason as the key callbacks:
                                            // assigning a new handler from inside the running one
                                            // must not destroy it.
                                            auto callback = l.onMouseMove;
                                            if (callback) {
                                                event.setCurrentTarget(l.node_);
                                                callback(at, &event);
                                            }
                                        });
}

// Goes to the same listeners as a mouse move, in the same order, but through onMouseScroll. The
// amounts dx and dy are passed on unchanged, next to the pointer position.
void EventDispatcher::dispatchMouseScroll(float x, float y, float dx, float dy) {
    Event event(Event::Type::MOUSE);
    const Vec2 at(x, y);
    dispatchInOrder<EventListenerMouse>(int(EventListener::Type::MOUSE), event,
                                        [&](EventListenerMouse& l) {
                                            auto callback = l.onMouseScroll;
                                            if (callback) {
                                                event.setCurrentTarget(l.node_);
                                                callback(at, dx, dy, &event);
                                            }
                                        });
}

} // namespace engine

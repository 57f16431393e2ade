#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches and keys to listeners. Order: fixed priorities below 0 (lowest first), then
// listeners bound to nodes, front-most node first by drawing order, then fixed priorities of 0
// and above. Listeners may add or remove listeners, nodes and scenes from their callbacks.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener until it is removed. A listener is registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);
    size_t getListenerCount() const;

    // Touch entry points, in design points. `id` tells fingers apart (the mouse is 0).
    void dispatchTouchBegan(float x, float y, int id = 0);
    void dispatchTouchMoved(float x, float y, int id = 0);
    void dispatchTouchEnded(float x, float y, int id = 0);
    void dispatchTouchCancelled(float x, float y, int id = 0);
    void dispatchKeyPressed(KeyCode key, bool shift = false);
    void dispatchKeyReleased(KeyCode key, bool shift = false);
    // The pointer, in design points: moves (with or without a button held) and wheel turns.
    void dispatchMouseMove(float x, float y);
    void dispatchMouseScroll(float x, float y, float dx, float dy);

    // While blocked (a scene transition is running) touches are dropped.
    void setTouchesBlocked(bool blocked) { touchesBlocked_ = blocked; }
    bool areTouchesBlocked() const { return touchesBlocked_; }

    // The scene whose nodes take part in scene-graph ordering; the director sets it.
    void setSceneRoot(Node* root) { sceneRoot_ = root; }

private:
    struct ActiveTouch;
    enum class Phase { MOVED, ENDED, CANCELLED };

    void addListener(EventListener* listener);
    std::vector<EventListener*> listenersInOrder(int type) const;
    bool isLive(const EventListener* listener) const;
    void finishTouch(float x, float y, int id, Phase phase);
    void dispatchKey(KeyCode key, bool shift, bool pressed);
    // Hands `event` to each live listener of `type` in order through `call`, until one stops it.
    template <class Listener, class Call>
    void dispatchInOrder(int type, const Event& event, Call call);
    void purgeRemoved();
    void unindex(EventListener* listener);
    void setPausedForTarget(Node* node, bool paused);

    std::vector<RefPtr<EventListener>> listeners_;
    // The registered listeners of each node: every node entering or leaving the stage asks, so
    // the answer must not cost a walk over every listener.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    std::map<int, ActiveTouch*> touches_;
    Node* sceneRoot_ = nullptr;
    unsigned long nextOrder_ = 0;
    int dispatching_ = 0;
    bool touchesBlocked_ = false;
};

} // namespace engine

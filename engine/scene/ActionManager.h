#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, one step per frame. It retains each running action until the
// action is done or removed. Actions may remove themselves, other actions or whole nodes, and a
// node may be destroyed from inside its own action: the walk in progress is never disturbed.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` applies when the target has no running actions yet.
    void addAction(Action* action, Node* target, bool paused);

    // Removal stops the action (its target becomes null) and drops the manager's reference.
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    // Any action that will step on the next frame (on a target that is not paused).
    bool hasActiveActions() const;
    // Every such action is endless (Action::isEndless); true when there is none.
    bool activeActionsAreEndless() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame. Actions added during this call first step in the next one.
    void update(float dt);

private:
    struct Element;

    Element* find(const Node* target) const;
    void detach(Element& element, size_t index);
    void compact();

    std::unordered_map<const Node*, std::shared_ptr<Element>> elements_;
    std::vector<std::shared_ptr<Element>> order_; // targets in the order they first got an action
    bool updating_ = false;
};

} // namespace engine

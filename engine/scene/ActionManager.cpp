/*
 * Steps the actions of all nodes and removes each one once it is done. A hash map finds the
 * element of a node, and order_ holds the elements for walking in a steady order; both share
 * ownership. While updating_ is set, a removal only empties slots or marks an element as removed,
 * so the indices of a running walk stay valid. compact() closes the gaps once the outermost walk
 * has ended.
 */
#include "engine/scene/ActionManager.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

#include <algorithm>
#include <utility>

namespace engine {

// The actions of one node. An element marked removed is already out of the map but can stay in
// order_ until compaction, so walks over order_ must test the flag.
struct ActionManager::Element {
    const Node* target = nullptr;
    std::vector<RefPtr<Action>> actions; // a removed action leaves a null slot until compaction
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    Element* element = find(target);
    if (element == nullptr) {
        auto created = std::make_shared<Element>();
        created->target = target;
        created->paused = paused;
        // Both containers need the element: lookups go through the map, updates through order_.
        elements_[target] = created;
        order_.push_back(created);
        element = created.get();
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) !=
        element->actions.end()) {
        return; // already running on this node
    }
    // Stored before it starts, so the manager already holds its reference and code run by
    // startWithTarget can find the action here.
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Element& element, size_t index) {
    // The slot empties before the action stops; the reference goes once it has.
    const RefPtr<Action> action = std::move(element.actions[index]);
    if (action == nullptr) {
        return;
    }
    action->stop();
    // Outside a walk the gap closes at once, and an element left empty is dropped with it. Callers
    // must not use the element after this unless they keep updating_ set or hold a reference.
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // If the action sits on several nodes, only the first of them in order_ loses it.
    for (auto& element : order_) {
        if (element->removed) {
            continue;
        }
        auto& actions = element->actions;
        auto it = std::find(actions.begin(), actions.end(), action);
        if (it != actions.end()) {
            detach(*element, static_cast<size_t>(it - actions.begin()));
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = elements_.find(target);
    if (it == elements_.end()) {
        return;
    }
    // This reference keeps the element alive once the map lets go of it. With the map entry gone,
    // an addAction made while an action stops creates a new element for the node instead of
    // filling this one.
    std::shared_ptr<Element> element = it->second;
    elements_.erase(it);
    element->removed = true;
    // Stopping may run code that adds actions again; drain until empty.
    std::vector<RefPtr<Action>> actions;
    // Taken out in one swap, so calls made by stop() cannot change the list being walked below.
    actions.swap(element->actions);
    for (RefPtr<Action>& slot : actions) {
        const RefPtr<Action> action = std::move(slot); // dropped as soon as it has stopped
        if (action != nullptr) {
            action->stop();
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (element == nullptr) {
        return;
    }
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action != nullptr && action->getTag() == tag) {
            detach(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (element == nullptr) {
        return;
    }
    bool wasUpdating = updating_;
    updating_ = true; // keep indices stable while removing several
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action != nullptr && action->getTag() == tag) {
            detach(*element, i);
        }
    }
    // The old value comes back rather than false, so a call from inside an update leaves
    // compaction to that update.
    updating_ = wasUpdating;
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActions() {
    // The targets are collected first because each removal may compact order_, which would break a
    // loop over it.
    std::vector<const Node*> targets;
    for (auto& element : order_) {
        if (!element->removed) {
            targets.push_back(element->target);
        }
    }
    for (const Node* target : targets) {
        removeAllActionsFromTarget(const_cast<Node*>(target));
    }
}

// Gives the match that was added first. The caller gets a bare pointer with no reference of its
// own.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (element == nullptr) {
        return nullptr;
    }
    for (Action* action : element->actions) {
        if (action != nullptr && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (element == nullptr) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

// Counts through the map, since order_ can still hold removed elements during an update.
size_t ActionManager::getNumberOfRunningActions() const {
    size_t total = 0;
    for (const auto& [target, element] : elements_) {
        total += getNumberOfRunningActionsInTarget(target);
    }
    return total;
}

bool ActionManager::hasActiveActions() const {
    for (const auto& element : order_) {
        if (element->removed || element->paused) {
            continue;
        }
        for (const Action* action : element->actions) {
            if (action != nullptr) {
                return true;
            }
        }
    }
    return false;
}

bool ActionManager::activeActionsAreEndless() const {
    for (const auto& element : order_) {
        if (element->removed || element->paused) {
            continue;
        }
        for (const Action* action : element->actions) {
            if (action != nullptr && !action->isEndless()) {
                return false;
            }
        }
    }
    return true;
}

// Without an element there is nothing to mark: the pause is not remembered for actions added
// later, which bring their own `paused` value.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element != nullptr && element->paused;
}

void ActionManager::update(float dt) {
    bool wasUpdating = updating_;
    updating_ = true;
    // A copy of the shared pointers: steps may add targets to order_, and every element walked
    // here must outlive its removal.
    std::vector<std::shared_ptr<Element>> elements = order_;
    for (auto& element : elements) {
        size_t count = element->actions.size(); // actions added now wait for the next frame
        for (size_t i = 0; i < count; ++i) {
            // Tested before each action, because an earlier step may have paused or removed this
            // target.
            if (element->removed || element->paused) {
                break;
            }
            // Held here: the step may remove it, or destroy its node.
            const RefPtr<Action> action = element->actions[i];
            if (action == nullptr) {
                continue;
            }
            action->step(dt);
            // A step that removed its own action left the slot null, or the whole list empty.
            // Comparing the slot keeps such an action from being stopped a second time.
            if (!element->removed && i < element->actions.size() && element->actions[i] == action &&
                action->isDone()) {
                detach(*element, i);
            }
        }
    }
    // A nested update restores true here and leaves the gaps to the outer call, whose indices
    // still count them.
    updating_ = wasUpdating;
    if (!updating_) {
        compact();
    }
}

// Must not run while a walk uses slot indices, since it shifts them: [null, A, null, B] becomes
// [A, B].
void ActionManager::compact() {
    for (auto& element : order_) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        // An element already marked removed has left the map, and its node may have a newer
        // element there by now. Erasing by target again would lose that one.
        if (actions.empty() && !element->removed) {
            element->removed = true;
            elements_.erase(element->target);
        }
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [](const std::shared_ptr<Element>& e) { return e->removed; }),
                 order_.end());
}

} // namespace engine

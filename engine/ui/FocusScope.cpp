/*
 * Finds the scope that currently owns the keyboard focus and passes requests for items or a step
 * back to the callbacks its host has set. A scope is an ordinary child node of its host, so it is
 * found by looking through children.
 */
#include "engine/ui/FocusScope.h"

namespace engine::ui {

FocusScope* FocusScope::create() {
    return finishCreate(new (std::nothrow) FocusScope(), [](FocusScope* s) { return s->init(); });
}

FocusScope* FocusScope::attachTo(Node* host) {
    if (host == nullptr) {
        return nullptr;
    }
    FocusScope* scope = create();
    if (scope != nullptr) {
        host->addChild(scope);
    }
    return scope;
}

FocusScope* FocusScope::of(const Node* host) {
    if (host != nullptr) {
        for (Node* child : host->getChildren()) {
            if (auto* scope = dynamic_cast<FocusScope*>(child)) {
                return scope;
            }
        }
    }
    return nullptr;
}

FocusScope* FocusScope::front(Node* node) {
    if (node == nullptr || !node->isVisible()) {
        return nullptr;
    }
    FocusScope* found = nullptr;
    for (Node* child : node->getChildren()) {
        if (auto* scope = dynamic_cast<FocusScope*>(child);
            scope != nullptr && scope->isRunning()) {
            found = scope;
        }
    }
    // Runs after the host's own scope was noted, so a scope deeper down replaces it: a screen with
    // a scope and an open dialog with another gives the dialog's. Among siblings the last one
    // wins.
    for (Node* child : node->getChildren()) {
        if (FocusScope* inner = front(child)) {
            found = inner;
        }
    }
    return found;
}

bool FocusScope::goBack() const {
    if (!back_) {
        return false;
    }
    const BackHandler handler = back_; // it may close the host, and this scope with it
    handler();
    return true;
}

void FocusScope::collectItems(std::vector<FocusItem>& out) const {
    if (source_) {
        source_(out);
    }
}

} // namespace engine::ui

/*
 * Puts a focus scope on a host node as an ordinary child and finds it again by searching the
 * host's children for that type.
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
            // The first scope in child order wins; only direct children are tested, so a nested
            // host's scope is not returned.
            if (auto* scope = dynamic_cast<FocusScope*>(child)) {
                return scope;
            }
        }
    }
    return nullptr;
}

void FocusScope::collectItems(std::vector<FocusItem>& out) const {
    if (source_) {
        source_(out);
    }
}

} // namespace engine::ui

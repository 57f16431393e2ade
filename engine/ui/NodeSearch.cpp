/*
 * Searches depth first below root, without testing root itself: a match inside an earlier child's
 * subtree wins over a later direct child.
 */
#include "engine/ui/NodeSearch.h"

#include "engine/scene/Node.h"

namespace engine::ui {

Node* findChildByName(const Node* root, const std::string& name) {
    if (root == nullptr || name.empty()) {
        return nullptr;
    }
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (Node* found = findChildByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine::ui

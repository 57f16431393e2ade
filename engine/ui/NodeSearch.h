#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

// The first descendant of `root` with that name, depth first in drawing order (for a loaded
// layout with ascending z values, the file's order). Null when there is none or `name` is empty.
Node* findChildByName(const Node* root, const std::string& name);

} // namespace engine::ui

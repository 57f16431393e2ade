#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

// Builds a node tree from a layout file (JSON, described in docs/layout-format.md) and returns
// its root, autoreleased, for the caller to add. A missing file, a file that is not JSON (or is
// too large or too deep, see JsonFile.h) or one of another format or version gives null and a
// log line. Inside a good file, a key of the wrong type takes its default, and a node of an
// unknown type or whose picture cannot be loaded becomes a plain node with its name, place and
// children; each with one log line. Paths never leave the asset root. Texts marked for
// localisation are looked up in the current localisation manager.
class LayoutLoader {
public:
    static constexpr int kFormatVersion = 1;
    // Deeper trees are cut off there (with a log line) rather than exhausting the stack.
    static constexpr int kMaxDepth = 64;
    // Nodes past this many are left out (with one log line); ours have five or six.
    static constexpr int kMaxNodes = 1000;

    static Node* createNode(const std::string& file);
    // The same from text in memory; `file` only names it in log lines.
    static Node* createNodeFromString(const std::string& json, const std::string& file);
};

} // namespace engine::ui

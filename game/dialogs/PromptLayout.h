#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// What the two prompt panels share: the layout as the panel's only child, the panel sized to the
// layout's "bk" and placed by its centre, and the two buttons wired up.
class PromptLayout {
public:
    PromptLayout() = delete;

    // Both buttons play the button sound when pressed and act when the finger lifts on them.
    // False, with a log line, when the file or one of its three children is missing.
    static bool build(engine::Node* panel, const std::string& file, std::function<void()> onCancel,
                      std::function<void()> onConfirm);
    // Removes the panel's frame (its parent) from the frame's parent, with clean-up.
    static void closeFrame(engine::Node* panel);
};

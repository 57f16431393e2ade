#pragma once

#include <functional>

namespace engine {
class Node;
namespace ui {
class Widget;
}
} // namespace engine

// The back key (Escape, the browser's Back) goes one step back: the back-key layer hands it to
// the screen or dialog in front, which does what its own cancel, close or back button does.
namespace back_step {

// What the back key does while `host` is in front; `host` gets a focus scope if it has none, so
// it counts as in front exactly when the keyboard's focus would stay inside it. Each step logs
// "back key on the " + `what` (a static string).
void set(engine::Node* host, const char* what, std::function<void()> step);

// Presses `button` as a finger would, its click included. False when it cannot be pressed now
// (none yet, switched off, hidden).
bool press(engine::ui::Widget* button);

} // namespace back_step

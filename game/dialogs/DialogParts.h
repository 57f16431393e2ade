#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Node;
class Sprite;
class Touch;
} // namespace engine

// What the in-game dialogs share: the black shade over the whole window, the listener that keeps
// touches from the table beneath, and the window picture that springs open in the middle.
namespace dialog_parts {

inline constexpr const char* kWindowImage = "ui/score_window.png";

// The red script titles (pause, shop) on the window's dark purple: a red light enough to read
// against it, inside a white outline wide enough to carry the script's thin joins.
inline constexpr engine::Color4B kScriptTitleFill{196, 34, 44, 255};
inline constexpr int kScriptTitleOutline = 3;

// A black shade of `opacity` over the whole window, added to `layer`; null if it failed.
engine::LayerColor* addShade(engine::Node* layer, uint8_t opacity);

// Claims and swallows every touch for `layer`, and keeps keyboard focus within it; `onEnded` (if
// any) hears the lifts. The caller keeps the listener for as long as the layer lives.
engine::RefPtr<engine::EventListenerTouchOneByOne>
blockTouches(engine::Node* layer,
             std::function<void(engine::Touch*, engine::Event*)> onEnded = nullptr);

// The dialog window picture, named and centred on the window, added to `layer`.
engine::Sprite* addWindow(engine::Node* layer, const std::string& name);

// Pops `window` in from a speck to `scale` with a bounce over a second, then runs `then`.
void popIn(engine::Node* window, std::function<void()> then, float scale = 1.0f);

} // namespace dialog_parts

#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// What the picture and caption buttons share: the inner button laid out in the middle of its
// owner, the click and callback on release, and the darkening overlay while switched off.
namespace button_parts {

inline constexpr uint8_t kDisabledOpacity = 150;

// Gives the owner `size` (the inner button's own, read before any resizing), centres the button
// in it and routes the button's touches to `onTouch`.
void centreInnerButton(engine::ui::Widget* owner, engine::ui::Button* inner,
                       const engine::Size& size, engine::ui::Widget::TouchCallback onTouch);

// Ends a press: clicks, settles the button back to full size and calls back on release.
void finishPress(engine::ui::Button* inner, engine::ui::Widget::TouchEventType type,
                 const std::function<void()>& callback);

// Switches the inner button's touches and puts a translucent black copy of `image` over the
// owner while off. Returns the new overlay (null while on); `overlay` is the current one.
engine::Sprite* applyEnabled(engine::ui::Widget* owner, engine::ui::Button* inner,
                             engine::Sprite* overlay, bool enabled, const std::string& image);

// The white, outlined caption both buttons print over their face. A figure is printed in the
// game's own lettering in every language: digits read the same in all of them.
void addCaption(engine::ui::Widget* owner, const std::string& caption, float fontSize,
                const engine::Vec2& position);

} // namespace button_parts

#pragma once

#include "menus/ButtonParts.h"

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// A caption button: a fixed plate with a localised caption over it. It zooms while pressed,
// clicks and calls back when the finger lifts on it, and darkens while switched off.
class XpButton : public engine::ui::Widget {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kPlateImage = "ui/gui_pause.png";
    static constexpr uint8_t kDisabledOpacity = button_parts::kDisabledOpacity;

    static XpButton* create(Callback callback, const std::string& caption, int fontSize);
    ~XpButton() override;

    void setEnabled(bool enabled) override;

    engine::ui::Button* getInnerButton() const { return button_; }
    engine::Sprite* getDisabledOverlay() const { return disabledSprite_; }

protected:
    XpButton() = default;
    bool initWithCaption(Callback callback, const std::string& caption, int fontSize);
    void configBtn();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    engine::ui::Button* button_ = nullptr;
    Callback callback_;
    std::string caption_;
    engine::Sprite* disabledSprite_ = nullptr;
    int fontSize_ = 32;
};

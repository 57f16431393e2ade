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

// A picture button: it swells while pressed, clicks and calls back when the finger lifts on it,
// and darkens under a translucent black copy of its face while switched off.
class PpButton : public engine::ui::Widget {
public:
    using Callback = std::function<void()>;

    static constexpr float kDefaultPressedScale = 1.05f;
    static constexpr uint8_t kDisabledOpacity = button_parts::kDisabledOpacity;

    static PpButton* create(Callback callback, const std::string& image);
    static PpButton* create(Callback callback, const std::string& image,
                            const std::string& pressedImage);
    static PpButton* createWithText(Callback callback, const std::string& image,
                                    const std::string& caption);
    ~PpButton() override;

    void setEnabled(bool enabled) override;

    void setPressedScale(float scale) { pressedScale_ = scale; }
    engine::ui::Button* getInnerButton() const { return button_; }
    engine::Sprite* getDisabledOverlay() const { return disabledSprite_; }

protected:
    PpButton() = default;
    bool initWithImages(Callback callback, const std::string& image,
                        const std::string& pressedImage);
    void configBtn();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void addCaption(const std::string& caption);

private:
    float pressedScale_ = kDefaultPressedScale;
    engine::ui::Button* button_ = nullptr;
    Callback callback_;
    std::string imagePath_;
    engine::Sprite* disabledSprite_ = nullptr;
};

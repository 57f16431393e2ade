/*
 * Builds a plate button with a caption and passes presses on its inner engine button to a stored
 * callback. create runs initWithCaption, which keeps the arguments and then calls configBtn. The
 * helpers in button_parts do the shared work of placing the button, drawing the caption, finishing
 * a press and showing the disabled look.
 */
#include "menus/XpButton.h"

#include "menus/ButtonParts.h"

#include "engine/ui/Button.h"

#include <new>

using namespace engine;

XpButton* XpButton::create(Callback callback, const std::string& caption, int fontSize) {
    return finishCreate(new (std::nothrow) XpButton(), [&](XpButton* button) {
        return button->initWithCaption(std::move(callback), caption, fontSize);
    });
}

XpButton::~XpButton() = default;

bool XpButton::initWithCaption(Callback callback, const std::string& caption, int fontSize) {
    if (!Widget::init()) {
        return false;
    }
    callback_ = std::move(callback);
    caption_ = caption;
    fontSize_ = fontSize;
    button_ = ui::Button::create(kPlateImage, kPlateImage, kPlateImage);
    if (button_ == nullptr) {
        return false;
    }
    addChild(button_);
    // configBtn reads button_ and caption_ and fontSize_, so it has to come after all three are
    // set.
    configBtn();
    return true;
}

void XpButton::configBtn() {
    const Size size = button_->getContentSize();
    button_->setPressedActionEnabled(true);
    button_parts::centreInnerButton(this, button_, size, [this](Ref* sender, TouchEventType type) {
        touchEvent(sender, type);
    });
    button_parts::addCaption(this, caption_, float(fontSize_),
                             Vec2(size.width / 2, size.height / 2));
}

// The inner button's own zoom shows the press.
void XpButton::touchEvent(Ref*, TouchEventType type) {
    button_parts::finishPress(button_, type, callback_);
}

// The overlay pointer goes in and the result is stored back, so the next switch starts from the
// overlay of the last one.
void XpButton::setEnabled(bool enabled) {
    disabledSprite_ =
        button_parts::applyEnabled(this, button_, disabledSprite_, enabled, kPlateImage);
}

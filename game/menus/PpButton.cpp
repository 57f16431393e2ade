/*
 * Wraps an engine button in a widget that scales when pressed. The factories lead to the
 * two-picture create, whose init keeps the callback and face path before configBtn sizes the inner
 * button and routes its touches to touchEvent. The stored path serves setEnabled later.
 */
#include "menus/PpButton.h"

#include "menus/ButtonParts.h"

#include "engine/ui/Button.h"

#include <new>

using namespace engine;

PpButton* PpButton::create(Callback callback, const std::string& image) {
    return create(std::move(callback), image, image);
}

PpButton* PpButton::create(Callback callback, const std::string& image,
                           const std::string& pressedImage) {
    return finishCreate(new (std::nothrow) PpButton(), [&](PpButton* button) {
        return button->initWithImages(std::move(callback), image, pressedImage);
    });
}

PpButton* PpButton::createWithText(Callback callback, const std::string& image,
                                   const std::string& caption) {
    PpButton* button = create(std::move(callback), image);
    if (button != nullptr) {
        button->addCaption(caption);
    }
    return button;
}

PpButton::~PpButton() = default;

bool PpButton::initWithImages(Callback callback, const std::string& image,
                              const std::string& pressedImage) {
    if (!Widget::init()) {
        return false;
    }
    callback_ = std::move(callback);
    imagePath_ = image;
    // The normal face is also passed as the third picture, so switching off brings in no separate
    // artwork.
    button_ = ui::Button::create(image, pressedImage, image);
    if (button_ == nullptr) {
        return false;
    }
    addChild(button_);
    configBtn();
    return true;
}

void PpButton::configBtn() {
    // Read before the sizing mode changes below, so the size passed on is the one the new button
    // started with.
    const Size size = button_->getContentSize();
    button_->ignoreContentAdaptWithSize(false);
    button_->setScale9Enabled(true);
    button_->setPressedActionEnabled(false);
    button_parts::centreInnerButton(this, button_, size, [this](Ref* sender, TouchEventType type) {
        touchEvent(sender, type);
    });
}

void PpButton::addCaption(const std::string& caption) {
    const Size size = getContentSize();
    // For a 200 x 100 button the caption's point is (84, 30).
    button_parts::addCaption(this, caption, 30, Vec2(0.42f * size.width, 0.3f * size.height));
}

void PpButton::touchEvent(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        button_->setScale(pressedScale_);
    }
    button_parts::finishPress(button_, type, callback_);
}

void PpButton::setEnabled(bool enabled) {
    // The returned overlay is kept because the next call needs it.
    disabledSprite_ =
        button_parts::applyEnabled(this, button_, disabledSprite_, enabled, imagePath_);
}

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
    if (button != nullptr)
        button->addCaption(caption);
    return button;
}

PpButton::~PpButton() = default;

bool PpButton::initWithImages(Callback callback, const std::string& image,
                              const std::string& pressedImage) {
    if (!Widget::init())
        return false;
    m_callback = std::move(callback);
    m_imagePath = image;
    m_button = ui::Button::create(image, pressedImage, image);
    if (m_button == nullptr)
        return false;
    addChild(m_button);
    configBtn();
    return true;
}

void PpButton::configBtn() {
    const Size size = m_button->getContentSize();
    m_button->ignoreContentAdaptWithSize(false);
    m_button->setScale9Enabled(true);
    m_button->setPressedActionEnabled(false);
    button_parts::centreInnerButton(this, m_button, size, [this](Ref* sender, TouchEventType type) {
        touchEvent(sender, type);
    });
}

void PpButton::addCaption(const std::string& caption) {
    const Size size = getContentSize();
    button_parts::addCaption(this, caption, 30, Vec2(0.42f * size.width, 0.3f * size.height));
}

void PpButton::touchEvent(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN)
        m_button->setScale(m_pressedScale);
    button_parts::finishPress(m_button, type, m_callback);
}

void PpButton::setEnabled(bool enabled) {
    m_disabledSprite =
        button_parts::applyEnabled(this, m_button, m_disabledSprite, enabled, m_imagePath);
}

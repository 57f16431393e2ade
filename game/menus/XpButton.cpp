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
    if (!Widget::init())
        return false;
    m_callback = std::move(callback);
    m_caption = caption;
    m_fontSize = fontSize;
    m_button = ui::Button::create(kPlateImage, kPlateImage, kPlateImage);
    if (m_button == nullptr)
        return false;
    addChild(m_button);
    configBtn();
    return true;
}

void XpButton::configBtn() {
    const Size size = m_button->getContentSize();
    m_button->setPressedActionEnabled(true);
    button_parts::centreInnerButton(this, m_button, size, [this](Ref* sender, TouchEventType type) {
        touchEvent(sender, type);
    });
    button_parts::addCaption(this, m_caption, float(m_fontSize),
                             Vec2(size.width / 2, size.height / 2));
}

// The inner button's own zoom shows the press.
void XpButton::touchEvent(Ref*, TouchEventType type) {
    button_parts::finishPress(m_button, type, m_callback);
}

void XpButton::setEnabled(bool enabled) {
    m_disabledSprite =
        button_parts::applyEnabled(this, m_button, m_disabledSprite, enabled, kPlateImage);
}

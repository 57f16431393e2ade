#include "menus/XpButton.h"

#include "audio/MusicManager.h"
#include "data/LanguageCfg.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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
    setContentSize(size);
    m_button->setPressedActionEnabled(true);
    m_button->addTouchEventListener(
        [this](Ref* sender, TouchEventType type) { touchEvent(sender, type); });
    m_button->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_button->setPosition(Vec2(size.width / 2, size.height / 2));
    setAnchorPoint(Vec2(0.5f, 0.5f));

    ui::Text* text = ui::Text::create(
        m_caption, Singleton<LanguageCfg>::instance()->getFontNameBorghs(), float(m_fontSize));
    if (text == nullptr)
        return;
    text->setAnchorPoint(Vec2(0.5f, 0.5f));
    text->setPosition(Vec2(size.width / 2, size.height / 2));
    text->setTextColor(Color4B(255, 255, 255, 255));
    text->enableOutline(Color4B(99, 36, 41, 255), 1);
    addChild(text);
}

void XpButton::touchEvent(Ref*, TouchEventType type) {
    switch (type) {
    case TouchEventType::BEGAN:
    case TouchEventType::MOVED:
        break; // the inner button's own zoom shows the press
    case TouchEventType::ENDED:
        Singleton<MusicManager>::instance()->PlayButton();
        m_button->setScale(1.0f);
        if (m_callback)
            m_callback();
        break;
    case TouchEventType::CANCELED:
        m_button->setScale(1.0f);
        break;
    }
}

void XpButton::setEnabled(bool enabled) {
    m_button->setTouchEnabled(enabled);
    if (m_disabledSprite != nullptr) {
        removeChild(m_disabledSprite, true);
        m_disabledSprite = nullptr;
    }
    if (enabled)
        return;
    m_disabledSprite = Sprite::create(kPlateImage);
    m_disabledSprite->setColor(Color3B(0, 0, 0));
    m_disabledSprite->setOpacity(kDisabledOpacity);
    m_disabledSprite->setAnchorPoint(Vec2::ZERO);
    m_disabledSprite->setPosition(Vec2::ZERO);
    addChild(m_disabledSprite);
}

#include "menus/PpButton.h"

#include "audio/MusicManager.h"
#include "data/LanguageCfg.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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
    setContentSize(size);
    m_button->ignoreContentAdaptWithSize(false);
    m_button->setScale9Enabled(true);
    m_button->setPressedActionEnabled(false);
    m_button->addTouchEventListener(
        [this](Ref* sender, TouchEventType type) { touchEvent(sender, type); });
    m_button->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_button->setPosition(Vec2(size.width / 2, size.height / 2));
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void PpButton::addCaption(const std::string& caption) {
    ui::Text* text =
        ui::Text::create(caption, Singleton<LanguageCfg>::instance()->getFontNameBorghs(), 30);
    if (text == nullptr)
        return;
    const Size size = getContentSize();
    text->setAnchorPoint(Vec2(0.5f, 0.5f));
    text->setPosition(Vec2(0.42f * size.width, 0.3f * size.height));
    text->setTextColor(Color4B(255, 255, 255, 255));
    text->enableOutline(Color4B(99, 36, 41, 255), 1);
    addChild(text);
}

void PpButton::touchEvent(Ref*, TouchEventType type) {
    switch (type) {
    case TouchEventType::BEGAN:
        m_button->setScale(m_pressedScale);
        break;
    case TouchEventType::MOVED:
        break;
    case TouchEventType::ENDED:
        // The click first, so a callback that replaces the scene does not cut it off.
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

void PpButton::setEnabled(bool enabled) {
    m_button->setTouchEnabled(enabled);
    if (m_disabledSprite != nullptr) {
        removeChild(m_disabledSprite, true);
        m_disabledSprite = nullptr;
    }
    if (enabled)
        return;
    m_disabledSprite = Sprite::create(m_imagePath);
    m_disabledSprite->setColor(Color3B(0, 0, 0));
    m_disabledSprite->setOpacity(kDisabledOpacity);
    m_disabledSprite->setAnchorPoint(Vec2::ZERO);
    m_disabledSprite->setPosition(Vec2::ZERO);
    addChild(m_disabledSprite);
}

#include "menus/LevelButton.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <new>
#include <string>

using namespace engine;

namespace {

constexpr const char* kTileImage = "theme/item_back.png";
constexpr const char* kLockedImage = "theme/itemlock_back.png";
constexpr const char* kFont = "fonts/PhattPhreddy.ttf";

const char* starImage(int stars) {
    switch (stars) {
    case 3:
        return "theme/threestar.png";
    case 2:
        return "theme/twostar.png";
    case 1:
        return "theme/star.png";
    default:
        return nullptr;
    }
}

} // namespace

LevelButton* LevelButton::create(Callback callback, int level, int stars, int score, int theme) {
    return finishCreate(new (std::nothrow) LevelButton(), [&](LevelButton* tile) {
        return tile->initTile(std::move(callback), level, stars, score, theme);
    });
}

LevelButton::~LevelButton() = default;

bool LevelButton::initTile(Callback callback, int level, int stars, int score, int theme) {
    if (!Widget::init()) {
        return false;
    }
    m_callback = std::move(callback);
    m_level = level;
    m_stars = stars;
    m_score = score;
    m_theme = theme;

    m_button = ui::Button::create(kTileImage, kTileImage, kLockedImage);
    if (m_button == nullptr) {
        return false;
    }
    const Size size = m_button->getContentSize();
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_button->ignoreContentAdaptWithSize(false);
    m_button->setScale9Enabled(true);
    m_button->setPressedActionEnabled(true);
    m_button->addTouchEventListener(
        [this](Ref* sender, TouchEventType type) { touchEvent(sender, type); });
    m_button->setAnchorPoint(Vec2(0.f, 0.f));
    m_button->setPosition(Vec2(0.f, 0.f));
    addChild(m_button);

    m_levelLabel = ui::Text::create(std::to_string(level), kFont, 45);
    if (m_levelLabel != nullptr) {
        m_levelLabel->setTextColor(Color4B(99, 36, 41, 255));
        m_levelLabel->enableOutline(Color4B(255, 255, 255, 255), 3);
        m_levelLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_levelLabel->setPosition(Vec2(0.5f * size.width, 0.52f * size.height));
        addChild(m_levelLabel);
    }
    if (score > 0) {
        m_scoreLabel = ui::Text::create(std::to_string(score), kFont, 25);
        if (m_scoreLabel != nullptr) {
            m_scoreLabel->setTextColor(Color4B(255, 255, 255, 255));
            m_scoreLabel->enableOutline(Color4B(99, 36, 41, 255), 2);
            m_scoreLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
            m_scoreLabel->setPosition(Vec2(0.5f * size.width, 0.1f * size.height));
            addChild(m_scoreLabel);
        }
    }
    if (const char* image = starImage(stars)) {
        m_starSprite = Sprite::create(image);
        if (m_starSprite != nullptr) {
            m_starSprite->setAnchorPoint(Vec2(1.f, 1.f));
            m_starSprite->setScale(0.8f);
            m_starSprite->setPosition(Vec2(size.width, size.height));
            addChild(m_starSprite);
        }
    }
    return true;
}

void LevelButton::touchEvent(Ref*, TouchEventType type) {
    switch (type) {
    case TouchEventType::BEGAN:
    case TouchEventType::MOVED:
        break; // the tile button's own zoom shows the press
    case TouchEventType::ENDED:
        m_button->setScale(1.0f);
        Singleton<MusicManager>::instance()->PlayButton();
        if (m_callback) {
            m_callback();
        }
        break;
    case TouchEventType::CANCELED:
        m_button->setScale(1.0f);
        break;
    }
}

void LevelButton::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    if (m_levelLabel != nullptr) {
        m_levelLabel->setVisible(enabled);
    }
    m_button->setBright(enabled);
    m_button->setTouchEnabled(enabled);
}

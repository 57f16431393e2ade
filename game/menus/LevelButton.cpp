/*
 * Draws one level's tile, with its number, best score and stars over a button, and reports a
 * finished press to its owner. initTile builds the parts and sizes the tile to the button, so the
 * labels can be placed as fractions of that size. The tile starts unlocked; setEnabled switches
 * the button and the number between the open and the locked look.
 */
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
constexpr float kLockedNumberScale = 0.5f;
constexpr uint8_t kLockedNumberOpacity = 200;
constexpr float kLockedNumberY = 0.85f;

// Any count other than 1 to 3 gives null, and initTile then adds no star picture.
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
    callback_ = std::move(callback);
    level_ = level;
    stars_ = stars;
    score_ = score;
    theme_ = theme;

    // The pressed picture is the same as the normal one, since the press is shown by zooming. The
    // third picture is the locked one, which appears when setEnabled turns the brightness off.
    button_ = ui::Button::create(kTileImage, kTileImage, kLockedImage);
    if (button_ == nullptr) {
        return false;
    }
    // The tile takes over the button's size, and positions of all its parts are worked out from
    // it.
    const Size size = button_->getContentSize();
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    button_->ignoreContentAdaptWithSize(false);
    button_->setScale9Enabled(true);
    button_->setPressedActionEnabled(true);
    button_->addTouchEventListener(
        [this](Ref* sender, TouchEventType type) { touchEvent(sender, type); });
    // Anchored at the lower left corner, the button covers the tile exactly, so both share one
    // coordinate system.
    button_->setAnchorPoint(Vec2(0.f, 0.f));
    button_->setPosition(Vec2(0.f, 0.f));
    addChild(button_);

    levelLabel_ = ui::Text::create(std::to_string(level), kFont, 45);
    if (levelLabel_ != nullptr) {
        levelLabel_->setTextColor(Color4B(99, 36, 41, 255));
        levelLabel_->enableOutline(Color4B(255, 255, 255, 255), 3);
        levelLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
        levelLabel_->setPosition(Vec2(0.5f * size.width, 0.52f * size.height));
        addChild(levelLabel_);
    }
    // A level without a score gets no score label at all, so scoreLabel_ can stay null.
    if (score > 0) {
        scoreLabel_ = ui::Text::create(std::to_string(score), kFont, 25);
        if (scoreLabel_ != nullptr) {
            scoreLabel_->setTextColor(Color4B(255, 255, 255, 255));
            scoreLabel_->enableOutline(Color4B(99, 36, 41, 255), 2);
            scoreLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
            scoreLabel_->setPosition(Vec2(0.5f * size.width, 0.1f * size.height));
            addChild(scoreLabel_);
        }
    }
    if (const char* image = starImage(stars)) {
        starSprite_ = Sprite::create(image);
        if (starSprite_ != nullptr) {
            starSprite_->setAnchorPoint(Vec2(1.f, 1.f));
            starSprite_->setScale(0.8f);
            starSprite_->setPosition(Vec2(size.width, size.height));
            addChild(starSprite_);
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
        button_->setScale(1.0f);
        Singleton<MusicManager>::instance()->PlayButton();
        // Called last, because the owner's handler may replace the scene this tile stands in.
        if (callback_) {
            callback_();
        }
        break;
    case TouchEventType::CANCELED:
        // A finger that slides off must undo the zoom too, but it makes no sound and starts no
        // level.
        button_->setScale(1.0f);
        break;
    }
}

void LevelButton::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    // A locked tile still says which level it is, small and dim above its lock, so a scrolled
    // list tells the player where it is.
    if (levelLabel_ != nullptr) {
        const engine::Size size = button_->getContentSize();
        levelLabel_->setScale(enabled ? 1.f : kLockedNumberScale);
        levelLabel_->setOpacity(enabled ? 255 : kLockedNumberOpacity);
        // Both places are set outright, so a tile can be locked and unlocked repeatedly. On a tile
        // 100 high the number stands at 52 when open and at 85 when locked.
        levelLabel_->setPosition(enabled ? Vec2(0.5f * size.width, 0.52f * size.height)
                                         : Vec2(0.5f * size.width, kLockedNumberY * size.height));
    }
    button_->setBright(enabled);
    // Touches are switched on the inner button itself, because that is what receives the press and
    // what GameSelectLayer checks to find the last open level.
    button_->setTouchEnabled(enabled);
}

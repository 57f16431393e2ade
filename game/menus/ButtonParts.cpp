/*
 * Shared steps for widgets that wrap an inner button: the owner carries the size, shade and
 * caption, while the inner button takes the touches and the press scale. The functions keep no
 * state of their own, so the owner holds on to the shade between calls.
 */
#include "menus/ButtonParts.h"

#include "audio/MusicManager.h"
#include "data/LanguageCfg.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace engine;

namespace button_parts {

void centreInnerButton(ui::Widget* owner, ui::Button* inner, const Size& size,
                       ui::Widget::TouchCallback onTouch) {
    owner->setContentSize(size);
    inner->addTouchEventListener(std::move(onTouch));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(Vec2(size.width / 2, size.height / 2));
    owner->setAnchorPoint(Vec2(0.5f, 0.5f));
}

void finishPress(ui::Button* inner, ui::Widget::TouchEventType type,
                 const std::function<void()>& callback) {
    using Type = ui::Widget::TouchEventType;
    if (type == Type::ENDED) {
        // The click first, so a callback that replaces the scene does not cut it off.
        Singleton<MusicManager>::instance()->PlayButton();
        // Scaled back before the callback, so the button is not touched after a callback that may
        // have replaced the scene.
        inner->setScale(1.0f);
        if (callback) {
            callback();
        }
    } else if (type == Type::CANCELED) {
        // A cancelled press only restores the size; there is no click and no callback.
        inner->setScale(1.0f);
    }
}

// Returns the new shade, or null when the button is enabled or the image fails. The caller must
// keep the result and pass it in next time, since the old overlay has been removed by then.
Sprite* applyEnabled(ui::Widget* owner, ui::Button* inner, Sprite* overlay, bool enabled,
                     const std::string& image) {
    inner->setTouchEnabled(enabled);
    // Removed even when the button stays disabled, so repeated calls do not stack shades and
    // darken it further.
    if (overlay != nullptr) {
        owner->removeChild(overlay, true);
    }
    if (enabled) {
        return nullptr;
    }
    Sprite* shade = Sprite::create(image);
    if (shade == nullptr) {
        log("button: could not make the switched-off shade from '%s'", image.c_str());
        return nullptr;
    }
    shade->setColor(Color3B(0, 0, 0));
    shade->setOpacity(kDisabledOpacity);
    shade->setAnchorPoint(Vec2::kZero);
    shade->setPosition(Vec2::kZero);
    owner->addChild(shade);
    return shade;
}

void addCaption(ui::Widget* owner, const std::string& caption, float fontSize,
                const Vec2& position) {
    // "250" takes the figures font, "x5" and "1,000" the other one. The empty check matters
    // because all_of is true for an empty string.
    const bool figure = !caption.empty() && std::all_of(caption.begin(), caption.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    ui::Text* text =
        ui::Text::create(caption,
                         figure ? LanguageCfg::getFontNameFigures()
                                : Singleton<LanguageCfg>::instance()->getFontNameBorghs(),
                         fontSize);
    if (text == nullptr) {
        return;
    }
    text->setAnchorPoint(Vec2(0.5f, 0.5f));
    text->setPosition(position);
    text->setTextColor(Color4B(255, 255, 255, 255));
    text->enableOutline(Color4B(99, 36, 41, 255), 1);
    owner->addChild(text);
}

} // namespace button_parts

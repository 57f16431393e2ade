/*
 * Draws a button with three stacked picture renderers, of which one is visible at a time, and a
 * label made on demand. Press state changes arrive through the onPressStateChanged hooks, which
 * pick the picture and start a short scheduled zoom. Loading pictures, resizing and adding a title
 * all end in layoutRenderers, which centres everything and reapplies the current zoom. The
 * renderers are created in init, so methods that can run before that check normal_ for null.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>

namespace engine::ui {

namespace {
// One key for scheduling, querying and cancelling, so at most one zoom animation is meant to run
// per button.
const char* const kZoomKey = "ui.Button.zoom";
}

Button* Button::create() {
    return finishCreate(new (std::nothrow) Button(), [](Button* b) { return b->init(); });
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType) {
    return finishCreate(new (std::nothrow) Button(),
                        [&](Button* b) { return b->init(normal, pressed, disabled); });
}

bool Button::init() {
    return init("", "", "");
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled) {
    if (!Widget::init()) {
        return false;
    }
    normal_ = Scale9Sprite::create("");
    pressed_ = Scale9Sprite::create("");
    disabled_ = Scale9Sprite::create("");
    for (Scale9Sprite* r : {normal_, pressed_, disabled_}) {
        r->setAnchorPoint(Vec2::kAnchorMiddle);
        // Order -1 keeps the pictures beneath the title, which is added at 1.
        addChild(r, -1);
    }
    // Needs all three renderers to exist, because loading the normal picture also fills the other
    // two.
    loadTextures(normal, pressed, disabled);
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    // The normal picture goes first: the other two borrow its texture when they have none of their
    // own.
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    normal_->setTexture(file);
    customSize_ = normal_->getOriginalSize();
    // Borrowed textures have to follow the new normal picture, or a press would still show the old
    // one.
    if (!hasPressed_) {
        pressed_->setTexture(normal_->getTexture());
    }
    if (!hasDisabled_) {
        disabled_->setTexture(normal_->getTexture());
    }
    // While the size is ignored, the new picture dictates it. Otherwise the current size is passed
    // back in, which also puts customSize_ back to that size after the assignment above.
    setContentSize(ignoreSize_ ? customSize_ : getContentSize());
    refreshPressState();
}

void Button::loadTexturePressed(const std::string& file) {
    // A picture that cannot be loaded falls back to the normal one.
    hasPressed_ = !file.empty() && pressed_->setTexture(file);
    if (!hasPressed_) {
        pressed_->setTexture(normal_->getTexture());
    }
    layoutRenderers();
    refreshPressState();
}

void Button::loadTextureDisabled(const std::string& file) {
    hasDisabled_ = !file.empty() && disabled_->setTexture(file);
    if (!hasDisabled_) {
        disabled_->setTexture(normal_->getTexture());
    }
    // Without a picture of its own, switched off is the normal picture greyed.
    disabled_->setColor(hasDisabled_ ? Color3B::kWhite : Color3B(150, 150, 150));
    layoutRenderers();
    refreshPressState();
}

Size Button::getNormalTextureSize() const {
    return normal_ ? normal_->getOriginalSize() : Size::kZero;
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    for (Scale9Sprite* r : {normal_, pressed_, disabled_}) {
        r->setScale9Enabled(enabled);
    }
    layoutRenderers();
}

void Button::setCapInsets(const Rect& insets) {
    for (Scale9Sprite* r : {normal_, pressed_, disabled_}) {
        r->setCapInsets(insets);
    }
    layoutRenderers();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    // Switching off brings back the last size asked for. With a 100x40 picture,
    // setContentSize(200x80) leaves the button at 100x40 but remembers 200x80, which applies once
    // ignoring ends. Switching on overwrites that memory with the picture's size.
    setContentSize(ignore ? getNormalTextureSize() : customSize_);
}

void Button::setContentSize(const Size& size) {
    if (normal_ == nullptr) { // during construction
        Widget::setContentSize(size);
        return;
    }
    if (ignoreSize_) {
        customSize_ = size;
        Widget::setContentSize(getNormalTextureSize());
    } else {
        customSize_ = size;
        Widget::setContentSize(size);
    }
    layoutRenderers();
}

void Button::layoutRenderers() {
    if (normal_ == nullptr) {
        return;
    }
    Size size = getContentSize();
    Vec2 centre(size.width / 2.f, size.height / 2.f);
    for (Scale9Sprite* r : {normal_, pressed_, disabled_}) {
        r->setContentSize(size);
        r->setPosition(centre);
    }
    if (title_ != nullptr) {
        title_->setPosition(centre);
    }
    // Also gives a title created in the middle of a zoom the same scale as the pictures.
    applyZoom();
}

Scale9Sprite* Button::rendererFor(Shown which) const {
    switch (which) {
    case Shown::Pressed:
        return pressed_;
    case Shown::Disabled:
        return disabled_;
    case Shown::Normal:
        break;
    }
    return normal_;
}

void Button::show(Shown which) {
    // Recorded before the null check, so getShownState is right even when there are no renderers
    // yet.
    shown_ = which;
    if (normal_ == nullptr) {
        return;
    }
    for (Shown s : {Shown::Normal, Shown::Pressed, Shown::Disabled}) {
        rendererFor(s)->setVisible(s == which);
    }
}

const char* Button::getShownState() const {
    switch (shown_) {
    case Shown::Pressed:
        return "pressed";
    case Shown::Disabled:
        return "disabled";
    case Shown::Normal:
        break;
    }
    return "normal";
}

void Button::onPressStateChangedToNormal() {
    show(Shown::Normal);
    zoomTo(1.f);
}

void Button::onPressStateChangedToPressed() {
    show(Shown::Pressed);
    // Only growing is optional. The other two states always head back to 1, which costs nothing
    // when the zoom is already there.
    if (pressedActionEnabled_) {
        zoomTo(kPressedZoom);
    }
}

void Button::onPressStateChangedToDisabled() {
    show(Shown::Disabled);
    zoomTo(1.f);
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    if (!enabled) {
        unschedule(kZoomKey);
        // Snaps back instead of animating. Setting the target too makes a later zoomTo(1) return
        // at once.
        zoom_ = zoomTarget_ = 1.f;
        applyZoom();
    }
}

void Button::zoomTo(float target) {
    // Already there or on the way: restarting would reset the elapsed time and stretch the
    // animation.
    if (target == zoomTarget_ && (zoom_ == target || isScheduled(kZoomKey))) {
        return;
    }
    // Starts from the current zoom, so a release halfway through shrinks from there without a
    // jump.
    zoomFrom_ = zoom_;
    zoomTarget_ = target;
    zoomElapsed_ = 0.f;
    // Happens when a press is released before its first step: the zoom is still 1 while the target
    // was 1.1, so the waiting animation is simply cancelled.
    if (zoom_ == target) {
        unschedule(kZoomKey);
        return;
    }
    schedule([this](float dt) { stepZoom(dt); }, kZoomKey);
}

void Button::stepZoom(float dt) {
    zoomElapsed_ += dt;
    // Linear and clamped: going from 1 to 1.1, 0.02 s gives t = 0.4 and a zoom of 1.04, while a
    // long frame of 0.2 s stops at 1.1 instead of overshooting.
    float t = std::min(zoomElapsed_ / kZoomSeconds, 1.f);
    zoom_ = zoomFrom_ + (zoomTarget_ - zoomFrom_) * t;
    applyZoom();
    if (t >= 1.f) {
        unschedule(kZoomKey);
    }
}

void Button::applyZoom() {
    for (Scale9Sprite* r : {normal_, pressed_, disabled_}) {
        if (r != nullptr) {
            r->setScale(zoom_);
        }
    }
    if (title_ != nullptr) {
        title_->setScale(zoom_);
    }
}

// Creates the label from the stored font, size and colour; the title setters only store their
// values until then.
void Button::ensureTitle() {
    if (title_ != nullptr) {
        return;
    }
    title_ = Label::createWithTTF("", titleFont_, titleSize_);
    // title_ stays null on failure, so the next non-empty setTitleText tries again.
    if (title_ == nullptr) {
        return;
    }
    title_->setAnchorPoint(Vec2::kAnchorMiddle);
    title_->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    title_->setTextColor(Color4B(titleColor_, 255));
    addChild(title_, 1);
    layoutRenderers();
}

void Button::setTitleText(const std::string& text) {
    // Empty text never creates a label, but it does clear one that exists.
    if (title_ == nullptr && text.empty()) {
        return;
    }
    ensureTitle();
    if (title_ != nullptr) {
        title_->setString(text);
    }
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleFont_ = fontFile;
    if (title_ != nullptr) {
        // Edits a copy of the label's present configuration so that its other settings survive.
        TTFConfig config = title_->getTTFConfig();
        config.fontFilePath = fontFile;
        config.fontSize = titleSize_;
        title_->setTTFConfig(config);
    }
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    if (title_ != nullptr) {
        TTFConfig config = title_->getTTFConfig();
        config.fontFilePath = titleFont_;
        config.fontSize = size;
        title_->setTTFConfig(config);
    }
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_ != nullptr) {
        title_->setTextColor(Color4B(color, 255));
    }
}

} // namespace engine::ui

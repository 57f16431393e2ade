/*
 * Wraps one engine label in a widget and keeps the widget's content size equal to the label's.
 * Calls that can change the measured text go to the label first and then through fitToLabel(), so
 * hit tests and clipping see the new size. The font file and size are also kept here, since each
 * font setter rewrites both in the label's config. The setters use label_ unchecked and so rely on
 * a successful init().
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine::ui {

Text* Text::create() {
    return finishCreate(new (std::nothrow) Text(), [](Text* t) { return t->init(); });
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return finishCreate(new (std::nothrow) Text(),
                        [&](Text* t) { return t->init(text, fontFile, fontSize); });
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    label_ = Label::create();
    if (label_ == nullptr) {
        return false;
    }
    label_->setAnchorPoint(Vec2::kAnchorBottomLeft);
    addChild(label_);
    return true;
}

bool Text::init(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!Widget::init()) {
        return false;
    }
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    // A missing font leaves an empty text (the label logs it); the widget still exists.
    label_ = Label::createWithTTF(text, fontFile, fontSize);
    if (label_ == nullptr) {
        return false;
    }
    label_->setAnchorPoint(Vec2::kAnchorBottomLeft);
    label_->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addChild(label_);
    fitToLabel();
    return true;
}

void Text::fitToLabel() {
    // With its anchor at the bottom left, a label at zero covers exactly the widget's content
    // rectangle.
    label_->setPosition(Vec2::kZero);
    setContentSize(label_->getContentSize());
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    // Starts from the label's current config so its other settings survive. Both stored values are
    // written, so the order of setters doesn't matter: setFontSize(20) and then setFontName() ends
    // with the new file at 20.
    TTFConfig config = label_->getTTFConfig();
    config.fontFilePath = fontFile_;
    config.fontSize = size;
    label_->setTTFConfig(config);
    fitToLabel();
}

void Text::setFontName(const std::string& fontFile) {
    fontFile_ = fontFile;
    TTFConfig config = label_->getTTFConfig();
    config.fontFilePath = fontFile;
    config.fontSize = fontSize_;
    label_->setTTFConfig(config);
    fitToLabel();
}

void Text::setTextColor(const Color4B& color) {
    // No refit here: colour doesn't change the measured size.
    label_->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return label_->getTextColor();
}

void Text::enableOutline(const Color4B& color, int width) {
    label_->enableOutline(color, width);
    fitToLabel();
}

void Text::disableEffect() {
    label_->disableEffect();
    fitToLabel();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    fitToLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    fitToLabel();
}

} // namespace engine::ui

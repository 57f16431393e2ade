/*
 * Shows a picture through a nine-slice sprite held as a child. Loading, resizing and changing the
 * size mode all pass through setContentSize, which picks the picture's own size or the requested
 * one and refits the child.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return finishCreate(new (std::nothrow) ImageView(), [](ImageView* v) { return v->init(); });
}

ImageView* ImageView::create(const std::string& file, TextureResType) {
    return finishCreate(new (std::nothrow) ImageView(),
                        [&](ImageView* v) { return v->init(file); });
}

bool ImageView::init() {
    return init("");
}

bool ImageView::init(const std::string& file) {
    if (!Widget::init()) {
        return false;
    }
    renderer_ = Scale9Sprite::create("");
    renderer_->setAnchorPoint(Vec2::kAnchorMiddle);
    addChild(renderer_, -1);
    if (!file.empty()) {
        loadTexture(file);
    }
    return true;
}

bool ImageView::loadTexture(const std::string& file) {
    bool ok = renderer_->setTexture(file);
    // While ignoreSize_ is on, customSize_ follows the loaded picture, so switching the mode off
    // later starts from that size. Both sizes are refreshed even when loading failed.
    customSize_ = ignoreSize_ ? getTextureSize() : customSize_;
    setContentSize(ignoreSize_ ? getTextureSize() : customSize_);
    return ok;
}

Size ImageView::getTextureSize() const {
    return renderer_ ? renderer_->getOriginalSize() : Size::kZero;
}

void ImageView::setScale9Enabled(bool enabled) {
    renderer_->setScale9Enabled(enabled);
    layoutRenderer();
}

bool ImageView::isScale9Enabled() const {
    return renderer_->isScale9Enabled();
}

void ImageView::setCapInsets(const Rect& insets) {
    renderer_->setCapInsets(insets);
    layoutRenderer();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    setContentSize(ignore ? getTextureSize() : customSize_);
}

void ImageView::setContentSize(const Size& size) {
    if (renderer_ == nullptr) {
        Widget::setContentSize(size);
        return;
    }
    customSize_ = size;
    // With ignoreSize_ on, asking for 200x50 on an 80x80 picture leaves the widget at 80x80.
    Widget::setContentSize(ignoreSize_ ? getTextureSize() : size);
    layoutRenderer();
}

void ImageView::layoutRenderer() {
    renderer_->setContentSize(contentSize_);
    // The renderer is anchored at its middle, so a 100x40 widget puts it at (50, 20).
    renderer_->setPosition(Vec2(contentSize_.width / 2.f, contentSize_.height / 2.f));
}

} // namespace engine::ui

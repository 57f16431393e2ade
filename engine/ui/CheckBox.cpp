/*
 * Shows a two-state box from two centred sprites, the cross's visibility following selected_. A
 * completed tap reaches releaseUpEvent, which flips the state and then tells the listener, whereas
 * setSelected alone stays silent. The press state hooks only tint both sprites and leave the
 * selection untouched.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace engine::ui {

namespace {
// Pressed and disabled looks dim the pictures a little.
const Color3B kPressedTint(200, 200, 200);
const Color3B kDisabledTint(128, 128, 128);
} // namespace

CheckBox* CheckBox::create() {
    return finishCreate(new (std::nothrow) CheckBox(), [](CheckBox* c) { return c->init(); });
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           TextureResType) {
    return finishCreate(new (std::nothrow) CheckBox(),
                        [&](CheckBox* c) { return c->init(background, cross); });
}

bool CheckBox::init() {
    return init("", "");
}

bool CheckBox::init(const std::string& background, const std::string& cross) {
    if (!Widget::init()) {
        return false;
    }
    background_ = Sprite::create();
    cross_ = Sprite::create();
    // The lower order draws the background first, so the cross lands on top of it.
    addChild(background_, -2);
    addChild(cross_, -1);
    loadTextures(background, cross);
    setSelected(false);
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross) {
    TextureCache* cache = TextureCache::getInstance();
    background_->setTexture(background.empty() ? nullptr : cache->addImage(background));
    cross_->setTexture(cross.empty() ? nullptr : cache->addImage(cross));
    // The background alone sets the box's size, so its texture must be in place first; a larger
    // cross simply overhangs. Centring comes last because it reads this size.
    setContentSize(background_->getContentSize());
    layoutRenderers();
}

void CheckBox::layoutRenderers() {
    Vec2 centre(contentSize_.width / 2.f, contentSize_.height / 2.f);
    background_->setPosition(centre);
    cross_->setPosition(centre);
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    if (cross_ != nullptr) {
        cross_->setVisible(selected);
    }
}

void CheckBox::releaseUpEvent() {
    const RefPtr<CheckBox> self(this); // the handlers may remove the box
    // Runs before the flip, so whatever it notifies still sees the old state.
    Widget::releaseUpEvent();
    setSelected(!selected_);
    if (eventCallback_) {
        // Calling a copy keeps the function alive if the handler installs another listener while
        // it runs.
        EventCallback callback = eventCallback_;
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::onPressStateChangedToNormal() {
    // White is the neutral tint and undoes either dimming.
    background_->setColor(Color3B::kWhite);
    cross_->setColor(Color3B::kWhite);
}

void CheckBox::onPressStateChangedToPressed() {
    background_->setColor(kPressedTint);
    cross_->setColor(kPressedTint);
}

void CheckBox::onPressStateChangedToDisabled() {
    background_->setColor(kDisabledTint);
    cross_->setColor(kDisabledTint);
}

} // namespace engine::ui

#include "engine/ui/Layout.h"

#include "engine/scene/LayerColor.h"
#include "engine/ui/ClipStack.h"

namespace engine::ui {

namespace {
constexpr int kBackgroundZ = -100000;
}

Layout* Layout::create() {
    return finishCreate(new (std::nothrow) Layout(), [](Layout* l) { return l->init(); });
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    colorType_ = type;
    if (type == BackGroundColorType::NONE) {
        if (background_ != nullptr) {
            background_->removeFromParentAndCleanup(true);
            background_ = nullptr;
        }
        return;
    }
    if (background_ == nullptr) {
        background_ = LayerColor::create(Color4B(backgroundColor_, backgroundOpacity_),
                                         contentSize_.width, contentSize_.height);
        Node::addChild(background_, kBackgroundZ);
    }
}

void Layout::setBackGroundColor(const Color3B& color) {
    backgroundColor_ = color;
    if (background_ != nullptr) {
        background_->setColor(color);
    }
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    backgroundOpacity_ = opacity;
    if (background_ != nullptr) {
        background_->setOpacity(opacity);
    }
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (background_ != nullptr) {
        background_->setContentSize(size);
    }
}

void Layout::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                   uint8_t parentOpacity) {
    if (!clipping_ || !visible_) {
        Widget::visit(queue, parentToWorld, parentOpacity);
        return;
    }
    AffineTransform world = concat(getNodeToParentTransform(), parentToWorld);
    Rect rect = world.apply(Rect(Vec2::ZERO, contentSize_));
    if (const Rect* outer = ClipStack::top(); outer != nullptr && !rect.intersectsRect(*outer)) {
        return;
    }
    ScopedClip clip(rect);
    Node::visit(queue, parentToWorld, parentOpacity);
}

} // namespace engine::ui

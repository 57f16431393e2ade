/*
 * Draws a rectangular container with an optional solid background and optional clipping. Without
 * clipping, drawing goes the normal widget way; with it, visit gathers the children's output in a
 * private queue and copies it, cut to the layout's world rectangle, into the caller's queue. The
 * background is a child node made when first needed, from the colour, opacity and size stored so
 * far.
 */
#include "engine/ui/Layout.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/ClipStack.h"
#include "engine/ui/QuadClipper.h"

#include <cmath>

namespace engine::ui {

namespace {
constexpr int kBackgroundZ = -100000;

// Pictures drawn into a clipping layout's own queue are placed by the frame's renderer.
class ForwardingResolver : public TextureResolver {
public:
    explicit ForwardingResolver(RenderQueue& frame) : frame_(frame) {}
    bool resolve(Texture* texture, TextureRef& out) override {
        return frame_.resolve(texture, out);
    }

private:
    RenderQueue& frame_;
};
} // namespace

Layout::Layout() = default;
Layout::~Layout() = default;

Layout* Layout::create() {
    return finishCreate(new (std::nothrow) Layout(), [](Layout* l) { return l->init(); });
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::kAnchorBottomLeft);
    return true;
}

void Layout::setClippingEnabled(bool enabled) {
    if (enabled != clipping_) {
        clipping_ = enabled;
        // Noted on a real change only, so repeating the same setting reports nothing.
        SceneChanges::note();
    }
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    colorType_ = type;
    if (type == BackGroundColorType::NONE) {
        if (background_ != nullptr) {
            background_->removeFromParentAndCleanup(true);
            // Cleared so that later colour, opacity and size calls skip the removed node.
            background_ = nullptr;
        }
        return;
    }
    if (background_ == nullptr) {
        // A colour or opacity set while the type was NONE was stored and takes effect here.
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
    Rect rect = world.apply(Rect(Vec2::kZero, contentSize_));
    // A layout that does not touch the enclosing clip could show nothing, so its whole subtree is
    // skipped.
    if (const Rect* outer = ClipStack::top(); outer != nullptr && !rect.intersectsRect(*outer)) {
        return;
    }
    // The children go into a queue of their own, one pixel a design point, and come back cut
    // to this layout's rectangle.
    if (!scratch_) {
        scratch_ = std::make_unique<RenderQueue>();
    }
    ForwardingResolver resolver(queue);
    scratch_->setResolver(&resolver);
    Size design = queue.designSize();
    scratch_->begin(design, int(std::lround(design.width)), int(std::lround(design.height)));
    {
        // In force just while the children are visited, so a clipping layout among them can test
        // itself against this rectangle.
        ScopedClip clip(rect);
        Node::visit(*scratch_, parentToWorld, parentOpacity);
    }
    appendClipped(*scratch_, queue, rect);
    // The resolver dies with this call while scratch_ is kept for the next frame, so the pointer
    // must not stay behind.
    scratch_->setResolver(nullptr);
}

} // namespace engine::ui

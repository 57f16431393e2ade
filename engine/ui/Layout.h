#pragma once

#include "engine/ui/Widget.h"

#include <memory>

namespace engine {
class LayerColor;
}

namespace engine::ui {

// A widget that holds other nodes in a rectangle of its own size: a page of a page view, the
// inner container of a scroll view, a panel. Its anchor is the bottom left. With clipping on,
// its children are drawn cut to its rectangle and only take touches inside it.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;
    ~Layout() override;

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorOpacity(uint8_t opacity);

    void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

    void setContentSize(const Size& size) override;
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

protected:
    Layout();

private:
    std::unique_ptr<RenderQueue> scratch_; // reused each frame
    LayerColor* background_ = nullptr;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B backgroundColor_ = Color3B::kWhite;
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
};

} // namespace engine::ui

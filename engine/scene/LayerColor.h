/*
 * Declares a rectangle of plain colour that keeps no colour field of its own: it stores into the
 * inherited colour and opacity, so setOpacity() also changes what getColor4B() returns.
 */
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; the alpha is the node's opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    // Joins the node's own values, without what its parents cascade onto them.
    Color4B getColor4B() const { return Color4B(color_, opacity_); }
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    LayerColor() = default;

    BlendFunc blend_ = BlendFunc::kNormal;
};

} // namespace engine

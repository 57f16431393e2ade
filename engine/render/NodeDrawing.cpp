// The draw hooks of the scene's own node kinds, kept with the renderer so that the scene
// classes stay free of drawing code.
#include "engine/render/RenderQueue.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace engine {

namespace {

BlendMode blendModeOf(const BlendFunc& blend) {
    return blend.isAdditive() ? BlendMode::Additive : BlendMode::Normal;
}

} // namespace

void Sprite::draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) {
    if (!texture_ || rect_.size.width <= 0.f || rect_.size.height <= 0.f)
        return;
    Rect source = rect_;
    Rect local(Vec2::ZERO, getContentSize());
    // A flip mirrors the quad in place by swapping its edges.
    if (flippedX_) {
        local.origin.x = local.size.width;
        local.size.width = -local.size.width;
    }
    if (flippedY_) {
        local.origin.y = local.size.height;
        local.size.height = -local.size.height;
    }
    queue.addSprite(texture_, source, local, world, Color4B(getDisplayedColor(), displayedOpacity),
                    blendModeOf(blend_));
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) {
    queue.addColorRect(Rect(Vec2::ZERO, getContentSize()), world,
                       Color4B(getDisplayedColor(), displayedOpacity), blendModeOf(blend_));
}

} // namespace engine

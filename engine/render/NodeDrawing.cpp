// The draw hooks of the scene's own node kinds, kept with the renderer so that the scene
// classes stay free of drawing code.
#include "engine/render/RenderQueue.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace engine {

namespace {

BlendMode blendModeOf(const BlendFunc& blend) {
    return blend.isAdditive() ? BlendMode::Additive : BlendMode::Normal;
}

} // namespace

// With no texture or an empty source rectangle nothing is queued, and drawnQuads_ keeps what an
// earlier draw stored.
void Sprite::draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) {
    if (!texture_ || rect_.size.width <= 0.f || rect_.size.height <= 0.f) {
        return;
    }
    Rect source = rect_;
    Rect local(Vec2::kZero, getContentSize());
    // A flip mirrors the quad in place by swapping its edges.
    if (flippedX_) {
        // For a width of 100 the quad starts at x = 100 and runs by -100 back to 0: the same area,
        // with its left and right edges exchanged while `source` stays as it is.
        local.origin.x = local.size.width;
        local.size.width = -local.size.width;
    }
    if (flippedY_) {
        local.origin.y = local.size.height;
        local.size.height = -local.size.height;
    }
    // Taken before adding, so the difference afterwards is the number of quads this sprite queued.
    const size_t first = queue.quadCount();
    queue.setScenery(scenery_);
    queue.addSprite(texture_, source, local, world, Color4B(getDisplayedColor(), displayedOpacity),
                    blendModeOf(blend_));
    // The flag stays on the queue, so it is dropped here or later nodes' quads would carry it too.
    queue.setScenery(false);
    drawnQuads_ =
        DrawnQuads{&queue, queue.frameNumber(), int(first), int(queue.quadCount() - first)};
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) {
    queue.addColorRect(Rect(Vec2::kZero, getContentSize()), world,
                       Color4B(getDisplayedColor(), displayedOpacity), blendModeOf(blend_));
}

void Label::draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) {
    Color3B tint = getDisplayedColor();
    if (isBMFont_) {
        const Color4B& text = style_.color;
        // Products are divided by 255 and cut down: 255 leaves the other factor unchanged, 128
        // with 128 gives 64.
        Color4B color(uint8_t(tint.r * text.r / 255), uint8_t(tint.g * text.g / 255),
                      uint8_t(tint.b * text.b / 255), uint8_t(displayedOpacity * text.a / 255));
        for (const Letter& letter : letters_) {
            queue.addSprite(pages_[size_t(letter.page)], letter.source, letter.local, world, color,
                            BlendMode::Normal);
        }
        return;
    }
    if (lines_.empty()) {
        return;
    }
    float scale = rasterScaleFor(queue.pixelScale());
    // Text is rasterised again when the scale changes or no texture exists; pictureTooLarge_ stops
    // a retry on every draw at an unchanged scale.
    if (scale != rasterScale_ || (!texture_ && !pictureTooLarge_)) {
        rasterScale_ = scale;
        rasterizeTTF();
    }
    if (!texture_) {
        return;
    }
    // Unlike the bitmap font path, style_.color is not multiplied in here.
    Color4B color(tint, displayedOpacity);
    Rect source(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
    queue.addSprite(texture_, source, textureLocal_, world, color, BlendMode::Normal);
}

} // namespace engine

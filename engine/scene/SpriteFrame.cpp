/*
 * Builds frames that pair a texture with a rectangle, going through the TextureCache when given a
 * file, so frames cut from one file share its cached texture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return finishCreate(new (std::nothrow) SpriteFrame(), [&](SpriteFrame* f) {
        if (texture == nullptr) {
            return false;
        }
        f->texture_ = texture;
        f->rect_ = rect;
        return true;
    });
}

// Defined here, where Texture is a complete type, for the RefPtr member's release.
SpriteFrame::~SpriteFrame() = default;

} // namespace engine

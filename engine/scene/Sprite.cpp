/*
 * Builds sprites and keeps their texture, shown rectangle and content size in step. Each factory
 * pairs a non-throwing allocation with one init function, which centres the anchor through init()
 * and then goes through the public setters. Texture and frame changes all end in setTextureRect(),
 * where the size is set and the change is counted for the renderer. The remaining setters touch
 * only drawing flags and count a change only when the value differs.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/SceneChanges.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return finishCreate(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rectInPoints) {
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithFile(file, rectInPoints); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rectInPoints) {
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithTexture(texture, rectInPoints); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite::~Sprite() = default;

bool Sprite::init() {
    setAnchorPoint(Vec2::kAnchorMiddle);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    // A missing picture is logged by the cache and leaves an empty sprite.
    setTexture(TextureCache::getInstance()->addImage(file));
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    init();
    Texture* texture = TextureCache::getInstance()->addImage(file);
    setTexture(texture);
    if (texture != nullptr) {
        // Must follow setTexture(), which selects the whole picture: with a 256 × 128 texture and
        // a 32 × 32 rect, the content size goes from 256 × 128 to 32 × 32. Without a texture the
        // rect is ignored, so the sprite keeps size 0.
        setTextureRect(rect);
    }
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    init();
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    init();
    setTexture(texture);
    if (texture != nullptr) {
        setTextureRect(rect);
    }
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    init();
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // A frame cut from another texture no longer describes what is shown, so it is dropped; one
    // from the same texture stays.
    if (frame_ != nullptr && frame_->getTexture() != texture) {
        frame_.reset();
    }
    setTextureRect(texture ? Rect(Vec2::kZero, texture->getContentSize()) : Rect::kZero);
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
    // Counted even when the rect is unchanged, because setTexture() relies on it: swapping two
    // pictures of equal size must still cause a redraw.
    SceneChanges::note();
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
    if (blend != blend_) {
        blend_ = blend;
        SceneChanges::note();
    }
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped != flippedX_) {
        flippedX_ = flipped;
        SceneChanges::note();
    }
}

void Sprite::setScenery(bool scenery) {
    if (scenery != scenery_) {
        scenery_ = scenery;
        SceneChanges::note();
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped != flippedY_) {
        flippedY_ = flipped;
        SceneChanges::note();
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null leaves the current picture in place, unlike setTexture(), where null clears it. A
    // sprite initialised with a null frame is therefore empty but still created.
    if (frame == nullptr) {
        return;
    }
    frame_ = frame;
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    // A file that fails to load keeps the old picture here, whereas setTexture(file) would clear
    // the sprite.
    if (texture != nullptr) {
        setSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(Vec2::kZero, texture->getContentSize())));
    }
}

// The renderer fills this in: one textured quad of the texture rect.
// Drawn by engine/render/NodeDrawing.cpp.

} // namespace engine
